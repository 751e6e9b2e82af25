#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/AffineTransform.h"
#include "skeleton/DisplayData.h"
#include "skeleton/SlotData.h"
#include "skeleton/TextureAtlasData.h"

namespace ax {

class ArmatureDisplay;
class Bone;

// A slot of a live armature. Its display list starts as the skin's and belongs to this slot:
// replacing an entry never touches the shared data.
class Slot {
public:
    struct Display {
        DisplayData data;
        const SubTextureData* texture = nullptr;  // images: the region in `atlas`
        std::shared_ptr<const TextureAtlasData> atlas;
        ArmatureDisplay* child = nullptr;  // armature displays (retained)
    };

    Slot(const SlotData* data, Bone* bone);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const SlotData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone* getBone() const { return bone_; }

    // -1 shows nothing; an index past the list shows nothing either.
    int getDisplayIndex() const { return displayIndex_; }
    void setDisplayIndex(int index) { displayIndex_ = index < -1 ? -1 : index; }
    size_t getDisplayCount() const { return displays_.size(); }
    const Display* getDisplay(int index) const;
    const Display* getCurrentDisplay() const { return getDisplay(displayIndex_); }
    // Writes `display` at `index` (growing the list); takes a reference on its child armature.
    void setDisplay(int index, Display display);
    // The child armature of the current display, if it is an armature display.
    ArmatureDisplay* getChildArmature() const;

    const ColorTransform& getColor() const { return color_; }
    void setColor(const ColorTransform& color) { color_ = color; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // The current display's transform in armature space (bone global x display transform).
    AffineTransform getDisplayMatrix() const;

private:
    const SlotData* data_;
    Bone* bone_;
    int displayIndex_;
    ColorTransform color_;
    bool visible_ = true;
    std::vector<Display> displays_;
};

}  // namespace ax
