/*
 * Reuses FadeTo's interpolation unchanged behind a factory that takes just a duration.
 */
#pragma once

#include "actions/FadeTo.h"

namespace ax {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

}  // namespace ax
