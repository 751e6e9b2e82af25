/*
 * Guides a new player through three taps in the hub: it dims the screen, cuts a hole over one
 * control and puts a working copy of that control there. Each show method picks the control and
 * wires its copy, then showLead builds the overlay from them. The overlay is a child of the hub;
 * leadLayer_ and leadButton_ point into it until removeLead clears them. The step keys are written
 * here but not read, so callers decide whether a hint is due.
 */
#include "game/menu/MainSceneHints.h"

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "game/data/GameEnums.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/WarnningLayer.h"
#include "game/menu/MainScene.h"
#include "game/menu/MainSceneRolePage.h"
#include "platform/UserDefault.h"
#include "scene/ClippingNode.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

constexpr const char* kMask = "gameUI/bisha_zhezhao.png";
constexpr const char* kHand = "gameUI/tubiao_shouzhi.png";
constexpr int kMaskOpacity = 120;
constexpr float kHoleAlphaThreshold = 0.8f;

// A node's position is relative to its parent, so the parent converts it. Null gives the origin,
// which lets showLead2 pass a missing control.
ax::Vec2 worldOf(ax::Node* node) {
    if (!node || !node->getParent()) {
        return node ? node->getPosition() : ax::Vec2::ZERO;
    }
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// A copy of a control the hint lets through, wired to the control's own handler.
ax::ui::Button* copyOf(
    const char* image,
    const std::function<void(ax::Ref*, ax::ui::Widget::TouchEventType)>& handler) {
    ax::ui::Button* copy = ax::ui::Button::create(image);
    if (copy) {
        copy->addTouchEventListener(handler);
    }
    return copy;
}

}  // namespace

void MainSceneHints::showLead(int step, const char* stencilImage, const ax::Vec2& worldPosition,
                              ax::ui::Button* copy) {
    // Written first: a hint is shown once per installation even if it is never completed.
    ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderMainScene(step).c_str(), 1);
    ax::Node* lead = ax::Node::create();
    // The overlay node stays at the hub's origin, so a hub-space point also fits the hole, the
    // copy and the hand.
    ax::Vec2 at = hub_.convertToNodeSpace(worldPosition);

    if (ax::ui::Button* swallower = WarnningLayer::createTouchSwallower()) {
        lead->addChild(swallower, 0);
    }

    ax::Sprite* mask = ax::Sprite::create(kMask);
    ax::Sprite* hole = ax::Sprite::create(stencilImage);
    if (mask && hole) {
        ax::Director* director = ax::Director::getInstance();
        ax::Size visible = director->getVisibleSize();
        ax::Size own = mask->getContentSize();
        // Guards the divisions: a 960-wide mask on a 1920-wide view gets scale 2, a zero width has
        // no answer.
        if (own.width > 0 && own.height > 0) {
            mask->setScaleX(visible.width / own.width);
            mask->setScaleY(visible.height / own.height);
        }
        mask->setOpacity(kMaskOpacity);
        mask->setPosition(director->getVisibleOrigin() +
                          ax::Vec2(visible.width / 2, visible.height / 2));
        hole->setPosition(at);
        ax::ClippingNode* clip = ax::ClippingNode::create(hole);
        // Inverted, the clip draws the mask only outside the stencil. With the threshold, faint or
        // transparent pixels of the control's image cut no hole and stay dimmed.
        clip->setInverted(true);
        clip->setAlphaThreshold(kHoleAlphaThreshold);
        clip->addChild(mask);
        lead->addChild(clip, 1);
    }
    if (copy) {
        copy->setPosition(at);
        lead->addChild(copy, 2);
    }
    if (ax::Sprite* hand = ax::Sprite::create(kHand)) {
        hand->setPosition(at + ax::Vec2(40, 0));
        // The two moves cancel out, so the hand is back at its start every second and does not
        // drift.
        hand->runAction(ax::RepeatForever::create(
            ax::Sequence::create({ax::MoveBy::create(0.5f, ax::Vec2(0, -40)),
                                  ax::MoveBy::create(0.5f, ax::Vec2(0, 40))})));
        lead->addChild(hand, 3);
    }
    hub_.addChild(lead, kLeadZ);
    leadLayer_ = lead;
    leadButton_ = copy;
}

void MainSceneHints::showLead1() {
    // The copy's tap also ends the hint: the role page it opens brings the next one.
    ax::ui::Button* copy =
        copyOf("gameUI/anniu_juese.png", [this](ax::Ref* sender, MainScene::TouchType type) {
            if (ButtonTouch::ended(type)) {
                // Comes before the forwarded call; run afterwards, it would tear down a hint
                // opened by that call.
                removeLead();
            }
            hub_.menuCallbackjuese(sender, type);
        });
    showLead(1, "gameUI/anniu_juese.png", worldOf(hub_.getRoleButton()), copy);
}

void MainSceneHints::showLead2() {
    // showLead overwrites leadLayer_ without detaching the old overlay, so an earlier hint has to
    // go first.
    removeLead();
    ax::ui::Button* copy = nullptr;
    ax::Node* damageUp = hub_.getRolePage().getDamageUpButton();
    if (damageUp) {
        copy = copyOf("gameUI/kuangti_tongyong2.png",
                      [this](ax::Ref* sender, MainScene::TouchType type) {
                          hub_.menuCallbackJueseDamageup(sender, type);
                      });
        if (copy) {
            // The copy takes the size the page gives its control; the icon keeps its own.
            ax::ui::Button* control = hub_.getRolePage().getQiangHuaButton(QiangHuaDamage);
            float scale = control ? control->getScale() : 1.0f;
            copy->setScale(scale);
            if (ax::Sprite* icon = ax::Sprite::create("gameUI/tubiao_gongjitubiao.png")) {
                ax::Size size = copy->getContentSize();
                icon->setPosition(ax::Vec2(size.width / 2, size.height / 2));
                // Undoes the scale inherited from the copy: at 0.5 the icon gets 2, and 0.5 x 2
                // shows it at its own size.
                icon->setScale(1.0f / scale);
                copy->addChild(icon, 1);
            }
        }
    }
    // Without an attack-strengthening control on the role page there is nothing to let through;
    // the key is still written, so the hint keeps its once-per-installation rule.
    showLead(2, "gameUI/ziti_qianghuagongji.png", worldOf(damageUp), copy);
    // This overlay has no copy to press, so it must not stay up.
    if (!damageUp) {
        removeLead();
    }
}

// Like the second hint's, this copy only forwards its touches; the overlay stays until removeLead
// is called.
void MainSceneHints::showLead3() {
    removeLead();
    ax::ui::Button* copy =
        copyOf("gameUI/anniu_kaishiyouxi.png", [this](ax::Ref* sender, MainScene::TouchType type) {
            hub_.menuCallbackJueseStart(sender, type);
        });
    showLead(3, "gameUI/anniu_kaishiyouxi.png", worldOf(hub_.getRolePage().getJueSeStartButton()),
             copy);
}

void MainSceneHints::removeLead() {
    if (leadLayer_) {
        leadLayer_->removeFromParent();
    }
    // Removal can free the overlay and the copy inside it, so both pointers are cleared; a
    // repeated call then does nothing.
    leadLayer_ = nullptr;
    leadButton_ = nullptr;
}
