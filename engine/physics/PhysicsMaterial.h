#pragma once

namespace ax {

// The surface of a shape. Density gives the body its mass (density x area); restitution and
// friction of two touching shapes are multiplied together.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f)
        : density(d), restitution(r), friction(f) {}
};

inline constexpr PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT{0.1f, 0.5f, 0.5f};

}  // namespace ax
