/*
 * Translates SDL window, mouse, wheel, touch and key events into touches and keys on the input
 * queue, and focus changes into background and foreground calls on the application. handle() takes
 * the events: it picks the case, converts positions through toDesign or fingerToDesign, and queues
 * the result. The mouse flags and the finger map live on between events, so a gesture keeps the
 * touch ids it began with, and a move or release is queued only when its press was taken.
 */
#include "SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Application.h"
#include "scene/Director.h"
#include "scene/InputQueue.h"

namespace arcshot_host {

namespace {

constexpr int KEY_BACK = 6;

}  // namespace

ax::Vec2 SdlInput::toDesign(int windowX, int windowY) const {
    // The window may be scaled on high-density displays: the Director works in drawable pixels.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }
    // A window 960 wide with a drawable 1920 wide gives sx = 2, so window x 100 becomes 200 before
    // convertToGL. Without a window the sizes stay 1 and nothing is scaled; a zero window size
    // falls back to 1 instead of dividing by zero.
    float sx = ww > 0 ? float(dw) / ww : 1, sy = wh > 0 ? float(dh) / wh : 1;
    return ax::Director::getInstance()->convertToGL(ax::Vec2(windowX * sx, windowY * sy));
}

ax::Vec2 SdlInput::fingerToDesign(float nx, float ny) const {
    // SDL reports finger positions as fractions of the window, so 0.5 on a frame 1920 wide is 960.
    // No density factor is needed here, unlike in toDesign.
    ax::Size frame = ax::Director::getInstance()->getFrameSize();
    return ax::Director::getInstance()->convertToGL(ax::Vec2(nx * frame.width, ny * frame.height));
}

// Gives a finger a small touch id that stays its own until SDL_FINGERUP erases it. With allocate
// false an unknown finger yields -1, which lets handle() drop a motion or release that had no
// press.
int SdlInput::fingerSlot(long long fingerId, bool allocate) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    // The lowest id not held by another finger or by the mouse.
    std::set<int> used;
    for (const auto& f : fingers_) {
        used.insert(f.second);
    }
    // Both ids are held back even for a plain left drag, which uses only 0: a finger landing
    // during it gets 2.
    if (mouseDown_ || pinchDrag_) {
        used.insert(0);
        used.insert(1);
    }
    int id = 0;
    while (used.count(id)) {
        ++id;
    }
    fingers_[fingerId] = id;
    return id;
}

// Queues a whole pinch in one go, around the pointer. Two notches up move the half spread from 100
// to 121, one notch down to about 91; the power stays positive, so the fingers never cross.
void SdlInput::wheelPinch(int notches) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ax::Vec2 c = toDesign(x, y);
    float from = PINCH_HALF_SPREAD;
    float to = from * std::pow(WHEEL_PINCH_FACTOR, float(notches));
    queue_.touchBegan(0, c + ax::Vec2(from, 0));
    queue_.touchBegan(1, c - ax::Vec2(from, 0));
    queue_.touchMoved(0, c + ax::Vec2(to, 0));
    queue_.touchMoved(1, c - ax::Vec2(to, 0));
    queue_.touchEnded(0, c + ax::Vec2(to, 0));
    queue_.touchEnded(1, c - ax::Vec2(to, 0));
}

void SdlInput::setForeground(bool foreground) {
    // Losing focus and being minimised can both be reported for one switch, so only a real change
    // reaches the application.
    if (foreground == foreground_) {
        return;
    }
    foreground_ = foreground;
    if (!app_) {
        return;
    }
    if (foreground) {
        app_->applicationWillEnterForeground();
    } else {
        app_->applicationDidEnterBackground();
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                setForeground(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                setForeground(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                int w = 0, h = 0;
                SDL_GL_GetDrawableSize(window_, &w, &h);
                ax::Director::getInstance()->setFrameSize(float(w), float(h));
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setForeground(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setForeground(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                break;  // fingers arrive as finger events too
            }
            // The left and right buttons shut each other out because both gestures use touch 0.
            if (e.button.button == SDL_BUTTON_LEFT && !pinchDrag_) {
                mouseDown_ = true;
                queue_.touchBegan(0, toDesign(e.button.x, e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT && !mouseDown_) {
                pinchDrag_ = true;
                pinchCentre_ = pinchStart_ = toDesign(e.button.x, e.button.y);
                queue_.touchBegan(0, pinchCentre_ + ax::Vec2(PINCH_HALF_SPREAD, 0));
                queue_.touchBegan(1, pinchCentre_ - ax::Vec2(PINCH_HALF_SPREAD, 0));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            if (mouseDown_) {
                queue_.touchMoved(0, toDesign(e.motion.x, e.motion.y));
            } else if (pinchDrag_) {
                // Dragging right spreads the fingers, dragging left brings them together.
                float half = std::max(
                    5.0f, PINCH_HALF_SPREAD + (toDesign(e.motion.x, e.motion.y).x - pinchStart_.x));
                // With the press at x 400, the pointer at 450 gives a half spread of 150; at 250
                // the sum would be -50 and is held at 5, so the two touches don't swap sides.
                queue_.touchMoved(0, pinchCentre_ + ax::Vec2(half, 0));
                queue_.touchMoved(1, pinchCentre_ - ax::Vec2(half, 0));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                queue_.touchEnded(0, toDesign(e.button.x, e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT && pinchDrag_) {
                pinchDrag_ = false;
                // Worked out again from the release point, so the touches end at the right spread
                // even if no motion event came just before.
                float half = std::max(
                    5.0f, PINCH_HALF_SPREAD + (toDesign(e.button.x, e.button.y).x - pinchStart_.x));
                queue_.touchEnded(0, pinchCentre_ + ax::Vec2(half, 0));
                queue_.touchEnded(1, pinchCentre_ - ax::Vec2(half, 0));
            }
            break;
        case SDL_MOUSEWHEEL:
            if ((SDL_GetModState() & KMOD_CTRL) && e.wheel.y != 0 && !mouseDown_ && !pinchDrag_) {
                // A flipped wheel reports the opposite sign, so it is negated to keep the zoom
                // direction the same.
                wheelPinch(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            }
            break;
        case SDL_FINGERDOWN: {
            int id = fingerSlot(e.tfinger.fingerId, true);
            queue_.touchBegan(id, fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            int id = fingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) {
                queue_.touchMoved(id, fingerToDesign(e.tfinger.x, e.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) {
                queue_.touchEnded(id, fingerToDesign(e.tfinger.x, e.tfinger.y));
                // Erased only after the end is queued; from here on the id is free for the next
                // finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are dropped, so holding Escape queues one press and one release.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                !e.key.repeat) {
                queue_.key(KEY_BACK, e.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace arcshot_host
