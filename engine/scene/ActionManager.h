#pragma once

#include <cstddef>
#include <vector>

namespace ax {

class Action;
class Node;

// Steps every running action once per frame, before any other update. Holds a reference to each
// action and to each target that has actions.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;
        bool paused = false;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void compact();

    std::vector<Element> elements_;
    bool updating_ = false;
};

}  // namespace ax
