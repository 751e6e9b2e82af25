/*
 * Holds one element per target, with its actions and a pause flag, and steps them in update(). A
 * step can add or remove actions, so while updating_ is set detach() only empties slots and
 * compact() does nothing; the real removal waits until the pass is over. Each stored action is
 * retained, and each target is retained once for its element, until compact() drops that element.
 */
#include "scene/ActionManager.h"

#include <algorithm>

#include "scene/Action.h"
#include "scene/Node.h"

namespace ax {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    for (Element& e : elements_) {
        if (e.target == target) {
            return &e;
        }
    }
    return nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// The paused argument counts only when the target gets a new element; an existing one keeps its
// state. startWithTarget comes last because it might add actions itself and so move the vector
// that element points into.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    Element* element = find(target);
    if (!element) {
        target->retain();
        elements_.push_back(Element{target, {}, paused});
        element = &elements_.back();
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Removal leaves a null slot while updating, so iteration indices stay valid.
void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) {
        return;
    }
    // The slot is emptied before stop() and release(), so whatever they trigger no longer finds
    // this action here.
    element.actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (Element& e : elements_) {
        for (size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i] == action) {
                detach(e, i);
                compact();
                // compact() may have erased elements, so the loop must not continue.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        for (size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] && e->actions[i]->getTag() == tag) {
                detach(*e, i);
                // At most one action goes, the earliest added with this tag.
                break;
            }
        }
        compact();
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        for (size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] && e->actions[i]->getTag() == tag) {
                detach(*e, i);
            }
        }
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* e = find(target)) {
        for (size_t i = 0; i < e->actions.size(); ++i) {
            detach(*e, i);
        }
        compact();
    }
}

void ActionManager::removeAllActions() {
    for (size_t k = 0; k < elements_.size(); ++k) {
        for (size_t i = 0; i < elements_[k].actions.size(); ++i) {
            detach(elements_[k], i);
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target)) {
        for (Action* a : e->actions) {
            if (a && a->getTag() == tag) {
                return a;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) {
        return 0;
    }
    // Emptied slots can remain until update() ends, so they are not counted.
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element& e : elements_) {
        n += getNumberOfRunningActionsInTarget(e.target);
    }
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) {
        e->paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements added during the pass are appended and wait for the next frame.
    size_t count = elements_.size();
    for (size_t k = 0; k < count; ++k) {
        // Fixed before the loop, so an action added to this target by one of its own steps is
        // first stepped next frame. elements_[k] is indexed afresh each time because a step that
        // adds a target may reallocate the vector.
        size_t actionCount = elements_[k].actions.size();
        for (size_t i = 0; i < actionCount; ++i) {
            // Tested before each action, since a step may pause its own target.
            if (elements_[k].paused) {
                break;
            }
            Action* action = elements_[k].actions[i];
            if (!action) {
                continue;
            }
            // Keeps the action alive if its own step removes it, as detach() would release it.
            action->retain();
            action->step(dt);
            // The step may have removed it (or everything); only finish what is still ours.
            if (elements_[k].actions[i] == action && action->isDone()) {
                detach(elements_[k], i);
            }
            action->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (updating_) {
        return;
    }
    for (Element& e : elements_) {
        std::erase(e.actions, nullptr);
    }
    std::vector<Node*> emptied;
    std::erase_if(elements_, [&](Element& e) {
        if (e.actions.empty()) {
            emptied.push_back(e.target);
            return true;
        }
        return false;
    });
    // Released only once elements_ is consistent again: letting go of the last reference can
    // destroy the node, and that may lead back into this class.
    for (Node* target : emptied) {
        target->release();
    }
}

}  // namespace ax
