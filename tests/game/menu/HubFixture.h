#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "ui/Button.h"

// The hub on the real art, driven through the input queue at a fixed frame time.
class HubTest : public SceneTest {
protected:
    // A player who has already been through the three first-visit hints.
    static void passHints() {
        for (int step = 1; step <= 3; ++step) {
            store()->setIntegerForKey(SavedKeys::leaderMainScene(step).c_str(), 1);
        }
    }

    MainScene* openHub() {
        run(MainScene::createScene(*game()));
        frames(2);
        return hub();
    }

    static MainScene* hub() {
        ax::Scene* scene = ax::Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (ax::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<MainScene*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Long enough for every carousel move (half a second) to end.
    static void settle() { seconds(0.7f); }

    static std::string text(ax::Node* node) {
        if (auto* atlas = dynamic_cast<ax::LabelAtlas*>(node)) {
            return atlas->getString();
        }
        if (auto* label = dynamic_cast<ax::Label*>(node)) {
            return label->getString();
        }
        return "";
    }

    // Every label text under `node`, depth first.
    static std::vector<std::string> textsUnder(ax::Node* node) {
        std::vector<std::string> all;
        std::function<void(ax::Node*)> walk = [&](ax::Node* n) {
            std::string t = text(n);
            if (!t.empty()) {
                all.push_back(t);
            }
            for (ax::Node* child : n->getChildren()) {
                walk(child);
            }
        };
        if (node) {
            walk(node);
        }
        return all;
    }

    // Whether the node and all its ancestors are shown.
    static bool shown(ax::Node* node) {
        for (ax::Node* n = node; n; n = n->getParent()) {
            if (!n->isVisible()) {
                return false;
            }
        }
        return node != nullptr;
    }

    // Confirms the open pop-up with its OK button.
    static void confirmPopup(MainScene* hub) {
        ax::Node* popup = hub->getWarnningLayer();
        ASSERT_NE(popup, nullptr);
        ax::ui::Button* ok = nullptr;
        std::function<void(ax::Node*)> find = [&](ax::Node* n) {
            auto* button = dynamic_cast<ax::ui::Button*>(n);
            // The OK button is the only button inside the frame; the swallower is a direct child.
            if (button && n->getParent() != popup) {
                ok = button;
            }
            for (ax::Node* child : n->getChildren()) {
                find(child);
            }
        };
        find(popup);
        ASSERT_NE(ok, nullptr);
        tapNode(ok);
        EXPECT_EQ(hub->getWarnningLayer(), nullptr);
    }
};
