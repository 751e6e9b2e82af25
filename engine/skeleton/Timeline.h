#pragma once

#include <algorithm>
#include <vector>

#include "skeleton/Tween.h"

namespace ax {

template <typename T>
struct Keyframe {
    float start = 0;     // frames from the start of the animation
    float duration = 0;  // frames until the next key
    Tween tween;
    T value{};
};

// An ordered list of keys. A key holds from its start until the next key's start; the last key
// holds to the end. Values between keys follow the earlier key's tween.
template <typename T>
class Timeline {
public:
    std::vector<Keyframe<T>> keys;

    bool empty() const { return keys.empty(); }

    // Index of the key in effect at `frame` (0 for frames before the first key).
    size_t keyAt(float frame) const {
        auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                                   [](float f, const Keyframe<T>& k) { return f < k.start; });
        return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
    }

    // The eased blend factor toward the next key and the two values to blend.
    template <typename Lerp>
    T sample(float frame, Lerp lerp) const {
        size_t i = keyAt(frame);
        const Keyframe<T>& k = keys[i];
        if (i + 1 >= keys.size() || !k.tween.tweens() || k.duration <= 0) {
            return k.value;
        }
        float p = (frame - k.start) / k.duration;
        return lerp(k.value, keys[i + 1].value, k.tween.ease(p));
    }

    // Stepped timelines (display index): the value of the key in effect.
    const T& step(float frame) const { return keys[keyAt(frame)].value; }
};

}  // namespace ax
