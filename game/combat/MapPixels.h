#pragma once

// A battle's physics is in map pixels (the map layer's own space), so that what a shot does never
// depends on the camera. Its speeds and accelerations were first tuned as seen on the screen at
// the zoom the human aims at, kReferenceZoom; fromScreen turns such a figure into map pixels, so
// that a shot aimed there flies the path it always did.
namespace MapPixels {

constexpr float kReferenceZoom = 1.5f;

constexpr float fromScreen(float onScreen) {
    return onScreen / kReferenceZoom;
}

}  // namespace MapPixels
