#pragma once

#include "base/Ref.h"

namespace ax {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM, PHYSICS_CONTACT, OTHER };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // Stops delivery to the remaining listeners of this dispatch.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called, or null for fixed-priority listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace ax
