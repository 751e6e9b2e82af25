// The human's turn input: the move buttons, the slingshot aim with its range circle, hint box and
// limit lines, the predicted trajectory dots and the release that fires.
#include <cmath>

#include "actions/Blink.h"
#include "actions/RepeatForever.h"
#include "base/Angles.h"
#include "events/Touch.h"
#include "game/battle/FlightObstacles.h"
#include "game/battle/GameManager.h"
#include "game/battle/ShotRules.h"
#include "game/battle/SlingshotAim.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/LocalizedStrings.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Falls back to an empty sprite when no frame has that name, so the callers here can set
// positions, read sizes and add children without a null check. An empty sprite can have zero
// width, which is why initAttackHint tests the width before dividing by it.
ax::Sprite* frameSprite(const std::string& name) {
    auto* sprite = ax::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : ax::Sprite::create();
}

}  // namespace

// Builds the aiming displays once, hidden, under the map layer, which must exist by now;
// showAttackHint and beginAim only move and reveal them. The weapon's limits are read here for the
// drawn arc alone and lose any fraction in the cast. checkAttackTouch asks the combatant for its
// limits afresh on each drag. Without a main player the arc keeps the members' initial 0 to 90.
void GameManager::initAttackHint() {
    if (mainPlayer_) {
        minAttackRotation_ = static_cast<int>(mainPlayer_->getMinAttackRotation());
        maxAttackRotation_ = static_cast<int>(mainPlayer_->getMaxAttackRotation());
    }
    bombLinesNode_ = ax::Node::create();
    mapLayer_->addChild(bombLinesNode_, GameBattleZ::kAimDisplays);

    attackRangeCircle_ = frameSprite("fanweiquan_gongjikedu.png");
    attackRangeCircle_->setVisible(false);
    mapLayer_->addChild(attackRangeCircle_, GameBattleZ::kAimDisplays);
    ax::Size circle = attackRangeCircle_->getContentSize();
    ax::Vec2 centre(circle.width / 2, circle.height / 2);
    auto* back = frameSprite("fanweiquan_caokong.png");
    // Scaled to 690 units across whatever the picture's own size: a picture 345 wide gets scale 2.
    // The test avoids a division by zero.
    if (back->getContentSize().width > 0) {
        back->setScale(690 / back->getContentSize().width);
    }
    back->setPosition(centre);
    // The negative order draws the backing behind the circle sprite it hangs on.
    attackRangeCircle_->addChild(back, -1);
    attackRangeArc_ = ax::ProgressTimer::create(frameSprite("fanweiquan_gongji.png"));
    attackRangeArc_->setType(ax::ProgressTimer::Type::RADIAL);
    attackRangeArc_->setPosition(centre);
    attackRangeCircle_->addChild(attackRangeArc_);

    attackHintBox_ = frameSprite("kuangti_jinengkuang.png");
    attackHintBox_->setVisible(false);
    attackHintBox_->setScale(0.7f);
    mapLayer_->addChild(attackHintBox_, GameBattleZ::kAimDisplays);
    ax::Size box = attackHintBox_->getContentSize();
    auto* text = ax::Label::createWithSystemFont(LocalizedStrings::getStringByKey("GongJiTiShi"),
                                                 "Arial", 30);
    text->setPosition(box.width / 2, box.height / 2);
    attackHintBox_->addChild(text, 1);
    // The limit lines hang on the hint box, so they show only while both the box and this node are
    // visible.
    angleLimitLines_ = ax::Node::create();
    angleLimitLines_->setPosition(box.width / 2, box.height / 2);
    angleLimitLines_->setVisible(false);
    attackHintBox_->addChild(angleLimitLines_, 0);
    // Light figures over a dark copy of themselves read on sky and on dirt alike.
    aimReadingLabel_ = ax::Label::createWithSystemFont("", "Arial", 44);
    // Anchored at its left middle, 16 units past the box's right edge, so a longer reading grows
    // away from the box.
    aimReadingLabel_->setAnchorPoint(ax::Vec2(0, 0.5f));
    aimReadingLabel_->setPosition(box.width + 16, box.height / 2);
    aimReadingLabel_->setTextColor(ax::Color4B(255, 244, 214, 255));
    aimReadingLabel_->setVisible(false);
    attackHintBox_->addChild(aimReadingLabel_, 2);
    aimReadingShadow_ = ax::Label::createWithSystemFont("", "Arial", 44);
    aimReadingShadow_->setAnchorPoint(ax::Vec2(0, 0.5f));
    aimReadingShadow_->setPosition(aimReadingLabel_->getPosition() + ax::Vec2(3, -3));
    aimReadingShadow_->setTextColor(ax::Color4B(45, 30, 20, 255));
    aimReadingShadow_->setVisible(false);
    // Order 1 keeps the dark copy behind the light figures, which have order 2.
    attackHintBox_->addChild(aimReadingShadow_, 1);
    for (float rotation : {-10.0f, -45.0f}) {
        auto* line = ax::Sprite::create("gameUI/fanweiquan_jiaoduxian.png");
        // The pivot is the line's right end, so both lines fan out from the centre of the box
        // towards the lower left, where the finger pulls for a shot to the right.
        line->setAnchorPoint(ax::Vec2(1, 0.5f));
        line->setRotation(rotation);
        // Blinking toggles the visibility of the line itself, so showing and hiding is done on the
        // parent node, where the action cannot undo it.
        line->runAction(ax::RepeatForever::create(ax::Blink::create(2, 3)));
        angleLimitLines_->addChild(line);
    }
}

void GameManager::initMenu() {
    moveButtonsPad_ = frameSprite("kuangti_yidong.png");
    ax::Vec2 origin = ax::Director::getInstance()->getVisibleOrigin();
    moveButtonsPad_->setPosition(origin + ax::Vec2(250, 140));
    // Added to the manager and not to the map layer, so the pad stays put while the camera moves
    // the map.
    addChild(moveButtonsPad_, GameBattleZ::kMoveButtons);
    float half = moveButtonsPad_->getContentSize().height / 2;
    ax::Vec2 first(100, half);
    for (int tag : {1, 2}) {
        auto* button = ax::ui::Button::create("kuangti_yidongjiantou.png", "", "",
                                              ax::ui::Widget::TextureResType::PLIST);
        button->setPosition(tag == 1 ? first : first + ax::Vec2(200, 0));
        if (tag == 2) {
            // Both buttons share one arrow picture; the right one is mirrored by a negative
            // horizontal scale.
            button->setScaleX(-button->getScaleX());
        }
        // The call goes through the virtual buttonMenuCallback, so a derived manager's override
        // receives the presses too.
        button->addTouchEventListener([this](ax::Ref* sender, ax::ui::Widget::TouchEventType t) {
            buttonMenuCallback(sender, t);
        });
        // The tag is what walkByButton and getMoveButton tell the two buttons apart by.
        moveButtonsPad_->addChild(button, GameBattleZ::kMoveButtons, tag);
    }
    moveButtonsPad_->setVisible(false);
}

// The turn check sits here because walkByButton has none: it moves the combatant whenever one of
// the two buttons calls it.
void GameManager::buttonMenuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    if (isEnablePlayerAttack()) {
        walkByButton(sender, type);
    }
}

// The move pad's left (tag 1) and right (tag 2) buttons walk the human's combatant while held.
void GameManager::walkByButton(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<ax::Node*>(sender);
    if (!node || !mainPlayer_ || (node->getTag() != 1 && node->getTag() != 2)) {
        return;
    }
    // A MOVED event matches neither branch, so the walk begun on BEGAN goes on until the finger
    // lifts or the touch is cancelled.
    if (type == ax::ui::Widget::TouchEventType::BEGAN) {
        mainPlayer_->move(node->getTag() == 1 ? GameDirection::Left : GameDirection::Right);
    } else if (type == ax::ui::Widget::TouchEventType::ENDED ||
               type == ax::ui::Widget::TouchEventType::CANCELED) {
        mainPlayer_->idle(0);
    }
}

// Null before initMenu has built the pad, and for a tag that no button has.
ax::Node* GameManager::getMoveButton(int tag) const {
    return moveButtonsPad_ ? moveButtonsPad_->getChildByTag(tag) : nullptr;
}

void GameManager::setMoveBtnsVisable(bool visible) {
    if (moveButtonsPad_) {
        moveButtonsPad_->setVisible(visible);
    }
}

// Besides revealing the circle, this places it again from the combatant's present position, facing
// and tilt, so checkAttackTouch calls it after each turn of the body.
void GameManager::showAttackHint() {
    if (!mainPlayer_ || !attackRangeCircle_) {
        return;
    }
    attackRangeCircle_->setVisible(true);
    float tilt = mainPlayer_->getPlayerMoveDegree();
    auto minR = static_cast<float>(minAttackRotation_);
    auto maxR = static_cast<float>(maxAttackRotation_);
    // The arc sweeps clockwise from twelve o'clock: it covers exactly the elevations a shot may
    // leave at, the weapon's limits turned with the body's tilt, so a pull along any direction
    // inside it shoots that way.
    attackRangeArc_->setPercentage((maxR - minR) / 360 * 100);
    if (mainPlayer_->getDirection() == GameDirection::Left) {
        // With limits 10 and 70 and no tilt, facing left sweeps from 280 to 340, that is from 10
        // to 70 degrees above the left horizontal. Facing right must start at the upper limit
        // because the sweep is still clockwise: from 20 to 80, with 80 being 10 degrees above the
        // right horizontal.
        attackRangeArc_->setRotation(270 + minR + tilt);
        attackRangeCircle_->setPosition(mainPlayer_->getPosition() + ax::Vec2(15, -20));
    } else {
        attackRangeArc_->setRotation(90 - maxR + tilt);
        attackRangeCircle_->setPosition(mainPlayer_->getPosition() + ax::Vec2(-25, -20));
    }
    mainPlayer_->showXiaDaZhiLingTiShi(true);
}

// Leaves the hint box alone; the touch handlers hide that when the aiming finger lifts.
void GameManager::clearAttackHint() {
    if (attackRangeCircle_) {
        attackRangeCircle_->setVisible(false);
    }
    clearBombLines();
    if (mainPlayer_) {
        mainPlayer_->showXiaDaZhiLingTiShi(false);
    }
}

void GameManager::showAttackRedLine(bool on) {
    if (!angleLimitLines_) {
        return;
    }
    angleLimitLines_->setVisible(on);
    if (on && mainPlayer_) {
        // Turning the pair by -130 brings the lines from the lower left to the lower right, the
        // side the finger pulls to for a shot to the left.
        angleLimitLines_->setRotation(mainPlayer_->getDirection() == GameDirection::Right ? 0
                                                                                          : -130);
    }
}

void GameManager::clearBombLines() {
    if (bombLinesNode_) {
        bombLinesNode_->setVisible(false);
    }
}

// When a check fails or the predicted flight is empty, the dots stay as they were; removing them
// is left to clearBombLines.
void GameManager::showFireBombLines(const ax::Vec2& start, const ax::Vec2& velocity) {
    if (!mainPlayer_ || !mainPlayer_->getIsEnableAim() || !mainPlayer_->getModeBullet()) {
        return;
    }
    // The dots show the flight the release will launch: with the launch nudge, and ending where
    // the shot first meets the ground or a combatant it would hit.
    FlightObstacles obstacles = flightObstacles();
    std::vector<ax::Vec2> points =
        predictFlight(mainPlayer_->getModeBullet(), start, ShotRules::nudge(velocity), &obstacles);
    if (!points.empty()) {
        drawPoints(points);
    }
}

// A snapshot for immediate use: transforms and body positions are taken now, while the ground is
// looked up in the maps' images at each query through plain pointers. The result must not outlive
// the maps or be kept across their movement.
FlightObstacles GameManager::flightObstacles() const {
    struct Picture {
        GameImage* image;
        float height;
        ax::AffineTransform fromLayer;
    };
    std::vector<Picture> pictures;
    ax::AffineTransform layerToWorld = mapLayer_->getNodeToWorldTransform();
    for (GameMap* map : allMaps_) {
        if (GameImage* image = map->getImage()) {
            pictures.push_back(
                {image, static_cast<float>(image->getHeight()),
                 ax::AffineTransform::concat(layerToWorld, map->getWorldToNodeTransform())});
        }
    }
    // The list is captured by value because the returned obstacles outlive this function's locals.
    FlightObstacles obstacles([pictures](const ax::Vec2& point) {
        for (const Picture& p : pictures) {
            ax::Vec2 q = p.fromLayer.apply(point);
            // Image rows count from the top while node coordinates count from the bottom: y 30 in
            // a picture 200 high is looked up at row 170. One map that is not clear there is
            // enough for a hit.
            if (!p.image->getIsClearAtPoint({q.x, p.height - q.y})) {
                return true;
            }
        }
        return false;
    });
    // The projectile passes through its own side, and the flying skill's through everyone.
    if (!mainPlayer_ || mainPlayer_->getIsActiveSkill(ZhuQingTing)) {
        return obstacles;
    }
    for (GamePlayer* player : allPlayers_) {
        ax::PhysicsBody* body = player->getPhysicsBody();
        // Skips the shooter's own side, the dead, and those without an enabled body. One whose
        // parent is not the map layer is skipped as well, since the position added below is taken
        // as map-layer space.
        if (player->getGameObjType() == mainPlayer_->getGameObjType() || !body ||
            !body->isEnabled() || player->getPlayerStatus() == PlayerStatus::Dead ||
            player->getParent() != mapLayer_) {
            continue;
        }
        // The battle's bodies are where the map layer has them.
        obstacles.addBody(body->getPosition(),
                          GamePlayer::kBodyRadius * std::fabs(player->getScaleX()));
    }
    return obstacles;
}

// Reuses the dots of earlier previews and creates only those lacking. After a flight of 40 points,
// one of 30 moves the first 30 dots and hides the other 10.
void GameManager::drawPoints(const std::vector<ax::Vec2>& points) {
    bombLinesNode_->setVisible(true);
    const auto& dots = bombLinesNode_->getChildren();
    for (size_t i = 0; i < points.size(); ++i) {
        ax::Node* dot = nullptr;
        if (i < dots.size()) {
            dot = dots.at(i);
        } else {
            dot = frameSprite("tubiao_tongyongdian.png");
            dot->setScale(2);
            bombLinesNode_->addChild(dot);
        }
        dot->setPosition(points[i]);
        dot->setVisible(true);
    }
    // A flight that ends sooner than the last one leaves its dots unused: shown, they would
    // carry it on through whatever stopped it.
    for (size_t i = points.size(); i < dots.size(); ++i) {
        dots.at(i)->setVisible(false);
    }
}

// An elevation of 44.6 with a power share of 0.5 reads as 45 degrees and 50%. Both labels must get
// the same text, as one is the other's shadow.
void GameManager::showAimReading(const SlingshotAim* aim) {
    if (!aimReadingLabel_ || !aimReadingShadow_) {
        return;
    }
    aimReadingLabel_->setVisible(aim != nullptr);
    aimReadingShadow_->setVisible(aim != nullptr);
    if (aim) {
        int degrees = static_cast<int>(std::lround(aim->launchElevation()));
        int percent = static_cast<int>(std::lround(aim->powerShare() * 100));
        std::string text = std::to_string(degrees) + "\u00b0  " + std::to_string(percent) + "%";
        aimReadingLabel_->setString(text);
        aimReadingShadow_->setString(text);
    }
}

// A finger put down on the range circle takes the aim: the drag starts from there, the hint box
// shows where, and the shot velocities start from their resting values.
void GameManager::beginAim(ax::Touch* touch, const ax::Vec2& location) {
    aim_.begin(touch, location);
    // The touch is in world space and the box is a child of the map layer, so the point is
    // converted to keep the box under the finger at any pan or zoom.
    attackHintBox_->setPosition(mapLayer_->convertToNodeSpace(location));
    attackHintBox_->setVisible(true);
    mainPlayer_->startAttackAni();
    // Hides the previous aim's figures until a drag gives a new reading.
    showAimReading(nullptr);
    getEventDispatcher()->dispatchCustomEvent(GameBattleEvents::kTouchAttackBegin);
    onAimBegun();
}

bool GameManager::acceptsTouches() const {
    return mainPlayer_ != nullptr;
}

// Defers to acceptsTouches, so an override of that one also governs new touches unless this one is
// overridden too.
bool GameManager::acceptsTouchDown() const {
    return acceptsTouches();
}

void GameManager::onTouchesBegan(const std::vector<ax::Touch*>& touches, ax::Event* /*event*/) {
    if (!acceptsTouchDown()) {
        return;
    }
    for (ax::Touch* touch : touches) {
        ax::Vec2 location = touch->getLocation();
        // The circle lives in the map layer, so its centre is brought to world space to be
        // compared with the touch.
        ax::Vec2 circle =
            attackRangeCircle_->getParent()->convertToWorldSpace(attackRangeCircle_->getPosition());
        if (aim_.reaches(location, circle, mapLayer_->getScale()) && isEnablePlayerAttack()) {
            beginAim(touch, location);
        } else if (touches.size() <= 1 && !panTouches_.contains(touch)) {
            panTouches_.pushBack(touch);
        }
    }
}

void GameManager::onTouchesMoved(const std::vector<ax::Touch*>& touches, ax::Event* /*event*/) {
    if (!acceptsTouches()) {
        return;
    }
    for (ax::Touch* touch : touches) {
        if (aim_.isAimedBy(touch)) {
            // Shifts too small to matter are skipped, which spares a new trajectory prediction;
            // the gesture is told of a location only after it has been handled.
            if (isEnablePlayerAttack() && aim_.movedEnough(touch->getLocation())) {
                checkAttackTouch(touch);
                aim_.moved(touch->getLocation());
            }
            // Leaves the whole batch, so the touches listed after the aiming finger neither pan
            // nor pinch.
            return;
        }
        if (mayPan()) {
            handlePan(touch);
        }
        handlePinch(touch);
    }
}

void GameManager::onTouchesEnded(const std::vector<ax::Touch*>& touches) {
    if (!acceptsTouches()) {
        // A touch that outlived the controls is forgotten without effect, so that a held aim
        // or pan does not block the next turn's touches.
        for (ax::Touch* touch : touches) {
            if (aim_.isAimedBy(touch)) {
                aim_.forget();
                if (attackHintBox_) {
                    attackHintBox_->setVisible(false);
                }
            }
            panTouches_.eraseObject(touch);
        }
        return;
    }
    for (ax::Touch* touch : touches) {
        touchEnd(touch);
    }
}

void GameManager::checkAttackTouch(ax::Touch* touch) {
    if (!mainPlayer_ || mainPlayer_->getPlayerStatus() != PlayerStatus::Aiming) {
        return;
    }
    // ZhuQingTing rules out the split even while SanShe is active.
    bool split =
        !mainPlayer_->getIsActiveSkill(ZhuQingTing) && mainPlayer_->getIsActiveSkill(SanShe);
    AimGesture::Reading reading =
        aim_.aim(touch->getLocation(), static_cast<int>(mainPlayer_->getPlayerMoveDegree()),
                 mainPlayer_->getMinAttackRotation(), mainPlayer_->getMaxAttackRotation(), split);
    // Cleared takes the preview away, while the other steps short of Aimed leave the last one
    // standing.
    if (reading.step == AimGesture::Step::Cleared) {
        clearBombLines();
        showAimReading(nullptr);
        return;
    }
    if (reading.step != AimGesture::Step::Aimed) {
        return;
    }
    const SlingshotAim& aim = reading.aim;
    // The order matters: the circle and the limit lines read the facing set here, and the fire
    // point is asked for last, once the body has turned and taken the angle.
    mainPlayer_->turnToDirection(aim.facingRight ? GameDirection::Right : GameDirection::Left);
    showAttackHint();
    mainPlayer_->aimToAngle(aim.elevation);
    // The lines warn within 2 degrees of either limit: with an upper limit of 70, an aim at 68.5
    // shows them and one at 67 does not.
    showAttackRedLine(std::fabs(aim.elevation - mainPlayer_->getMinAttackRotation()) <= 2 ||
                      std::fabs(aim.elevation - mainPlayer_->getMaxAttackRotation()) <= 2);
    showAimReading(&aim);
    showFireBombLines(mainPlayer_->getFirePoint(), aim_.shots().main);
}

void GameManager::touchEnd(ax::Touch* touch) {
    if (!mainPlayer_) {
        return;
    }
    if (aim_.isAimedBy(touch)) {
        // If the right to attack was lost during the drag, the aim is dropped with no shot counted
        // and no end event sent.
        if (!isEnablePlayerAttack()) {
            aim_.forget();
            return;
        }
        if (aim_.release()) {
            ++attackTiems_;
            // With this set, the release starts the cut-in instead of firing at once.
            if (mainPlayer_->getEnableDaZhao()) {
                showDaZhaoAni(mainPlayer_, true);
            } else {
                fireMainPlayerBombs();
            }
        }
        // Reached whether or not the release fired, so a drag that shoots nothing also clears the
        // displays and sends the end event.
        attackHintBox_->setVisible(false);
        clearBombLines();
        getEventDispatcher()->dispatchCustomEvent(GameBattleEvents::kTouchAttackEnd);
        return;
    }
    panTouches_.eraseObject(touch);
}
