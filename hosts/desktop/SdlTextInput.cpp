/*
 * Connects the engine's text entry to SDL's. The static registration makes the single instance
 * both the text host and an observer of window events. The engine then calls startTextInput and
 * stopTextInput, and the events that follow come back through handle() to the active field;
 * typeText sends scripted text to the same observers.
 */
#include "SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "renderer/RenderSurface.h"
#include "scene/Director.h"

namespace arcshot_host {

namespace {

// Hooks the host in before main runs; both registries are function-local statics, so the order
// of static initialisation does not matter.
struct Registration {
    Registration() {
        ax::TextInput::getInstance()->setHost(&SdlTextInput::instance());
        ax::RenderSurface::addEventObserver(
            [](const SDL_Event& e) { SdlTextInput::instance().handle(e); });
    }
};
const Registration registration;

}  // namespace

SdlTextInput& SdlTextInput::instance() {
    static SdlTextInput input;
    return input;
}

void SdlTextInput::typeText(const std::string& utf8) {
    constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
    size_t at = 0;
    while (at < utf8.size()) {
        // One byte of the event's buffer is kept for the terminating zero. With room for 31 bytes,
        // a three-byte character starting at byte 30 would be split, so end backs up from 31 to 30
        // and the character opens the next piece.
        size_t end = std::min(utf8.size(), at + kRoom);
        // Back up to the start of a character: continuation bytes are 10xxxxxx.
        while (end < utf8.size() && end > at &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        // Reached only when malformed text has nothing but continuation bytes to back up over.
        // Cutting at full length keeps the loop moving; otherwise it would never end.
        if (end == at) {
            end = std::min(utf8.size(), at + kRoom);
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        utf8.copy(e.text.text, end - at, at);
        e.text.text[end - at] = 0;
        ax::RenderSurface::notifyEventObservers(e);
        at = end;
    }
}

void SdlTextInput::startTextInput(const ax::Rect& area) {
    // SDL's text input belongs to its video subsystem, so without that there is nothing to start.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    ax::Rect w = ax::Director::getInstance()->convertToFrame(area);
    SDL_Rect r{int(std::lround(w.origin.x)), int(std::lround(w.origin.y)),
               int(std::lround(w.size.width)), int(std::lround(w.size.height))};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void SdlTextInput::stopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

bool SdlTextInput::handle(const SDL_Event& event) {
    ax::TextInput* input = ax::TextInput::getInstance();
    if (!input->isActive()) {
        return false;
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            input->insertText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            input->setCompositionText(event.edit.text);
            return true;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                input->deleteBackward();
                return true;
            }
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                input->finish();
                return true;
            }
            // Other keys are reported as not consumed.
            return false;
        default:
            return false;
    }
}

}  // namespace arcshot_host
