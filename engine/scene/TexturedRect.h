#pragma once

#include "base/AffineTransform.h"
#include "base/Color.h"
#include "base/Rect.h"

namespace ax {

class Renderer;
struct DrawState;

// Draws the `source` rectangle of `state.texture` (texture pixels, top-left origin) onto the
// `local` rectangle of a node whose node-to-world transform is `transform`, tinted by `color`.
// The one quad builder of every text label, so glyph quads are laid out in one way.
void drawTexturedRect(Renderer* renderer, const DrawState& state, const AffineTransform& transform,
                      const Rect& local, const Rect& source, const Color4B& color);

}  // namespace ax
