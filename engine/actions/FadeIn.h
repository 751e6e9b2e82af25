/*
 * Fixes FadeTo's end value in the factory, so callers give only a duration.
 */
#pragma once

#include "actions/FadeTo.h"

namespace ax {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

}  // namespace ax
