/*
 * Draws a rectangle of a texture as one quad, turning source pixels into texture coordinates and
 * passing the local corners through the transform. The texture in the draw state must be set and
 * have a nonzero size, since its dimensions are divisors.
 */
#include "scene/TexturedRect.h"

#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace ax {

void drawTexturedRect(Renderer* renderer, const DrawState& state, const AffineTransform& transform,
                      const Rect& local, const Rect& source, const Color4B& color) {
    float tw = float(state.texture->getPixelsWide()), th = float(state.texture->getPixelsHigh());
    float u0 = source.getMinX() / tw, u1 = source.getMaxX() / tw;
    // In a texture 128 pixels high, a source from 32 to 96 gives 0.25 and 0.75.
    float v0 = source.getMinY() / th, v1 = source.getMaxY() / th;
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = transform.apply(Vec2(x, y));
        Vertex vert;
        vert.x = p.x;
        vert.y = p.y;
        vert.color = color;
        vert.u = u;
        vert.v = v;
        return vert;
    };
    // Source rows count downwards while local y goes up, so the lower corners take v1 and the
    // upper ones v0.
    renderer->drawQuad(state, {corner(local.getMinX(), local.getMinY(), u0, v1),
                               corner(local.getMaxX(), local.getMinY(), u1, v1),
                               corner(local.getMinX(), local.getMaxY(), u0, v0),
                               corner(local.getMaxX(), local.getMaxY(), u1, v0)});
}

}  // namespace ax
