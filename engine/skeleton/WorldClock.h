#pragma once

#include <cstddef>
#include <vector>

namespace ax {

class Armature;

// Advances every registered armature by the frame time. An armature that is not registered does
// not animate. The shared clock is driven by the Director's scheduler each frame; other
// instances advance only when told to.
class WorldClock {
public:
    static WorldClock* getInstance();

    WorldClock() = default;
    ~WorldClock();
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    // An armature belongs to at most one clock; adding it here takes it from the other.
    void add(Armature* armature);
    void remove(Armature* armature);
    bool contains(const Armature* armature) const;
    void clear();
    size_t size() const { return armatures_.size(); }

    void advanceTime(float dt);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

private:
    void ensureScheduled();

    std::vector<Armature*> armatures_;
    float timeScale_ = 1;
};

}  // namespace ax
