#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Vector.h"

namespace ax {

class SpriteFrame;

// A sequence of sprite frames, each shown for `delayUnits` times the delay per unit; the whole
// sequence plays `loops` times. Wrap Animate in RepeatForever for an endless loop.
class Animation : public Ref {
public:
    struct Frame {
        SpriteFrame* spriteFrame;
        float delayUnits;
    };

    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    Animation() = default;
    ~Animation() override;
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // The whole image as one frame; false (and nothing added) when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& filename);
    // name_0001.png, name_0002.png ... : every file `pattern` (printf style, one integer) names
    // for first..last. Answers how many were added.
    int addSpriteFramesWithPattern(const std::string& pattern, int first, int last);

    const std::vector<Frame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    float getTotalDelayUnits() const;
    // One pass through the frames, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.1f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace ax
