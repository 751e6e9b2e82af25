#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Node.h"
#include "skeleton/Armature.h"
#include "skeleton/ArmatureEvent.h"
#include "skeleton/SkeletonQuad.h"

namespace ax {

class Texture2D;

// The scene-graph node of an armature. It draws the slots back to front with their bones'
// transforms, flipping the file's y-down space into the engine's y-up one: a bone at file
// (x, y) appears at node-space (x, -y). Scale it by -1 in x to face the other way.
class ArmatureDisplay : public Node {
public:
    using EventCallback = std::function<void(const ArmatureEvent&)>;

    // Takes ownership of the armature; null when there is none.
    static ArmatureDisplay* create(std::unique_ptr<Armature> armature);
    ~ArmatureDisplay() override;

    Armature* getArmature() const { return armature_.get(); }
    Animation* getAnimation() const { return armature_->getAnimation(); }

    // Listeners for "start", "loopComplete", "complete", "frameEvent", ... Returns an id.
    int addEventListener(const std::string& type, EventCallback callback);
    void removeEventListener(const std::string& type);
    void removeEventListenerById(int id);
    bool hasEventListener(const std::string& type) const;
    void dispatchArmatureEvent(const ArmatureEvent& event);

    // A bone's origin in this node's space (y up): the file's (x, y) becomes (x, -y). Null bone
    // or unknown name: the node's origin.
    Vec2 getBonePosition(const std::string& boneName) const;

    // Leaves the clock, drops the listeners and leaves the parent.
    void dispose();

    // The drawn images in node space (y up), from the current pose.
    Rect getArmatureBounds() const;
    // Hides Node::getBoundingBox: the drawn images in the parent's space.
    Rect getBoundingBox() const;

    // Every image to draw, back to front, through `armatureToTarget` (which maps the file's
    // y-down armature space into the target).
    void collectQuads(const AffineTransform& armatureToTarget, const Color4F& tint,
                      std::vector<SkeletonQuad>& out) const;
    // The file's armature space -> this node's space.
    static AffineTransform flipY() { return {1, 0, 0, -1, 0, 0}; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    ArmatureDisplay() = default;

private:
    bool initWithArmature(std::unique_ptr<Armature> armature);
    Texture2D* textureFor(const TextureAtlasData* atlas);

    std::unique_ptr<Armature> armature_;
    struct Listener {
        int id;
        EventCallback callback;
    };
    std::map<std::string, std::vector<Listener>> listeners_;
    int nextListenerId_ = 1;
    mutable std::vector<SkeletonQuad> quads_;  // reused between frames
    // Atlas images this display draws with, held so that a cache eviction cannot pull them away
    // mid-frame.
    std::vector<std::pair<std::string, Texture2D*>> textures_;  // by image path
};

}  // namespace ax
