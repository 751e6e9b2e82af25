/*
 * Shows the screen before a battle while it prepares the level, and hands over to the battle scene
 * when all is ready. Initialisation picks the level data, or draws a random free-for-all map with
 * four rivals, and starts a repeating tick; the textures are requested once the entry transition
 * has finished. The ticks build the terrain into the global map cache, first the ground and then
 * the platforms, check that the combatants have ground below them and fill the bar. A level found
 * unfit at any of these steps takes the refusal path instead: loading stops and a notice leads
 * back.
 */
#include "game/shell/LoadingGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "base/Log.h"
#include "base/Random.h"
#include "game/battle/BattleExit.h"
#include "game/battle/GameScene.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/MapTerrains.h"
#include "game/data/MySoundManager.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "game/display/WarnningLayer.h"
#include "game/platform/GameHelperBridge.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/Animation.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"

namespace {

// Holds an empty route until setDefaultBackRoute fills it. A refused level that has no route of
// its own either then ends the director.
LoadingGame::BackRoute& defaultBackRoute() {
    static LoadingGame::BackRoute route;
    return route;
}

constexpr const char* kFont = "fonts/gameFont.fnt";
constexpr const char* kRefusalText = "guanKaSunHuaiTiShi";
// Above everything the screen shows.
constexpr int kRefusalZ = 100;
constexpr float kTick = 0.1f;
// At a tick of 0.1 s the bar gains about 2 points per tick and needs about 5 s to fill. The battle
// waits for a full bar, so this rate sets the shortest time the screen stays up.
constexpr float kPercentPerSecond = 20;
const ax::Color3B kRivalColour(253, 49, 60);
const ax::Color3B kPlayerLuanDouColour(0, 0, 255);
const ax::Color3B kYellow(255, 255, 0);
const ax::Color3B kRed(255, 0, 0);

ax::Node* playLooping(ax::Node* display, const std::string& animation, float timeScale) {
    // The cast yields null for a null display as well as for a node of another kind, so both pass
    // through and are returned as they came.
    if (auto* armature = dynamic_cast<ax::ArmatureDisplay*>(display)) {
        ax::WorldClock::getInstance()->add(armature->getArmature());
        if (ax::Animation* anim = armature->getAnimation()) {
            // A play count of 0 repeats the animation without end.
            anim->play(animation, 0);
            anim->setTimeScale(timeScale);
        }
    }
    return display;
}

// The pop-up family's frame holds a few words; this message needs two lines of room above the
// OK button.
void fitRefusalNotice(WarnningLayer* notice) {
    // With this size the label gets a 640 by 210 area placed at (400, 357), and the button sits at
    // (400, 105). Changing the size moves them along, because both are computed from it.
    const ax::Size size(800, 420);
    if (ax::Scale9Sprite* frame = notice->getFrame()) {
        frame->setPreferredSize(size);
    }
    if (ax::Label* label = notice->getTextLabel()) {
        label->setDimensions(size.width * 0.8f, size.height * 0.5f);
        label->setPosition(ax::Vec2(size.width / 2, size.height * 0.85f));
    }
    if (ax::ui::Button* ok = notice->getOkButton()) {
        ok->setPosition(ax::Vec2(size.width / 2, size.height / 4));
    }
}

}  // namespace

ax::Scene* LoadingGame::createScene(GlobalParameter& global, BackRoute back, BattleRoute battle) {
    // Every way into a battle passes here, so the battle's way back is in place before it ends.
    BattleExit::setLoadingSceneFactory(
        [](GlobalParameter& next) { return LoadingGame::createScene(next); });
    ax::Scene* scene = ax::Scene::create();
    if (!scene) {
        return nullptr;
    }
    // The layer's init has already run when the two routes are stored. That is enough, because
    // even a refusal during init only puts up the notice: back_ is read when OK is pressed and
    // battle_ when loadGame runs.
    if (LoadingGame* layer = LoadingGame::create(global)) {
        layer->back_ = std::move(back);
        layer->battle_ = std::move(battle);
        scene->addChild(layer);
    }
    return scene;
}

LoadingGame* LoadingGame::create(GlobalParameter& global) {
    auto* layer = new LoadingGame(global);
    // A layer whose init fails was never handed to the autorelease pool, so it is deleted directly
    // here.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void LoadingGame::setDefaultBackRoute(BackRoute back) {
    defaultBackRoute() = std::move(back);
}

bool LoadingGame::isLuanDou() const {
    return global_.getSelectedGameMode() == luanDou;
}

bool LoadingGame::init() {
    if (!ax::Layer::init()) {
        return false;
    }
    GlobalParameter* gp = &global_;

    MySoundManager::stopBGMusic();
    ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
    // The teleport rings come from the battle's effect skeleton, which may not be loaded yet.
    gp->loadDragonArmatureData("teXiao/jinengtexiao_ske.json", "jinengtexiao");
    gp->loadDragonTexture("teXiao/jinengtexiao_tex.json", "jinengtexiao");

    // These lists are appended to below and later read by position. Leftovers from an earlier
    // battle would come first: an old map would be taken for the ground, and old names and types
    // would be shown for the new rivals.
    gp->clearMapsCache();
    gp->clearLuanDouNames();
    gp->clearLuanDouPlayerTypes();
    gp->clearLuanDouWeaponTypes();
    GameCommonUtils::removeLiBaoTextures();
    isLoaded_ = false;

    ScreenLayout::addBackground(this);
    // Five pictures are needed in both modes; the level's backdrop is added below as the sixth,
    // once the map type is known.
    textureNames_ = {"ingame/ingameUI.png", "teXiao/bisha_tex.png", "teXiao/bishashandian_tex.png",
                     "teXiao/mubiao1_tex.png", "player/moster_l_stand_001_tex.png"};
    progressBar_ = ScreenLayout::addLoadingBar(this, ScreenLayout::bottomCentre(ax::Vec2(0, 50)));

    std::string refusal;
    // The draws for a free-for-all go into the global state before the arrivals are built, because
    // createLuanDouPlayers reads the names, player types and weapon types back from there by rival
    // index.
    if (isLuanDou()) {
        int mapIndex = ax::Random::randomInt(1, LevelDatas::kLuanDouMapCount);
        refusal = LevelDatas::getInstance()->getLuanDouLevelProblem(mapIndex);
        luanDouLevelData_ = LevelDatas::getInstance()->getLuanDouLevelData(mapIndex);
        gp->setCacheLuanDouMapIndex(mapIndex);
        textureNames_.push_back(getMapBackName(luanDouLevelData_.mapType, true));
        for (const std::string& name :
             drawDistinctNames([gp] { return gp->getRandomUserName(); }, 4)) {
            gp->pushLuanDouName(name);
        }
        // Types and weapons are drawn independently for the four rivals, so two of them may look
        // alike; only the names are kept distinct.
        for (int i = 0; i < 4; ++i) {
            gp->pushLuanDouPlayerType(static_cast<PlayerType>(ax::Random::randomInt(0, 3)));
            gp->pushLuanDouWeaponType(static_cast<WeaponType>(ax::Random::randomInt(0, 9)));
        }
        // A refused map shows no arrivals: only the pop-up saying why.
        if (refusal.empty()) {
            initLuanDouLoadingBars();
        }
    } else {
        refusal = LevelDatas::getInstance()->getLevelProblem(gp->getSelectedLevel());
        // The level data must be in place before initGuanKaLoadingBar, whose information box
        // prints the level number and star values from it.
        levelData_ = LevelDatas::getInstance()->getLevelData(gp->getSelectedLevel());
        textureNames_.push_back(getMapBackName(levelData_.mapType, false));
        if (refusal.empty()) {
            initGuanKaLoadingBar();
        }
    }

    mapStep_ = 0;
    loadedCount_ = 0;
    elapsed_ = 0;
    if (!refusal.empty()) {
        // No tick is scheduled for a refused level. Init still reports success, because a false
        // result would make create delete the layer together with the notice that explains the
        // refusal.
        refuseLevel(refusal);
        return true;
    }
    // The key given here is the one refuseLevel uses to stop the ticks.
    schedule([this](float dt) { updateLoading(dt); }, kTick, "updateLoading");
    return true;
}

void LoadingGame::refuseLevel(const std::string& reason) {
    // The first reason wins: later refusals neither replace the stored text nor put a second
    // notice on top.
    if (isRefused_) {
        return;
    }
    // Set before anything else, so that the tick, the texture requests and loadGame all stop at
    // their checks even if no notice can be created below.
    isRefused_ = true;
    refusal_ = reason;
    ax::log("LoadingGame: the level is not started: %s", reason.c_str());
    unschedule("updateLoading");
    unschedule("loadGame");
    // Nothing half-built is left for a battle to pick up.
    global_.clearMapsCache();
    // The player reads the general localised message, while the exact reason goes to the log. The
    // raw reason is shown only when the localised text comes back empty.
    std::string text = LocalizedStrings::getStringByKey(kRefusalText);
    WarnningLayer* notice = WarnningLayer::create(text.empty() ? reason : text);
    if (!notice) {
        return;
    }
    notice->setName("levelRefusedNotice");
    fitRefusalNotice(notice);
    if (ax::ui::Button* ok = notice->getOkButton()) {
        ok->addTouchEventListener([this](ax::Ref*, ax::ui::Widget::TouchEventType type) {
            if (ButtonTouch::ended(type)) {
                leaveRefusedLevel();
            }
        });
    }
    addChild(notice, kRefusalZ);
    refusalNotice_ = notice;
}

void LoadingGame::leaveRefusedLevel() {
    MySoundManager::playSoundEffect(ButtonTouch::kClickSound, false);
    // The screen's own route goes before the default one. The chosen route is tested before the
    // call, since calling an empty function object would throw; with no route, or a route that
    // yields no scene, the director ends.
    const BackRoute& route = back_ ? back_ : defaultBackRoute();
    ax::Scene* back = route ? route(global_) : nullptr;
    if (back) {
        ax::Director::getInstance()->replaceScene(back);
    } else {
        ax::Director::getInstance()->end();
    }
}

LoadingGame::~LoadingGame() {
    *alive_ = false;
}

void LoadingGame::onEnterTransitionDidFinish() {
    ax::Layer::onEnterTransitionDidFinish();
    // A level refused during init needs no textures, as no battle will follow.
    if (isRefused_) {
        return;
    }
    // A picture may finish loading after this layer is gone. The callbacks hold their own share of
    // the flag, which therefore outlives the layer; the destructor sets it to false, and a late
    // callback then leaves the dangling layer pointer alone.
    std::shared_ptr<bool> alive = alive_;
    for (const std::string& name : textureNames_) {
        ax::TextureCache::getInstance()->addImageAsync(name, [this, alive](ax::Texture2D* tex) {
            if (*alive) {
                loadResourceCallback(tex);
            }
        });
    }
}

void LoadingGame::loadResourceCallback(ax::Texture2D*) {
    // The texture itself is not looked at: the count says how many requests have come back, not
    // how many pictures loaded.
    ++loadedCount_;
}

int LoadingGame::mapType() const {
    return isLuanDou() ? luanDouLevelData_.mapType : levelData_.mapType;
}

int LoadingGame::platformCount() const {
    // The map cache is meant to hold one map more than this number, as the ground comes before the
    // platforms.
    return static_cast<int>(isLuanDou() ? luanDouLevelData_.pingTaiPositions.size()
                                        : levelData_.pingTaiPositions.size());
}

// One tick builds at most one map, which spreads the work over several frames. With two platforms
// the first tick builds the ground, the second and third build a platform each, and the ground
// check follows on the third, when mapStep_ is 2. The step then becomes 3, which is above the
// platform count and marks the terrain as done. A level without platforms is checked on its first
// tick.
void LoadingGame::updateLoading(float dt) {
    if (isLoaded_) {
        return;
    }
    GameHelperBridge::getInstance()->pumpHostEvents();
    elapsed_ += dt;

    int platforms = platformCount();
    if (mapStep_ <= platforms) {
        buildNextMap();
        // The check runs once, on the step that built the last map; earlier, a combatant standing
        // over a platform still to come would be reported by mistake. After a refusal the cache is
        // empty and there is nothing to check.
        if (!isRefused_ && mapStep_ == platforms) {
            // Every map is built: each combatant must have ground under it to land on.
            if (std::string problem = groundProblem(); !problem.empty()) {
                refuseLevel(problem);
            }
        }
    }
    // Either the build or the check may have refused the level during this very tick, so the bar
    // and the hand-over are skipped.
    if (isRefused_) {
        return;
    }
    ++mapStep_;

    bool barFull = false;
    if (progressBar_) {
        // The cap keeps the last step from overshooting, so a full bar reads exactly 100 and the
        // comparison below holds.
        progressBar_->setPercentage(
            std::min(100.0f, progressBar_->getPercentage() + dt * kPercentPerSecond));
        barFull = progressBar_->getPercentage() >= 100;
    }

    // The terrain must be finished and the texture callbacks counted. A free-for-all also waits
    // for its arrival time, so that the rivals are not cut off while still appearing.
    bool ready = mapStep_ > platforms &&
                 loadedCount_ >= static_cast<int>(textureNames_.size()) - 1 &&
                 (!isLuanDou() || elapsed_ >= minWait_);
    // Ticks go on until loadGame runs. In a free-for-all that is a full second, or about ten
    // ticks, and without the flag each of them would schedule the hand-over again.
    if (ready && barFull && !loadScheduled_) {
        loadScheduled_ = true;
        scheduleOnce([this](float) { loadGame(); }, isLuanDou() ? 1.0f : 0.05f, "loadGame");
    }
}

void LoadingGame::buildNextMap() {
    // Map types without pictures of their own fall back to the first set, matching the battle's
    // default backdrop, so that a battle always has ground.
    int type = mapType();
    if (getMapFrontName(type).empty()) {
        type = 1;
    }
    // Step 0 must be the ground, because landsOnGround and the indexing of the platforms rely on
    // it being first in the cache. All later steps use the same platform picture, with a map
    // object of its own for each.
    std::string picture = mapStep_ == 0 ? getMapFrontName(type) : getMapPingTaiName(type);
    GameMap* map = GameMap::create(picture);
    // Without ground under them the combatants would fall out of the battle at once.
    if (mapStep_ == 0 && (!map || map->getGrounds().empty())) {
        refuseLevel("the terrain picture '" + picture + "' has no ground");
        return;
    }
    if (map) {
        global_.cacheMap(map);
    }
}

namespace {

// Whether a combatant dropped at `p` (map points, y up) lands on something: the ground picture
// somewhere below it in its column, or a platform reaching under it.
bool landsOnGround(const std::vector<GameMap*>& maps, const std::vector<ax::Vec2>& platforms,
                   const ax::Vec2& p) {
    // Without a ground map or its image no landing can be proved, so the answer is no and the
    // level gets refused.
    if (maps.empty()) {
        return false;
    }
    GameImage* ground = maps.front()->getImage();
    if (!ground) {
        return false;
    }
    // Image rows count downwards from the top while map points count upwards, hence the
    // subtraction below. In a picture 1080 high, a point at y 1000 is looked up in row 80.
    float height = static_cast<float>(ground->getHeight());
    // A point left or right of the picture has no column to search, so only a platform can hold
    // it.
    if (p.x >= 0 && p.x < static_cast<float>(ground->getWidth())) {
        // The search starts at the point, or at the picture's top edge when the point lies higher,
        // and goes down two units at a time until it meets a pixel that is not clear.
        for (float y = std::min(p.y, height); y >= 0; y -= 2) {
            if (!ground->getIsClearAtPoint({p.x, height - y})) {
                return true;
            }
        }
    }
    // Platform i belongs to map i + 1, since map 0 is the ground. The second condition keeps the
    // index inside the cache when fewer platform maps were built than the level lists.
    for (size_t i = 0; i < platforms.size() && i + 1 < maps.size(); ++i) {
        float halfWidth = maps[i + 1]->getContentSize().width / 2;
        // The platform's x is taken as its middle: one at x 500 with a width of 300 covers 350 to
        // 650. Its y must not be above the point, because a combatant only falls downwards.
        if (std::abs(p.x - platforms[i].x) <= halfWidth && platforms[i].y <= p.y) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Collects the places where combatants appear, each with a readable label, and returns a message
// for the first one without footing; an empty result means that all of them can land. It needs the
// complete map cache.
std::string LoadingGame::groundProblem() const {
    const std::vector<GameMap*>& maps = global_.getMapsCache();
    std::vector<std::pair<ax::Vec2, std::string>> standing;
    // Labels count from 1 although the indexes start at 0, so the first enemy of the second wave
    // is called "wave 2 enemy 1".
    auto number = [](const char* what, size_t i) { return what + std::to_string(i + 1); };
    const std::vector<ax::Vec2>& platforms =
        isLuanDou() ? luanDouLevelData_.pingTaiPositions : levelData_.pingTaiPositions;
    const std::vector<ax::Vec2>& born =
        isLuanDou() ? luanDouLevelData_.playerBornPonits : levelData_.playerBornPonits;
    for (size_t i = 0; i < born.size(); ++i) {
        standing.emplace_back(born[i], number("born point ", i));
    }
    // A free-for-all has no enemy lists of its own to check; only its born points are tested.
    if (!isLuanDou()) {
        for (size_t i = 0; i < levelData_.enemyDatas.size(); ++i) {
            const EnemyData& e = levelData_.enemyDatas[i];
            standing.emplace_back(ax::Vec2(e.posX, e.posY), number("enemy ", i));
        }
        // Later waves are tested now as well, because once the battle has begun it is too late to
        // refuse the level.
        for (size_t w = 0; w < levelData_.waitCreateEnemyDatas.size(); ++w) {
            const auto& wave = levelData_.waitCreateEnemyDatas[w].enemyDatas;
            for (size_t i = 0; i < wave.size(); ++i) {
                standing.emplace_back(ax::Vec2(wave[i].posX, wave[i].posY),
                                      number("wave ", w) + " " + number("enemy ", i));
            }
        }
    }
    for (const auto& [point, what] : standing) {
        if (!landsOnGround(maps, platforms, point)) {
            return what + " at (" + std::to_string(int(point.x)) + ", " +
                   std::to_string(int(point.y)) + ") has no ground below it";
        }
    }
    return {};
}

void LoadingGame::loadGame() {
    if (isLoaded_ || isRefused_) {
        return;
    }
    // Set before the scene is built, so that neither another tick nor a second call starts the
    // battle twice.
    isLoaded_ = true;
    // The route given to createScene replaces the normal battle scene when there is one.
    ax::Scene* next = battle_ ? battle_(global_) : GameScene::createScene(global_);
    if (next) {
        ax::Director::getInstance()->replaceScene(next);
    }
}

std::string LoadingGame::getMapFrontName(int type) {
    return MapTerrains::ground(type);
}

std::string LoadingGame::getMapPingTaiName(int type) {
    return MapTerrains::platform(type);
}

std::string LoadingGame::getMapBackName(int type, bool luanDou) {
    // The two modes disagree on the default: free-for-all falls back to the first set, the story
    // to the third.
    if (MapTerrains::has(type)) {
        return MapTerrains::backdrop(type);
    }
    return MapTerrains::backdrop(luanDou ? 1 : 3);
}

std::string LoadingGame::getWanJiaStringByIndex(int n) {
    std::string text = LocalizedStrings::getStringByKey("WanJia");
    // The marker is replaced as plain text, not by a formatting call, so a translation without it
    // is simply returned unchanged.
    LocalizedStrings::replaceAll(text, "%d", std::to_string(n));
    return text;
}

// Tries a limited number of draws for each place and then falls back to numbered names, comparing
// with the names already chosen in both cases. If the source only ever yields A and B and both
// have been taken, the third place starts at number 3 and the fourth at number 4.
std::vector<std::string> LoadingGame::drawDistinctNames(const std::function<std::string()>& draw,
                                                        int count) {
    std::vector<std::string> names;
    auto taken = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (int i = 0; i < count; ++i) {
        std::string name;
        bool found = false;
        for (int attempt = 0; attempt < kDrawsPerName && !found; ++attempt) {
            name = draw();
            // An empty draw counts as a failed attempt, just like a name already taken.
            found = !name.empty() && !taken(name);
        }
        // A list too short for four different names: number the rest as players are numbered.
        for (int n = i + 1; !found; ++n) {
            name = getWanJiaStringByIndex(n);
            if (name.empty()) {
                name = std::to_string(n);
            }
            found = !taken(name);
        }
        names.push_back(name);
    }
    return names;
}

const std::vector<ax::Node*>& LoadingGame::getRivalNodes(int index) const {
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const std::vector<ax::Node*> none;
    if (index < 0 || index >= static_cast<int>(rivalNodes_.size())) {
        return none;
    }
    return rivalNodes_[static_cast<size_t>(index)];
}

// ---- presentation ----

ax::Sprite* LoadingGame::getPingTai() {
    ax::Sprite* platform = ax::Sprite::create("gameUI/tubiao_juesepingtai.png");
    if (!platform) {
        return nullptr;
    }
    platform->setScale(0.8f);
    // Each platform gets its own swing time, so several on one screen do not sway in step. The two
    // moves cancel out, which brings the platform back to its start after each round and prevents
    // drift.
    float t = ax::Random::randomReal(0.4f, 0.6f);
    platform->runAction(ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(t, ax::Vec2(10, 0)), ax::MoveBy::create(t, ax::Vec2(-10, 0))})));
    return platform;
}

ax::Node* LoadingGame::addRing(const std::string& armature, const std::string& nodeName,
                               const std::string& animation, const ax::Vec2& position, int z) {
    // The armature comes from the skeleton data that init loads under this same name, so that
    // loading has to happen first. A ring that cannot be built gives null, which the callers
    // accept.
    ax::Node* ring = global_.buildDragonArmatureDisplay(armature, "jinengtexiao", "");
    if (!ring) {
        return nullptr;
    }
    ring->setName(nodeName);
    ring->setPosition(position);
    addChild(ring, z);
    return playLooping(ring, animation, 1.0f);
}

std::vector<ax::Node*> LoadingGame::addArrival(const ax::Vec2& platformOffset, ax::Node* figure,
                                               const std::string& name, const ax::Color3B& colour) {
    ax::Vec2 p = ScreenLayout::bottomCentre(platformOffset);
    if (ax::Sprite* platform = getPingTai()) {
        platform->setPosition(p);
        addChild(platform, 0);
    }
    // The order is fixed: lower ring, upper ring, figure, name. Missing parts stay in the list as
    // null, because createLuanDouPlayers tells rings from the rest by position. The platform is
    // left out and so is visible from the start.
    std::vector<ax::Node*> nodes;
    ax::Node* lower = addRing("tongyong2", "chuansong2", "TXchuansong2", p + ax::Vec2(0, 60), 1);
    ax::Node* upper = addRing("tongyong1", "chuansong1", "TXchuansong1", p + ax::Vec2(0, 110), 2);
    if (upper) {
        upper->setRotation(180);
        // addRing has already started this ring at normal speed; playing it again restarts it at
        // 0.3 of that speed.
        playLooping(upper, "TXchuansong1", 0.3f);
    }
    nodes.push_back(lower);
    nodes.push_back(upper);
    if (figure) {
        figure->setPosition(p + ax::Vec2(0, 70));
        addChild(figure, 2);
    }
    nodes.push_back(figure);
    ax::Label* label = ax::Label::createWithSystemFont(name, "Arial", 40);
    if (label) {
        label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        label->setColor(colour);
        // The name stands 430 above the figure's position, which is itself 70 above the platform.
        label->setPosition(p + ax::Vec2(0, 70 + 430));
        addChild(label, 2);
    }
    nodes.push_back(label);
    return nodes;
}

ax::Node* LoadingGame::standingWith(const GameRole* role, const GameWeapon* weapon) {
    // Without a role there is no figure to hold the weapon; addArrival then shows the rings and
    // the name alone.
    if (!role) {
        return nullptr;
    }
    ax::Node* figure = role->buildPlayerStandAni();
    role->holdWeapon(figure, weapon);
    return figure;
}

void LoadingGame::initGuanKaLoadingBar() {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getSelectedRole();
    addArrival(ax::Vec2(-450, 400), standingWith(role, gp->getSelectedWeapon()), gp->getName(),
               ax::Color3B(255, 255, 255));
    showGuanKaInfo();
}

void LoadingGame::showGuanKaInfo() {
    ax::Scale9Sprite* box = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (!box) {
        return;
    }
    box->setPreferredSize(ax::Size(841, 600));
    ax::Size visible = ax::Director::getInstance()->getVisibleSize();
    // The box is centred 370.5 to the right of the screen's middle. Being 841 wide, it begins 50
    // left of the middle, which leaves the left side to the arriving player.
    box->setPosition(ax::Director::getInstance()->getVisibleOrigin() +
                     ax::Vec2(visible.width / 2 + 841 / 2.0f - 50, visible.height / 2));
    addChild(box, 5);

    std::string title = LocalizedStrings::getStringByKey("guanKa");
    LocalizedStrings::replaceAll(title, "%d", std::to_string(levelData_.level));
    if (ax::Label* label = ax::Label::createWithBMFont(kFont, title)) {
        label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        label->setColor(kYellow);
        label->setPosition(ax::Vec2(415, 520));
        box->addChild(label, 1);
    }
    if (ax::Scale9Sprite* inner = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png")) {
        inner->setPreferredSize(ax::Size(760, 420));
        inner->setPosition(ax::Vec2(420, 270));
        box->addChild(inner);
    }
    struct Row {
        const char* key;
        int value;
        float y;
    };
    // The top line takes its number from star1 and the second from star2. The last has no value in
    // the level data, so 0 stands in wherever its text asks for a number.
    const Row rows[] = {{"StarLevelString_3", levelData_.star1, 380},
                        {"StarLevelString_2", levelData_.star2, 280},
                        {"StarLevelString_1", 0, 180}};
    for (const Row& row : rows) {
        std::string text = LocalizedStrings::getStringByKey(row.key);
        LocalizedStrings::replaceAll(text, "%d", std::to_string(row.value));
        if (ax::Label* line = ax::Label::createWithBMFont(kFont, text)) {
            line->setAnchorPoint(ax::Vec2(0, 0.5f));
            line->setColor(kRed);
            line->setPosition(ax::Vec2(100, row.y));
            box->addChild(line, 1);
        }
        if (ax::Sprite* tick = ax::Sprite::create("gameUI/kuangti_duihaokuang.png")) {
            tick->setPosition(ax::Vec2(690, row.y));
            box->addChild(tick, 1);
        }
    }
}

void LoadingGame::initLuanDouLoadingBars() {
    GlobalParameter* gp = &global_;
    GameRole* role = gp->getSelectedRole();
    // The player's own arrival is visible at once, in the middle; only the rivals appear after a
    // delay.
    ax::Vec2 at(0, 180);
    // Each fighter arrives holding his weapon; none floats beside him as a second copy.
    addArrival(at, standingWith(role, gp->getSelectedWeapon()), gp->getName(),
               kPlayerLuanDouColour);
    // Offsets from the bottom centre of the screen. The position in this list is also the rival's
    // index in the drawn names, types and weapons.
    const ax::Vec2 rivals[] = {{-700, 180}, {700, 180}, {-400, 530}, {400, 530}};
    for (int i = 0; i < 4; ++i) {
        createLuanDouPlayers(i, rivals[i]);
    }
}

void LoadingGame::createLuanDouPlayers(int index, const ax::Vec2& position) {
    GlobalParameter* gp = &global_;
    float d = ax::Random::randomReal(1.0f, 2.5f);
    minWait_ = d;

    size_t i = static_cast<size_t>(index);
    const auto& types = gp->getLuanDouPlayerTypes();
    const auto& weapons = gp->getLuanDouWeaponTypes();
    const auto& names = gp->getLuanDouNames();
    // The lists are read with a bounds check. A missing type leaves the rival without a figure,
    // and a missing name becomes a numbered one counted from 1.
    GameRole* role = i < types.size() ? gp->getRole(types[i]) : nullptr;
    std::string name = i < names.size() ? names[i] : getWanJiaStringByIndex(index + 1);
    GameWeapon* weapon = i < weapons.size() ? gp->getWeapon(weapons[i]) : nullptr;
    std::vector<ax::Node*> nodes =
        addArrival(position, standingWith(role, weapon), name, kRivalColour);

    for (size_t k = 0; k < nodes.size(); ++k) {
        if (!nodes[k]) {
            continue;
        }
        nodes[k]->setVisible(false);
        // The rings open first and the fighter follows 0.3 s later: with d at 2.0 the rings show
        // at 1.5 s, the figure and name at 1.8 s. The smallest d is 1.0, so neither delay can fall
        // below zero.
        float delay = k < 2 ? d - 0.5f : d - 0.2f;
        nodes[k]->runAction(
            ax::Sequence::create({ax::DelayTime::create(delay), ax::Show::create()}));
    }
    // Grows the list to reach this index, so a rival can be stored whatever order the calls come
    // in.
    if (rivalNodes_.size() <= i) {
        rivalNodes_.resize(i + 1);
    }
    rivalNodes_[i] = nodes;
}
