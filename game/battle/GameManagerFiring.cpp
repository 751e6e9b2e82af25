// Turning an aimed or solved shot into projectiles in flight, and the big-move cut-in.
#include <cmath>

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"
#include "game/battle/ShotRules.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/display/GameCommonUtils.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

// Also the wait before the shots: daZhaoAniEnd fires them when this time is up.
constexpr float kCutInSeconds = 2.0f;
constexpr uint8_t kCutInMaskOpacity = 180;
// About what the cut-in's mask leaves of the battlefield under it. The HUD and the turn
// manager's overlays draw above the mask, so they are shaded by hand to match, and the cut-in
// reads as one darkened screen with the big move bright in it.
const ax::Color3B kCutInShade(128, 128, 128);

// Either skill selects the same rule and having both changes nothing more, since they are joined
// into one flag.
int shotDamage(GamePlayer* shooter) {
    return ShotRules::shotDamage(shooter->getTotalDamage(), shooter->getIsActiveSkill(SanShe) ||
                                                                shooter->getIsActiveSkill(ZengShe));
}

// A looping skeletal display, or null while the art is missing.
ax::Node* loopingDisplay(GlobalParameter& global, const std::string& armature,
                         const std::string& skeleton, const std::string& animation) {
    ax::Node* node = global.buildDragonArmatureDisplay(armature, skeleton, "");
    if (auto* display = dynamic_cast<ax::ArmatureDisplay*>(node)) {
        // A play count of 0 repeats the animation without end. A node of another type is returned
        // as it is, with nothing played.
        display->getAnimation()->play(animation, 0);
    }
    return node;
}

}  // namespace

// Fires one bomb for each velocity of the volley. The fire point is read once, before the first
// shot, so they all start from the same place even though fireBomb starts the shooting animation.
void GameManager::fireMainPlayerBombs() {
    if (!mainPlayer_) {
        return;
    }
    ax::Vec2 point = mainPlayer_->getFirePoint();
    for (const ax::Vec2& velocity :
         ShotRules::humanVolley(aim_.shots(), mainPlayer_->getIsActiveSkill(SanShe),
                                mainPlayer_->getIsActiveSkill(ZhuQingTing))) {
        fireBomb(point, velocity);
    }
}

// Puts a bullet in play in three places: the map layer, bullets_ and enabledGroundNodesArr_. The
// bullet must have no parent when it arrives, because addChild does not take a node that already
// has one.
void GameManager::launchBullet(GameBullet* bullet, const ax::Vec2& point) {
    mapLayer_->addChild(bullet, GameBattleZ::kBullets);
    bullet->setPosition(point);
    bullet->setStartPosition(point);
    bullets_.pushBack(bullet);
    enabledGroundNodesArr_.pushBack(bullet);
}

// The human's shot: it makes the bullet from the main player's weapon or skill, launches it,
// points the camera at it and reports the attack as over. In a volley this runs once per bullet,
// so each shot takes the camera from the one before.
void GameManager::fireBomb(const ax::Vec2& point, const ax::Vec2& velocity) {
    GamePlayer* main = mainPlayer_;
    if (!main) {
        return;
    }
    MySoundManager::playSoundEffect("sound/gongji.ogg", false);
    ax::Vec2 v = ShotRules::nudge(velocity);
    main->playShootAni();
    if (!main->getIsActiveSkill(ZhuQingTing)) {
        // Without a weapon the bullet type falls back to 0.
        int type = main->getWeapon() ? main->getWeapon()->getFireBulletType() : 0;
        GameBullet* bullet = main->getFireBullet(type);
        launchBullet(bullet, point);
        bullet->playBulletStartAni();
        bullet->delayFire(v, 0);
        main->fireEndWaitAni(bullet->getDelayFireTime());
        cameraTarget_ = bullet;
        camera_.setFollowing(true);
        bullet->setDamage(shotDamage(main));
        // The extra shots take the already nudged velocity, so they follow the first bullet's
        // path. They belong to this branch only; the overload for a ready bullet likewise leaves
        // out ZhuQingTing.
        if (main->getIsActiveSkill(ZengShe)) {
            fireExtraShots(main, static_cast<BulletType>(type), point, v);
        }
    } else {
        GameBullet* bullet = main->getFireBullet(BulletType::ZhuQingTing);
        launchBullet(bullet, point);
        bullet->playBulletStartAni();
        bullet->setDelayFireTime(0);
        // This projectile skips delayFire: its velocity goes straight onto the body, and the
        // camera starts to follow only after kFlyFollowDelay.
        if (auto* body = bullet->getPhysicsBody()) {
            body->setVelocity(v);
        }
        main->fireEndWaitAni(bullet->getDelayFireTime());
        cameraTarget_ = bullet;
        camera_.setFollowing(true);
        camera_.setFollowDelay(ShotRules::kFlyFollowDelay);
    }
    mainPlayerAttackOver(true);
}

// Fires a bullet that was made beforehand, as fireWaitAutoBombs does for the computer's shots. The
// bullet brings its own owner, type and delay, and the camera zooms to the computer scale as well
// as following it.
void GameManager::fireBomb(GameBullet* bullet, const ax::Vec2& point, const ax::Vec2& velocity) {
    GamePlayer* owner = bullet->getOwner();
    ax::Vec2 v = ShotRules::nudge(velocity);
    if (owner) {
        owner->playShootAni();
    }
    // Leaving the old parent drops that parent's reference, so the bullet is held until
    // launchBullet has added it to the map layer and the lists.
    bullet->retain();
    if (bullet->getParent()) {
        // Passing false keeps the bullet's running actions and schedules, which a cleanup would
        // stop.
        bullet->removeFromParentAndCleanup(false);
    }
    launchBullet(bullet, point);
    bullet->release();
    bullet->delayFire(v, bullet->getDelayFireTime());
    bullet->playBulletStartAni();
    cameraTarget_ = bullet;
    camera_.zoomTo(BattleCamera::kComputerScale);
    camera_.setFollowing(true);
    // Without an owner the bullet still flies and is followed, but there is nobody to take damage
    // figures from, to animate or to fire extra shots.
    if (!owner) {
        return;
    }
    owner->fireEndWaitAni(0);
    bullet->setDamage(shotDamage(owner));
    if (owner->getIsActiveSkill(ZengShe) && bullet->getBulletType() != BulletType::ZhuQingTing) {
        fireExtraShots(owner, bullet->getBulletType(), point, v);
    }
}

// The extra-shot skill, for the human and the computer alike: two more projectiles of the same
// kind leave along the same path one and two seconds later, each at the reduced damage. They
// play their launch animation when they actually leave (GameBullet::fire), not while they wait
// hidden at the muzzle.
void GameManager::fireExtraShots(GamePlayer* shooter, BulletType type, const ax::Vec2& point,
                                 const ax::Vec2& velocity) {
    for (float delay : ShotRules::kExtraShotDelays) {
        GameBullet* extra = shooter->getFireBullet(type);
        launchBullet(extra, point);
        extra->setOwner(shooter);
        extra->setDelayFireTime(delay);
        extra->delayFire(velocity, delay);
        shooter->fireEndWaitAni(delay);
        // The reduction starts from the shooter's full damage, not from what shotDamage returned,
        // so it is not applied twice.
        extra->setDamage(ShotRules::reducedDamage(shooter->getTotalDamage()));
    }
}

// Tints the children at or above the UI layer's order, then the scene's HUD. uiLayer_ is left out
// because it holds the cut-in itself. showDaZhaoAni calls this with the dark shade and again with
// white to end it.
void GameManager::shadeOverCutIn(const ax::Color3B& shade) {
    for (ax::Node* child : getChildren()) {
        if (child != uiLayer_ && child->getLocalZOrder() >= GameBattleZ::kUiLayer) {
            GameCommonUtils::shadeTree(child, shade);
        }
    }
    if (scene_) {
        scene_->shadeHud(shade);
    }
}

// Shows the big-move cut-in and, when it ends, fires the shots through daZhaoAniEnd. For a null
// player or a Monster it returns before touching any state, so no shots follow from this call and
// the caller has to see to them.
void GameManager::showDaZhaoAni(GamePlayer* player, bool isMain) {
    if (!player || player->getPlayerType() == Monster) {
        return;
    }
    // Kept for daZhaoAniEnd, which chooses by it between the human's volley and the waiting
    // computer bombs.
    isDaZhaoMainPlayer_ = isMain;
    MySoundManager::playSoundEffect("sound/dazhaogongji.ogg", false);
    isWaitTouchAttack_ = false;
    isAttacking_ = true;
    if (!global_.getIsLeaderScene() && isMain) {
        if (scene_) {
            scene_->setSkillMenuEnable(false);
        }
    }
    isShowingDaZhao_ = true;

    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    // The art goes on the half of the screen where the player stands, 400 in from that edge. On a
    // screen from 0 to 1280, a player at 900 puts it at 880 and one at 300 puts it at 400; a
    // player exactly in the middle counts as left.
    ax::Vec2 anchor = player->getPlayerAtWorldPositon().x > visible.getMidX()
                          ? ax::Vec2(visible.getMaxX() - 400, visible.getMidY())
                          : ax::Vec2(visible.getMinX() + 400, visible.getMidY());
    auto* mask = ax::Sprite::create("gameUI/bisha_zhezhao.png");
    ax::Size size = mask->getContentSize();
    // An image without a size would mean dividing by zero. Width and height are scaled separately,
    // so the mask fills the screen whatever its own proportions.
    if (size.width > 0 && size.height > 0) {
        mask->setScale(visible.size.width / size.width, visible.size.height / size.height);
    }
    mask->setPosition(visible.getMidX(), visible.getMidY());
    mask->setOpacity(kCutInMaskOpacity);
    uiLayer_->addChild(mask);
    shadeOverCutIn(kCutInShade);
    if (ax::Node* flash = loopingDisplay(global_, "MovieClip", "bisha", "bisha")) {
        flash->setPosition(anchor);
        flash->setScale(2);
        uiLayer_->addChild(flash);
    }
    ax::Node* portrait = nullptr;
    PlayerType type = player->getPlayerType();
    // These two types get a newly built display; the others borrow the one their GameRole hands
    // out.
    if (type == 5 || type == 6) {
        int index = GameCommonUtils::getPlayerArmatureIndex(type);
        portrait = loopingDisplay(global_, "juese" + std::to_string(index),
                                  GameCommonUtils::getPlayerBonesName(type),
                                  std::to_string(index) + "_stand");
    } else if (GameRole* role = global_.getRole(type)) {
        portrait = role->getRoleArmatureDisplayPaiHang();
        // The role's display may still hang under another node, and addChild needs it free.
        // Leaving without cleanup keeps its animation going.
        if (portrait && portrait->getParent()) {
            portrait->removeFromParentAndCleanup(false);
        }
    }
    if (portrait) {
        portrait->setPosition(anchor - ax::Vec2(0, 350));
        portrait->setScale(1.7f);
        uiLayer_->addChild(portrait);
    }
    if (ax::Node* lightning = loopingDisplay(global_, "MovieClip", "bishashandian", "leiguang")) {
        lightning->setPosition(anchor);
        lightning->setScale(4);
        uiLayer_->addChild(lightning);
    }
    // The sequence runs on uiLayer_ itself, so removing the layer's children does not stop it. The
    // art is cleared and the tint lifted before daZhaoAniEnd, so the shots start on a normal
    // screen.
    uiLayer_->runAction(
        ax::Sequence::create({ax::DelayTime::create(kCutInSeconds), ax::CallFunc::create([this] {
                                  uiLayer_->removeAllChildren();
                                  shadeOverCutIn(ax::Color3B::WHITE);
                                  daZhaoAniEnd();
                              })}));
}

void GameManager::daZhaoAniEnd() {
    // Cleared before firing, so code reached from the shots already sees the cut-in as finished.
    isShowingDaZhao_ = false;
    if (isDaZhaoMainPlayer_) {
        fireMainPlayerBombs();
    } else {
        fireWaitAutoBombs();
    }
}

// Works on copies and empties the member lists first, so bombs queued while these are being fired
// are neither lost nor fired in this pass. The copied vector also keeps its bullets alive
// throughout.
void GameManager::fireWaitAutoBombs() {
    ax::Vector<GameBullet*> waiting = waitAutoBombs_;
    std::vector<ax::Vec2> forces = waitAutoBombForces_;
    waitAutoBombs_.clear();
    waitAutoBombForces_.clear();
    // Bullets and forces pair up by index and the shorter list decides: three bullets with two
    // forces fire two, and the third is dropped.
    for (size_t i = 0; i < waiting.size() && i < forces.size(); ++i) {
        GameBullet* bullet = waiting.at(i);
        fireBomb(bullet, bullet->getPosition(), forces[i]);
        if (GamePlayer* owner = bullet->getOwner()) {
            // fireBomb has already called this with 0; this call passes the bullet's own delay.
            owner->fireEndWaitAni(bullet->getDelayFireTime());
        }
    }
}
