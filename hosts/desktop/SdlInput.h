#pragma once

#include <map>
#include <set>

#include "base/Vec2.h"

union SDL_Event;
struct SDL_Window;

namespace ax {
class Application;
class InputQueue;
}  // namespace ax

namespace arcshot_host {

// Turns SDL events into the engine's input: the mouse is touch 0, touch-screen fingers are
// touches of their own, Ctrl + wheel and a right-button drag act as a two-finger pinch (touches
// 0 and 1), Escape and the Android back key are the back key, and focus changes move the
// application to the background and back.
class SdlInput {
public:
    SdlInput(SDL_Window* window, ax::Application* app, ax::InputQueue& queue)
        : window_(window), app_(app), queue_(queue) {}

    // Answers false when the user asked to quit.
    bool handle(const SDL_Event& event);

    // Half the distance between the emulated pinch fingers when a gesture starts (design points).
    static constexpr float PINCH_HALF_SPREAD = 100;
    // How much one wheel notch changes the pinch spread.
    static constexpr float WHEEL_PINCH_FACTOR = 1.1f;

private:
    ax::Vec2 toDesign(int windowX, int windowY) const;
    ax::Vec2 fingerToDesign(float nx, float ny) const;
    int fingerSlot(long long fingerId, bool allocate);
    void wheelPinch(int notches);
    void setForeground(bool foreground);

    SDL_Window* window_;
    ax::Application* app_;
    ax::InputQueue& queue_;
    bool mouseDown_ = false;
    bool pinchDrag_ = false;
    ax::Vec2 pinchCentre_;
    ax::Vec2 pinchStart_;
    std::map<long long, int> fingers_;
    bool foreground_ = true;
};

}  // namespace arcshot_host
