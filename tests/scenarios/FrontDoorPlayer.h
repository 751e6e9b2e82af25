#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/Vec2.h"
#include "game/shell/AppDelegate.h"
#include "platform/Application.h"
#include "platform/TextInput.h"
#include "scene/Director.h"
#include "scene/InputQueue.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "ui/Button.h"

// What a player does outside battle, through the same queue the desktop host fills: taps on the
// screen and typed text, at a fixed frame time. Screens are found as the layer of a given type in
// the running scene.
class FrontDoorPlayer {
public:
    static constexpr float kDt = 1.0f / 60;
    static constexpr int kFinger = 1;

    // Starts the game as the host does, on the state `state` makes once the resources are in
    // reach: the application object, then the first frame.
    static bool launch(const std::function<GlobalParameter*()>& state) {
        auto* app = static_cast<AppDelegate*>(ax::createApplication());
        if (!app) {
            return false;
        }
        app->prepare();
        if (!app->start(*state())) {
            return false;
        }
        frames(1);
        return true;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ax::Director::getInstance()->mainLoop(kDt);
        }
    }

    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

    // Frames until `done` holds, at most `limit`; answers how many ran, or -1 when it never held.
    static int framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            frames(1);
        }
        return done() ? limit : -1;
    }

    template <class T>
    static T* screen() {
        ax::Scene* scene = ax::Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (ax::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // The visible OK button of a pop-up: the one button that is not the full-screen swallower.
    static ax::Node* okOf(ax::Node* popup) {
        ax::Node* ok = nullptr;
        std::function<void(ax::Node*)> walk = [&](ax::Node* node) {
            for (ax::Node* child : node->getChildren()) {
                if (dynamic_cast<ax::ui::Button*>(child) && child->getParent() != popup) {
                    ok = child;
                }
                walk(child);
            }
        };
        if (popup) {
            walk(popup);
        }
        return ok;
    }

    static ax::Vec2 worldOf(const ax::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    // A finger down and up on a screen point, a frame each, and a frame for what it started.
    static void tapAt(const ax::Vec2& point) {
        ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
        input->touchBegan(kFinger, point);
        frames(1);
        input->touchEnded(kFinger, point);
        frames(2);
    }

    // A finger down and up on a control, ending with the frame that delivered the release, so
    // that what the tap opened can be seen before a network reply could take it away.
    static void tapOnly(const ax::Node* control) {
        ASSERT_NE(control, nullptr);
        ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
        input->touchBegan(kFinger, worldOf(control));
        frames(1);
        input->touchEnded(kFinger, worldOf(control));
        frames(1);
    }

    // A tap on the centre of a control (controls are centred on their position).
    static void tap(const ax::Node* control) {
        ASSERT_NE(control, nullptr);
        tapAt(worldOf(control));
    }

    // A tap on a text box, then the text as the keyboard commits it.
    static void type(const ax::Node* box, const std::string& text) {
        tap(box);
        ax::TextInput::getInstance()->insertText(text);
        ax::TextInput::getInstance()->finish();
        frames(1);
    }

    // Empties a text box the way a player does: backspace until nothing is left.
    static void clearBox(const ax::Node* box, size_t characters) {
        tap(box);
        for (size_t i = 0; i < characters; ++i) {
            ax::TextInput::getInstance()->deleteBackward();
        }
        ax::TextInput::getInstance()->finish();
        frames(1);
    }
};
