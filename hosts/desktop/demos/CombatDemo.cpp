// arcshot --demo combat: every role and the wolf on the generated battlefield. They drop onto the
// ground, walk a little, raise their weapons and sweep the aim from 0 to 85 degrees, then take
// turns firing the projectile of every weapon (and the wolf's) into the ground: blasts, craters
// and the ground rebuilt around them.
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "base/Log.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameMapOwner.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"

namespace {

using namespace ax;

constexpr const char* kTerrain = "ingame/map_slc_u_001.png";
constexpr const char* kBackdrop = "ingame/map_slc_d_001.jpg";
// Times in seconds since the layer's first update. Shots start at 4.0 and come 0.5 apart, so the
// eleventh and last is due at 9.0.
constexpr float kWalkStart = 1.0f;
constexpr float kWalkEnd = 2.2f;
constexpr float kRaise = 2.6f;
constexpr float kFireStart = 4.0f;
constexpr float kFireInterval = 0.5f;
constexpr float kSweepSeconds = 2.0f;
// Numbers 0 to 9 are cast straight to bullet and weapon types in fireNext; number 10 stands for
// the wolf's shot.
constexpr int kWeapons = 10;

// Stands in for the battle: the map layer, the lists and the crater and blast plumbing.
class CombatDemoLayer : public Layer, public CombatBattle, public GameMapOwner {
public:
    static CombatDemoLayer* create() { return createAutoreleased<CombatDemoLayer>(); }

    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        loadArt();
        GameMap* map = GameMap::create(kTerrain);
        if (!map) {
            return false;
        }
        map->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        map->setOwner(this);
        addChild(map, 1);
        map->scheduleUpdate();
        maps_.pushBack(map);
        // Monster must stay last: fireNext leaves the last entry out of the turns and takes it
        // with back() for the final shot.
        const PlayerType roles[] = {Role0, Role1, Role2, Role3, Role5, Role6, Monster};
        float x = 180;
        for (PlayerType type : roles) {
            // The x positions run 180, 440, 700, 960, 1220, 1480, 1740. The first four face right,
            // as 960 is not above 960, and the last three face left, so both groups look towards
            // the middle.
            bool left = x > 960;
            GamePlayer* p = GamePlayer::create(
                *this, type, left ? GameDirection::Left : GameDirection::Right, false,
                GameObjectType::PlayerSide, "role " + std::to_string(int(type)));
            p->setPosition(x, 1000);
            addChild(p, 4);
            players_.pushBack(p);
            objects_.pushBack(p);
            p->playNextAttackAni();
            x += 260;
        }
        scheduleUpdateWithPriority(10);
        return true;
    }

    // The players were created with this layer as their battle, so they are told to leave it
    // before the base class exits.
    void onExit() override {
        for (GamePlayer* p : players_) {
            p->leaveBattle();
        }
        Layer::onExit();
    }

    void update(float dt) override {
        time_ += dt;
        for (GamePlayer* p : Vector<GamePlayer*>(players_)) {
            if (p->getPlayerStatus() != PlayerStatus::Dead) {
                p->updatePlayerLogic(dt);
            }
        }
        // Runs over a copy of the list. A bullet that asks to be removed during checkUpdate only
        // lands in erase_, and it leaves the list and the scene after the loop, not in the middle
        // of its own update.
        for (GameBullet* b : Vector<GameBullet*>(bullets_)) {
            b->checkUpdate(dt);
        }
        for (GameBullet* b : erase_) {
            bullets_.eraseObject(b);
            b->removeFromParent();
        }
        erase_.clear();
        // Comes last, so a bullet fired in this frame gets its first checkUpdate in the next one.
        script();
    }

    // ---- CombatBattle ----
    GlobalParameter& getGlobal() override { return *GlobalParameter::getInstance(); }
    const Vector<GamePlayer*>& getPlayers() override { return players_; }
    const Vector<GameMap*>& getAllMaps() override { return maps_; }
    Node* getMapLayer() override { return this; }
    int getHuiHeNum() override { return 1; }
    bool getEnableSiDouMode() override { return false; }
    Vec2 getMapBottom() override { return convertToWorldSpace(Vec2::ZERO); }
    // A dead player stays in players_, which keeps the firing order in fireNext unchanged; update
    // merely stops running its logic.
    void playerDead(GamePlayer*) override {}
    void movePlayerTo(GamePlayer* p, const Vec2& world) override {
        p->delayShowToPos(convertToNodeSpace(world));
    }
    // The position is taken as a point in this layer and converted to world space, which is what
    // the maps are given.
    void beAttacked(const Vec2& position, float radius) override {
        for (GameMap* m : maps_) {
            m->attacked(convertToWorldSpace(position), radius);
        }
    }
    void shakeMap() override {}
    void removeEnabledGroundNode(GameObjectBase* o) override { objects_.eraseObject(o); }
    // Only notes the bullet; update does the actual removal.
    void removeBullet(GameBullet* b) override { erase_.push_back(b); }
    // The demo plays no computer turns, so no shot is ever handed to a solver.
    void requestSolvedShot(std::unique_ptr<BombForceToPosition>) override {}
    void addUsedSkills(Sprite*) override {}
    void clearUsedSkills() override {}
    // ---- GameMapOwner ----
    void addDanKeng(const Vec2&, float) override {}
    const Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return objects_; }

private:
    static void loadArt() {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
        auto* gp = GlobalParameter::getInstance();
        // Each name serves twice, as the stem of the skeleton and texture files and as the name
        // passed along with them.
        for (const char* name : {"jinengtexiao", "mubiao1"}) {
            gp->loadDragonArmatureData(std::string("teXiao/") + name + "_ske.json", name);
            gp->loadDragonTexture(std::string("teXiao/") + name + "_tex.json", name);
        }
    }

    // Each flag lets its step run once, in the first frame at or past its time. The steps are
    // checked in order, so a single long frame can start the walk, stop it and raise the weapons
    // in one call.
    void script() {
        if (!walked_ && time_ >= kWalkStart) {
            walked_ = true;
            for (GamePlayer* p : players_) {
                // Everyone walks opposite to the way they face.
                p->move(p->getDirection() == GameDirection::Left ? GameDirection::Right
                                                                 : GameDirection::Left);
            }
        }
        if (!stopped_ && time_ >= kWalkEnd) {
            stopped_ = true;
            for (GamePlayer* p : players_) {
                p->idle();
            }
        }
        if (!raised_ && time_ >= kRaise) {
            raised_ = true;
            for (GamePlayer* p : players_) {
                p->startAttackAni();
            }
        }
        if (raised_) {
            sweepAim();
        }
        // At most one shot leaves per frame; after a long frame the overdue ones follow one frame
        // at a time. The test is <= because the wolf's shot comes on top of the ten weapons.
        if (time_ >= kFireStart + float(shots_) * kFireInterval && shots_ <= kWeapons) {
            fireNext();
        }
    }

    // Every aim bends back and forth between 0 and 85 degrees.
    void sweepAim() {
        // One phase unit is a sweep in one direction, and t is the phase modulo 2. At 5.6 s the
        // phase is 1.5, so the angle is 2 - 1.5 = 0.5 of the maximum, on the way down. The cut to
        // int works as a floor because this is never called before kRaise.
        float phase = (time_ - kRaise) / kSweepSeconds;
        float t = phase - 2 * float(int(phase / 2));
        float angle = (t < 1 ? t : 2 - t) * GamePlayer::kMaxAimAngle;
        for (GamePlayer* p : players_) {
            p->aimToAngle(angle);
        }
    }

    // Weapon n from the n-th combatant in turn, then the wolf's own projectile.
    void fireNext() {
        int n = shots_++;
        // Seven combatants less the wolf leave six to take turns: shot 6 goes back to the first
        // role and shot 7 to the second.
        GamePlayer* shooter = players_.at(static_cast<size_t>(n) % (players_.size() - 1));
        BulletType type = static_cast<BulletType>(n);
        if (n == kWeapons) {
            shooter = players_.back();
            type = BulletType::Lang;
        }
        GameWeapon* weapon = GlobalParameter::getInstance()->getWeapon(
            static_cast<WeaponType>(n == kWeapons ? int(MonsterWeapon) : n));
        // A weapon that isn't found falls back to a blast radius of 40.
        GameBullet* b = GameBullet::create(this, type, weapon ? weapon->getRadious() : 40);
        b->setOwner(shooter);
        // The fire point is converted into this layer's space because the bullet becomes a child
        // of the layer.
        Vec2 from = convertToNodeSpace(shooter->getFirePoint());
        float dir = shooter->getDirection() == GameDirection::Left ? -1 : 1;
        addChild(b, 3);
        b->setPosition(from);
        b->setStartPosition(from);
        b->playBulletStartAni();
        // The vector is fixed and only mirrored by the shooter's direction, so the sweeping aim
        // has no effect on the shot.
        b->delayFire(Vec2(dir * 260, 420), 0);
        shooter->playShootAni();
        shooter->fireEndWaitAni(0);
        // bullets_ gets the bullet its checkUpdate calls, and objects_ puts it among the objects
        // the maps can ask for.
        bullets_.pushBack(b);
        objects_.pushBack(b);
        log("combat demo: %s fires projectile %d", shooter->getName().c_str(), int(type));
    }

    Vector<GamePlayer*> players_;
    Vector<GameBullet*> bullets_;
    // Players and bullets together, handed to the maps through getEnabledGroundNodesArr.
    Vector<GameObjectBase*> objects_;
    Vector<GameMap*> maps_;
    std::vector<GameBullet*> erase_;
    float time_ = 0;
    bool walked_ = false;
    bool stopped_ = false;
    bool raised_ = false;
    // Both the number of the next shot and the base for its due time.
    int shots_ = 0;
};

arcshot_host::DemoRegistry::Entry reg("combat", [](const std::vector<std::string>&) -> Scene* {
    // The scene must be made with physics, since the gravity and substeps are set on its world
    // right away.
    Scene* scene = Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity({0, -800});
    scene->getPhysicsWorld()->setSubsteps(3);
    // The backdrop is optional: if the picture can't be loaded, the demo runs without it, whereas
    // a failed layer gives no scene at all.
    if (Sprite* backdrop = Sprite::create(kBackdrop)) {
        backdrop->setPosition(960, 540);
        scene->addChild(backdrop, -1);
    }
    CombatDemoLayer* layer = CombatDemoLayer::create();
    if (!layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
});

}  // namespace
