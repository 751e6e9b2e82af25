/*
 * Maps progress to a frame of an Animation. init stores where each frame starts within a loop, and
 * update finds the current loop, picks the last frame whose start has been reached and touches the
 * sprite only when that changes. If the animation asks for it, the sprite's frame is retained at
 * start and put back by stop.
 */
#include "actions/Animate.h"

#include <cmath>

#include "actions/Animation.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

namespace ax {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(&Animate::init, animation);
}

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        return false;
    }
    animation->retain();
    animation_ = animation;
    // Zero loops count as one, here and in update, so the duration does not collapse to zero.
    float loops = float(animation->getLoops() ? animation->getLoops() : 1);
    initWithDuration(animation->getDuration() * loops);
    float total = animation->getTotalDelayUnits();
    float acc = 0;
    for (const Animation::Frame& f : animation->getFrames()) {
        // Delays of 1, 1 and 2 units give starts of 0, 0.25 and 0.5. With no total delay every
        // start is 0, which avoids dividing by zero.
        splitTimes_.push_back(total > 0 ? acc / total : 0);
        acc += f.delayUnits;
    }
    return true;
}

Animate::~Animate() {
    if (animation_) {
        animation_->release();
    }
    if (originalFrame_) {
        originalFrame_->release();
    }
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    executedLoops_ = 0;
    // Drops the frame kept from an earlier run before a new one is taken.
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        if (originalFrame_) {
            originalFrame_->retain();
        }
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) {
        return;
    }
    unsigned int loops = animation_->getLoops() ? animation_->getLoops() : 1;
    // Position within the current loop; the very end shows the last frame, not the first.
    float scaled = t * float(loops);
    // With two loops, t = 0.75 gives 1.5: the second loop, halfway through.
    auto loop = static_cast<unsigned int>(std::floor(scaled));
    float within = scaled - float(loop);
    if (loop >= loops) {
        loop = loops - 1;
        within = 1;
    }
    // Forgetting the shown frame makes each new loop set its frame again, even if the index is the
    // same.
    if (loop > executedLoops_) {
        executedLoops_ = loop;
        currentFrame_ = -1;
    }
    const auto& frames = animation_->getFrames();
    int index = 0;
    // A frame boundary reached exactly by a fixed dt switches on that step, despite rounding.
    constexpr float EPSILON = 1e-4f;
    for (size_t i = 0; i < splitTimes_.size(); ++i) {
        if (splitTimes_[i] <= within + EPSILON) {
            index = int(i);
        }
    }
    if (index != currentFrame_) {
        currentFrame_ = index;
        sprite->setSpriteFrame(frames[size_t(index)].spriteFrame);
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // Done before the base stop, which clears target_.
    if (sprite && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_);
    }
    ActionInterval::stop();
}

}  // namespace ax
