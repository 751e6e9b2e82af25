#pragma once

#include "base/Color.h"
#include "scene/Node.h"

namespace ax {

// A full-screen node: content size of the design area, anchor ignored for positioning.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    Layer();

protected:
};

}  // namespace ax
