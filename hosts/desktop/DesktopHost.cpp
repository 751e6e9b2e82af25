#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "DemoRegistry.h"
#include "ExitDialog.h"
#include "FramePacer.h"
#include "FrameStats.h"
#include "ScreenTable.h"
#include "SdlInput.h"
#include "SdlTextInput.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "game/battle/GameManager.h"
#include "game/net/AccountServerSettings.h"
#include "game/net/DengLuHelper.h"
#include "physics/PhysicsWorld.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/TextInput.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"

namespace arcshot_host {

namespace {

bool envIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

bool hasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A window that fits the desktop with the design aspect, unless --size asked for one.
void windowSize(const HostOptions& o, int& w, int& h) {
    w = o.width;
    h = o.height;
    SDL_DisplayMode mode;
    if (o.sizeGiven || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return;
    }
    // The tighter side decides: 1600 x 900 on a 1366 x 768 desktop gives min(0.768, 0.725), so the
    // window becomes 1160 x 652. It is never enlarged.
    float fit = std::min(0.9f * mode.w / w, 0.85f * mode.h / h);
    if (fit < 1) {
        w = int(w * fit);
        h = int(h * fit);
    }
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options) : options_(options) {}

DesktopHost::~DesktopHost() {
    // The running screen goes first, while the context is still there: a battle's turn manager
    // then stops its shot solver and joins its thread instead of leaving it to the process's end.
    ax::Director::getInstance()->reset();
    ax::Director::getInstance()->setRenderer(nullptr);
    // Textures hold GL names of this context; they must go before it does.
    ax::TextureCache::getInstance()->removeAllTextures();
    renderer_.reset();
    surface_.reset();
}

int DesktopHost::run() {
    if (!options_.dataDir.empty()) {
        ax::FileUtils::getInstance()->setWritablePath(options_.dataDir);
    }
    // The account service: these flags win over server.conf in the writable directory.
    if (!options_.server.empty() &&
        AccountServerSettings::normaliseBaseAddress(options_.server).empty()) {
        std::fprintf(stderr, "arcshot: --server needs an https:// address with a host\n");
        return 64;
    }
    DengLuHelper::getInstance()->getServerSettings().setCommandLine(options_.server, options_.ca);
    if (!options_.record.empty()) {
        std::error_code same;
        if (!options_.input.empty() &&
            std::filesystem::equivalent(options_.input, options_.record, same)) {
            // Recording would empty the script before it is read.
            std::fprintf(stderr, "arcshot: --record must not overwrite the --input script\n");
            return 64;
        }
        // A recording replays only as a seeded run: draw a seed when none was given, which
        // also fixes the frame time and solves the computer's shots on the main thread.
        if (!options_.seed) {
            options_.seed = std::random_device()();
        }
        std::string error;
        double step = options_.fixedDt ? options_.dt : 1.0 / 60;
        if (!recorder_.open(options_.record, *options_.seed, step, options_.level, error)) {
            std::fprintf(stderr, "arcshot: --record %s: %s\n", options_.record.c_str(),
                         error.c_str());
            return 64;
        }
        recording_ = true;
    }
    if (options_.seed) {
        ax::Random::seed(*options_.seed);
    }
    if (!options_.input.empty()) {
        std::string error;
        double step = options_.fixedDt ? options_.dt : 1.0 / 60;
        if (!script_.load(options_.input, step, error)) {
            std::fprintf(stderr, "arcshot: input script %s: %s\n", options_.input.c_str(),
                         error.c_str());
            return 64;
        }
        hasScript_ = true;
        script_.setTextSink(&SdlTextInput::typeText);
    }
    if (!startGraphics() && !options_.screenshot.empty()) {
        std::fprintf(stderr, "arcshot: --screenshot needs a GL context\n");
        return 3;
    }
    ax::PhysicsWorld::setDebugDrawByDefault(options_.physicsDebug);
    if (options_.mute) {
        ax::AudioEngine::setPreferredOutput(ax::AudioEngine::Output::Silent);
    }
    ExitDialog::install(surface_ ? surface_->getWindow() : nullptr,
                        surface_ && !surface_->isOffscreen() && !hasScript_);
    if (!startApplication()) {
        return 1;
    }
    // --level N is the battle demo of that story level: the battle's loading screen.
    if (options_.level > 0 && options_.demo.empty()) {
        options_.demo = "battle";
        options_.demoArgs = {std::to_string(options_.level)};
    }
    // --autoplay: the computer behaviour plays the human's turns too. A seeded run solves the
    // computer's shots on the main thread so the battle replays exactly.
    GameManager::setAutoplayDefault(options_.autoplay);
    GameManager::setSolveOnCallingThread(options_.seed.has_value());
    if (!options_.demo.empty() && !startDemo()) {
        return 2;
    }
    if (options_.demo.empty() && !options_.screen.empty() && !startScreen()) {
        return 2;
    }
    int status = runFrames();
    if (GameManager::getLastBattleResult() >= 0) {
        std::printf("arcshot: battle result: %s in round %d\n",
                    GameManager::getLastBattleResult() == 1 ? "victory" : "defeat",
                    GameManager::getLastBattleRound());
    }
    return status;
}

// Leaves surface_ and renderer_ either both set or both null. Returns false when there is nothing
// to draw with, which the caller may accept.
bool DesktopHost::startGraphics() {
    if (envIs("ARCSHOT_HEADLESS", "1")) {
        return false;
    }
    ax::RenderSurface::Options so;
    so.offscreen = options_.offscreen || !hasDisplay() || envIs("SDL_VIDEODRIVER", "offscreen");
    if (so.offscreen) {
        so.width = options_.width;
        so.height = options_.height;
    } else {
        // The desktop size can be asked for only after SDL's video part is running.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        windowSize(options_, so.width, so.height);
    }
    std::string error;
    surface_ = ax::RenderSurface::create(so, error);
    if (!surface_ && !so.offscreen) {
        std::fprintf(stderr, "arcshot: no window (%s); drawing offscreen\n", error.c_str());
        // Second try without a window. The size is taken from the options again, because
        // windowSize() may have shrunk it.
        so.offscreen = true;
        so.width = options_.width;
        so.height = options_.height;
        surface_ = ax::RenderSurface::create(so, error);
    }
    if (surface_) {
        renderer_ = std::make_unique<ax::Renderer>();
        if (!renderer_->init(error)) {
            // A surface without a working renderer is of no use, so both go, renderer first while
            // its context still exists. The test below then covers this case too.
            renderer_.reset();
            surface_.reset();
        }
    }
    if (!surface_) {
        std::fprintf(stderr, "arcshot: no GL context (%s); running without drawing\n",
                     error.c_str());
        return false;
    }
    // Measured in pixels from the surface itself, as this can differ from the window size asked
    // for on high-density screens.
    ax::Size drawable = surface_->getDrawableSize();
    ax::Director::getInstance()->setFrameSize(drawable.width, drawable.height);
    ax::Director::getInstance()->setRenderer(renderer_.get());
    return true;
}

bool DesktopHost::startApplication() {
    app_ = ax::createApplication();
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "arcshot: the application did not start\n");
        return false;
    }
    return true;
}

bool DesktopHost::startDemo() {
    std::string error;
    ax::Scene* scene = DemoRegistry::make(options_.demo, options_.demoArgs, error);
    if (!scene) {
        std::fprintf(stderr, "arcshot: %s\n", error.c_str());
        return false;
    }
    // Runs after the launch, so the demo takes the place of whatever scene the application has put
    // up.
    ax::Director::getInstance()->replaceScene(scene);
    return true;
}

bool DesktopHost::startScreen() {
    ax::Scene* scene = ScreenTable::make(options_.screen);
    if (!scene) {
        // The message lists the accepted names, so a mistyped one can be corrected at once.
        std::string known;
        for (const std::string& name : ScreenTable::names()) {
            known += " " + name;
        }
        std::fprintf(stderr, "arcshot: unknown screen '%s' (known:%s)\n", options_.screen.c_str(),
                     known.c_str());
        return false;
    }
    ax::Director::getInstance()->replaceScene(scene);
    return true;
}

// True also when there is nothing to save; false means only that writing failed.
bool DesktopHost::writeScreenshot() {
    if (options_.screenshot.empty() || !renderer_) {
        return true;
    }
    if (!renderer_->saveFramebuffer(options_.screenshot)) {
        std::fprintf(stderr, "arcshot: cannot write %s\n", options_.screenshot.c_str());
        return false;
    }
    return true;
}

bool DesktopHost::isWindowShown() const {
    if (!surface_ || surface_->isOffscreen()) {
        return true;
    }
    return !(SDL_GetWindowFlags(surface_->getWindow()) &
             (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

int DesktopHost::runFrames() {
    using Clock = std::chrono::steady_clock;
    ax::Director* director = ax::Director::getInstance();
    if (options_.fps > 0) {
        director->setAnimationInterval(1.0f / static_cast<float>(options_.fps));
    }
    SdlInput input(surface_ ? surface_->getWindow() : nullptr, app_, *director->getInputQueue());
    if (recording_) {
        recorder_.attach(*director->getInputQueue());
    }
    // Typed text is recorded as it reaches a focused text box (after the box took it), so a
    // replay types it at the same frame.
    struct TextTap {
        int id = -1;
        ~TextTap() {
            if (id >= 0) {
                ax::RenderSurface::removeEventObserver(id);
            }
        }
    } textTap;
    if (recording_) {
        textTap.id = ax::RenderSurface::addEventObserver([this](const SDL_Event& e) {
            if (e.type == SDL_TEXTINPUT && recording_ && ax::TextInput::getInstance()->isActive()) {
                recorder_.recordText(e.text.text);
            }
        });
    }
    FrameStats stats(options_.stats, surface_ ? surface_->getWindow() : nullptr);
    double simTime = 0;
    auto last = Clock::now();
    // A seeded run replays exactly only at a fixed frame time: 1/60 s unless --dt says otherwise.
    bool fixed = options_.fixedDt || options_.seed.has_value();
    director->setFramesWaitForLoads(fixed);
    // A window is always paced: a swap that waits for the display is not to be relied on. An
    // offscreen run is paced only on the real clock, so fixed-step runs go as fast as they can.
    bool window = surface_ && !surface_->isOffscreen();
    bool pace = options_.fps != 0 && (window || (surface_ && !fixed));
    FramePacer pacer(pace ? director->getAnimationInterval() : 0);
    long frame = 0;
    bool decidedSeen = false;
    while (options_.frames < 0 || frame < options_.frames) {
        if (frame == options_.killAtFrame) {
            std::fflush(stdout);
            ::raise(SIGKILL);
        }
        bool keepGoing = true;
        if (!isWindowShown()) {
            // Nothing to draw into: wait for the window to come back (or the user to quit), and
            // start the clock and the schedule afresh then, so no frame sees the time away.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, kHiddenWaitMs)) {
                ax::RenderSurface::notifyEventObservers(e);
                keepGoing = input.handle(e);
            }
            last = Clock::now();
            pacer.restart();
            if (!keepGoing) {
                if (recording_) {
                    recorder_.finish();
                    recording_ = false;
                }
                stats.finish();
                if (!options_.screenshot.empty()) {
                    std::fprintf(stderr, "arcshot: the window was hidden at the end: no %s\n",
                                 options_.screenshot.c_str());
                    return 4;
                }
                return 0;
            }
            continue;
        }
        auto start = Clock::now();
        if (recording_) {
            recorder_.setTime(simTime);
        }
        if (surface_) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                ax::RenderSurface::notifyEventObservers(e);
                keepGoing = input.handle(e) && keepGoing;
            }
        }
        float dt = options_.dt;
        if (!fixed) {
            dt = std::clamp(std::chrono::duration<float>(start - last).count(), 0.0f, 0.1f);
            if (frame == 0) {
                dt = director->getAnimationInterval();
            }
        }
        last = start;
        if (hasScript_ && script_.pump(simTime, *director->getInputQueue())) {
            keepGoing = false;
        }
        director->mainLoop(dt);
        simTime += dt;
        if (!decidedSeen && GameManager::getLastBattleResult() >= 0) {
            // Crash tests sweep the frames around this one.
            decidedSeen = true;
            std::printf("arcshot: battle decided in frame %ld\n", frame);
            std::fflush(stdout);
        }
        bool lastFrame = !keepGoing || director->isEnded() || frame + 1 == options_.frames;
        if (lastFrame && recording_) {
            recorder_.finish();
            recording_ = false;
        }
        if (lastFrame && !writeScreenshot()) {
            return 4;
        }
        if (surface_) {
            surface_->swapBuffers();
        }
        auto end = Clock::now();
        stats.frameDone(std::chrono::duration<double>(end - start).count(),
                        renderer_ ? renderer_->getDrawCalls() : 0);
        ++frame;
        if (lastFrame) {
            break;
        }
        std::this_thread::sleep_until(pacer.next(end));
    }
    stats.finish();
    return 0;
}

}  // namespace arcshot_host
