#include "WebHost.h"

#include <SDL.h>
#include <cxxabi.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

#include "PageTextInput.h"
#include "ScreenTable.h"
#include "SdlInput.h"
#include "audio/AudioEngine.h"
#include "game/battle/GameManager.h"
#include "game/combat/GameBullet.h"
#include "game/data/GlobalParameter.h"
#include "game/net/AccountServerSettings.h"
#include "game/net/DengLuHelper.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/FileUtils.h"
#include "platform/StoreVfs.h"
#include "platform/UserDefault.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/InputQueue.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace arcshot_host {

namespace {

constexpr const char* DATA_DIR = "/data";
constexpr int KEY_BACK = 6;

// Set by the store's file layer whenever a commit reaches its files; the page's storage is
// written once the frame that booked has finished, so a reload finds what was booked.
bool storeChanged = false;
bool storageSyncing = false;

// clang-format off
EM_JS(void, arcshot_mount_storage, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) {
            console.warn("arcshot: the saved game could not be read back", error);
        }
        _arcshot_web_storage_ready();
    });
});

EM_JS(void, arcshot_sync_storage, (), {
    FS.syncfs(false, (error) => {
        if (error) {
            console.warn("arcshot: the saved game could not be written", error);
        }
        _arcshot_web_storage_synced(error ? 0 : 1);
    });
});
// clang-format on

void frameCallback() {
    WebHost::instance().frame();
}

}  // namespace

WebHost& WebHost::instance() {
    static WebHost host;
    return host;
}

void WebHost::start(const Settings& settings) {
    settings_ = settings;
    arcshot_mount_storage(DATA_DIR);
}

void WebHost::storageReady() {
    ax::FileUtils::getInstance()->setWritablePath(std::string(DATA_DIR) + "/");
    ax::StoreVfs::setSyncHook([] { storeChanged = true; });
    // The browser keeps the page's storage to itself; there is no keyring to ask.
    ax::CredentialStore::setForcedBackend(ax::CredentialStore::Backend::File);
    if (!settings_.server.empty()) {
        if (AccountServerSettings::normaliseBaseAddress(settings_.server).empty()) {
            std::fprintf(stderr, "arcshot: the page's server setting needs an https:// address\n");
        } else {
            DengLuHelper::getInstance()->getServerSettings().setCommandLine(settings_.server, "");
        }
    }
    if (settings_.mute) {
        ax::AudioEngine::setPreferredOutput(ax::AudioEngine::Output::Silent);
    }
    // Keys typed into the page's own text field are not the game's keys.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (!startGraphics()) {
        return;
    }
    PageTextInput::install();
    app_ = ax::createApplication();
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "arcshot: the application did not start\n");
        return;
    }
    // No worker threads in this host: the computer's shots are solved on the main thread.
    GameManager::setSolveOnCallingThread(true);
    if (!settings_.screen.empty()) {
        if (ax::Scene* scene = ScreenTable::make(settings_.screen)) {
            ax::Director::getInstance()->replaceScene(scene);
        } else {
            std::fprintf(stderr, "arcshot: unknown screen '%s'\n", settings_.screen.c_str());
        }
    }
    input_ = std::make_unique<SdlInput>(surface_->getWindow(), app_,
                                        *ax::Director::getInstance()->getInputQueue());
    lastFrameMs_ = emscripten_get_now();
    running_ = true;
    emscripten_set_main_loop(frameCallback, 0, 0);
}

bool WebHost::startGraphics() {
    ax::RenderSurface::Options so;
    so.offscreen = false;
    so.width = 960;
    so.height = 540;
    std::string error;
    surface_ = ax::RenderSurface::create(so, error);
    if (surface_) {
        renderer_ = std::make_unique<ax::Renderer>();
        if (!renderer_->init(error)) {
            renderer_.reset();
            surface_.reset();
        }
    }
    if (!surface_) {
        std::fprintf(stderr, "arcshot: no WebGL context (%s)\n", error.c_str());
        return false;
    }
    ax::Director::getInstance()->setRenderer(renderer_.get());
    fitCanvas();
    return true;
}

// The canvas fills the page; its drawing buffer has the device's pixels, not the page's.
void WebHost::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    if (width == canvasWidth_ && height == canvasHeight_) {
        return;
    }
    canvasWidth_ = width;
    canvasHeight_ = height;
    emscripten_set_canvas_element_size("#canvas", width, height);
    ax::Director::getInstance()->setFrameSize(float(width), float(height));
}

void WebHost::frame() {
    ax::Director* director = ax::Director::getInstance();
    fitCanvas();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ax::RenderSurface::notifyEventObservers(e);
        input_->handle(e);
    }
    double now = emscripten_get_now();
    float dt = std::clamp(float(now - lastFrameMs_) / 1000.0f, 0.0f, 0.1f);
    lastFrameMs_ = now;
    director->mainLoop(dt);
    // The frame's own cost on the main thread, smoothed over about a second of frames.
    double work = emscripten_get_now() - now;
    frameWorkMs_ = frameWorkMs_ == 0 ? work : frameWorkMs_ * 0.95 + work * 0.05;
    if (storeChanged && !storageSyncing) {
        flushStorage();
    }
}

void WebHost::flushStorage() {
    if (storageSyncing) {
        return;
    }
    storeChanged = false;
    storageSyncing = true;
    arcshot_sync_storage();
}

void WebHost::backKey() {
    if (!running_) {
        return;
    }
    ax::InputQueue* queue = ax::Director::getInstance()->getInputQueue();
    queue->key(KEY_BACK, true);
    queue->key(KEY_BACK, false);
}

}  // namespace arcshot_host

extern "C" {

EMSCRIPTEN_KEEPALIVE void arcshot_web_storage_ready() {
    arcshot_host::WebHost::instance().storageReady();
}

EMSCRIPTEN_KEEPALIVE void arcshot_web_storage_synced(int ok) {
    arcshot_host::storageSyncing = false;
    if (!ok) {
        arcshot_host::storeChanged = true;  // try again after the next frame
    }
}

EMSCRIPTEN_KEEPALIVE void arcshot_web_flush() {
    arcshot_host::WebHost::instance().flushStorage();
}

// What the page's console (and the browser test) can read of the running game: the screen's
// layer, the battle's round, the projectiles in flight, whether an account is logged in and the
// main thread's time per frame, as JSON.
EMSCRIPTEN_KEEPALIVE const char* arcshot_web_probe() {
    static std::string json;
    // Before the application has started nothing of the game may be touched: its state would be
    // made before the page's storage is there.
    if (!arcshot_host::WebHost::instance().started()) {
        return "{\"screen\":\"\"}";
    }
    std::string screen;
    int round = -1, bullets = 0;
    ax::Scene* scene = ax::Director::getInstance()->getRunningScene();
    std::function<void(ax::Node*)> walk = [&](ax::Node* node) {
        for (ax::Node* child : node->getChildren()) {
            if (auto* battle = dynamic_cast<GameManager*>(child)) {
                round = battle->getHuiHeNum();
            }
            bullets += dynamic_cast<GameBullet*>(child) != nullptr;
            walk(child);
        }
    };
    if (scene) {
        for (ax::Node* child : scene->getChildren()) {
            if (screen.empty() && dynamic_cast<ax::Layer*>(child)) {
                int status = 0;
                char* name = abi::__cxa_demangle(typeid(*child).name(), nullptr, nullptr, &status);
                screen = status == 0 && name ? name : typeid(*child).name();
                std::free(name);
            }
        }
        walk(scene);
    }
    bool loggedIn = GlobalParameter::getInstance()->getIsDengLuChengGong();
    json = "{\"screen\":\"" + screen + "\",\"round\":" + std::to_string(round) +
           ",\"bullets\":" + std::to_string(bullets) +
           ",\"loggedIn\":" + (loggedIn ? "true" : "false") +
           ",\"frameMs\":" + std::to_string(arcshot_host::WebHost::instance().frameWorkMs()) + "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int arcshot_web_stored(const char* key) {
    if (!arcshot_host::WebHost::instance().started()) {
        return -1;
    }
    return ax::UserDefault::getInstance()->getIntegerForKey(key, -1);
}

EMSCRIPTEN_KEEPALIVE void arcshot_web_back() {
    arcshot_host::WebHost::instance().backKey();
}
}
