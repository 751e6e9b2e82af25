#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Vec2.h"
#include "game/data/LevelRecords.h"
#include "scene/Layer.h"

class GlobalParameter;

namespace ax {
class ProgressTimer;
class Scene;
class Sprite;
class Texture2D;
}  // namespace ax

class GameRole;
class GameWeapon;

// The screen between a menu and every battle. It loads the level record (story) or draws the
// free-for-all map and four rivals, builds one battle map per tick into the global maps cache
// (each is expensive), loads the large textures in the background and, once all of that and
// its bar are done, replaces itself with the battle scene exactly once.
//
// A level that cannot be played (its file refused, or a terrain picture without ground) is not
// started: a pop-up says so and its OK leads back to where the player came from. Nothing is
// stored for it, so it can never count as won.
class LoadingGame : public ax::Layer {
public:
    // Builds the screen the player goes back to from a refused level; the screen that opens the
    // battle knows it. Without one the default route is taken (the hub, once the application
    // installs it), and without that either (the first screen of a run) the game ends there.
    using BackRoute = std::function<ax::Scene*(GlobalParameter&)>;
    // Builds the scene the screen hands over to once everything is loaded: the battle scene
    // unless the caller says otherwise (a tool or test that wants the loading alone).
    using BattleRoute = std::function<ax::Scene*(GlobalParameter&)>;

    static ax::Scene* createScene(GlobalParameter& global, BackRoute back = nullptr,
                                  BattleRoute battle = nullptr);
    static void setDefaultBackRoute(BackRoute back);
    static LoadingGame* create(GlobalParameter& global);
    ~LoadingGame() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void updateLoading(float dt);
    void loadGame();
    void loadResourceCallback(ax::Texture2D* texture);

    void initGuanKaLoadingBar();
    void initLuanDouLoadingBars();
    void showGuanKaInfo();
    void createLuanDouPlayers(int index, const ax::Vec2& position);
    ax::Sprite* getPingTai();

    static std::string getMapFrontName(int mapType);
    static std::string getMapPingTaiName(int mapType);
    static std::string getMapBackName(int mapType, bool luanDou);
    static std::string getWanJiaStringByIndex(int n);
    // Draws `count` pairwise different names from `draw`; a name that keeps repeating (a short
    // name list) gives way to the numbered player label after a bounded number of draws.
    static std::vector<std::string> drawDistinctNames(const std::function<std::string()>& draw,
                                                      int count);

    // Stops the loading for good and shows why; `reason` goes to the log.
    void refuseLevel(const std::string& reason);
    // The refusal pop-up's OK: back to where the player came from.
    void leaveRefusedLevel();
    bool getIsRefused() const { return isRefused_; }
    // What was wrong, in words for the log; empty unless refused.
    const std::string& getRefusalReason() const { return refusal_; }
    ax::Node* getRefusalNotice() const { return refusalNotice_; }

    // Read-outs for tests.
    const std::vector<std::string>& getTextureNames() const { return textureNames_; }
    int getLoadedCount() const { return loadedCount_; }
    int getMapStep() const { return mapStep_; }
    bool getIsLoaded() const { return isLoaded_; }
    float getElapsed() const { return elapsed_; }
    float getMinWait() const { return minWait_; }
    ax::ProgressTimer* getProgressBar() const { return progressBar_; }
    const LevelData& getLevelData() const { return levelData_; }
    const LuanDouLevelData& getLuanDouLevelData() const { return luanDouLevelData_; }
    // Nodes of rival i (two rings, the figure holding its weapon, the name), in that order.
    const std::vector<ax::Node*>& getRivalNodes(int index) const;

    static constexpr int kDrawsPerName = 32;

private:
    GlobalParameter& global_;
    explicit LoadingGame(GlobalParameter& global) : global_(global) {}
    bool isLuanDou() const;
    int platformCount() const;
    // Empty when every combatant of the record has ground below it in the built maps; otherwise
    // who has none.
    std::string groundProblem() const;
    int mapType() const;
    void buildNextMap();
    // Rings, role figure and name on a platform at P (relative to the bottom centre); returns the
    // created nodes in the order rings, figure, name.
    // A fresh standing figure of `role` holding `weapon`, as that fighter enters the battle.
    static ax::Node* standingWith(const GameRole* role, const GameWeapon* weapon);
    std::vector<ax::Node*> addArrival(const ax::Vec2& platform, ax::Node* figure,
                                      const std::string& name, const ax::Color3B& colour);
    ax::Node* addRing(const std::string& armature, const std::string& nodeName,
                      const std::string& animation, const ax::Vec2& position, int z);

    std::vector<std::string> textureNames_;
    int loadedCount_ = 0;
    int mapStep_ = 0;
    LevelData levelData_;
    LuanDouLevelData luanDouLevelData_;
    ax::ProgressTimer* progressBar_ = nullptr;
    bool isLoaded_ = false;
    bool loadScheduled_ = false;
    bool isRefused_ = false;
    std::string refusal_;
    ax::Node* refusalNotice_ = nullptr;
    BackRoute back_;
    BattleRoute battle_;
    float elapsed_ = 0;
    float minWait_ = 0;
    std::vector<std::vector<ax::Node*>> rivalNodes_;
    // Background loads complete on the main thread, possibly after this screen is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
