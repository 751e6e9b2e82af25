#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Size.h"
#include "base/Vec2.h"
#include "game/menu/MainSceneHints.h"
#include "game/menu/MainSceneLeaderboard.h"
#include "game/menu/MainSceneRolePage.h"
#include "game/menu/MainSceneWeaponPage.h"
#include "scene/Layer.h"
#include "ui/CheckBox.h"
#include "ui/Widget.h"

class GlobalParameter;
enum class ShopResult;

namespace ax {
class LabelAtlas;
class Label;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ax

// The menu hub the player returns to between battles. One layer holds four pages of which one is
// visible at a time (main, role, weapon, leaderboard); the player panel, the exit button and the
// two sound switches sit on the layer itself and stay on every page. The hub keeps no persistent
// data of its own: it reads and writes the global state and the store, and a new hub is built on
// every entry.
//
// The role, weapon and leaderboard pages and the first-visit hints are classes of their own
// (MainSceneRolePage, MainSceneWeaponPage, MainSceneLeaderboard, MainSceneHints); the hub holds
// them, and their buttons call the hub's handlers below. MainScene.cpp builds the hub and holds
// navigation, the player panel, the role stage, the sound switches, leaving and the handlers;
// MainScenePopups.cpp the two message pop-ups.
class MainScene : public ax::Layer {
public:
    using TouchType = ax::ui::Widget::TouchEventType;
    using CheckType = ax::ui::CheckBox::EventType;

    static ax::Scene* createScene(GlobalParameter& global);
    static MainScene* create(GlobalParameter& global);
    ~MainScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // Leaves for the next battle: the battle loading screen in free-for-all, the level select in
    // story mode.
    void startGame();

    void updateGoldNum();
    void updateZhanDouLi();
    void updateMainPlayerAndWeapon();
    void initPlayerInfo();
    void initDangQianJueSe();

    // First-visit hints: each writes its key at once, so it is shown at most once per
    // installation even when it is never completed.
    void showLead1() { hints_.showLead1(); }
    void showLead2() { hints_.showLead2(); }
    void showLead3() { hints_.showLead3(); }
    void removeLead() { hints_.removeLead(); }

    // Asks the host activity for its exit dialog.
    void showExitQueRen();

    // Main page and navigation.
    void menuCallbackguanka(ax::Ref* sender, TouchType type);
    void menuCallbackwujin(ax::Ref* sender, TouchType type);
    void menuCallbackjuese(ax::Ref* sender, TouchType type);
    void menuCallbackweapon(ax::Ref* sender, TouchType type);
    void menuCallbackPaiHang(ax::Ref* sender, TouchType type);
    void menuCallbackJueseBack(ax::Ref* sender, TouchType type);
    void menuCallbackWeaponBack(ax::Ref* sender, TouchType type);
    void menuCallbackJueseStart(ax::Ref* sender, TouchType type);
    void menuCallbackWeaponStart(ax::Ref* sender, TouchType type);
    void btnsExitCallback(ax::Ref* sender, TouchType type);
    void menuCallbacksound(ax::Ref* sender, CheckType type);
    void menuCallbackmusic(ax::Ref* sender, CheckType type);

    // Role page.
    void initJueSeLayout() { rolePage_.build(); }
    void updateCharacterData() { rolePage_.refresh(); }
    void checkCharactorIndex(bool forward) { rolePage_.checkCharactorIndex(forward); }
    void menuCallbackJueseLeftarrow(ax::Ref* sender, TouchType type);
    void menuCallbackJueseRightarrow(ax::Ref* sender, TouchType type);
    void menuCallbackJueseGouMai(ax::Ref* sender, TouchType type);
    void menuCallbackJueseLifeup(ax::Ref* sender, TouchType type);
    void menuCallbackJueseDamageup(ax::Ref* sender, TouchType type);
    void menuCallbackJueseDefenseup(ax::Ref* sender, TouchType type);
    void menuCallbackJueseSpeedup(ax::Ref* sender, TouchType type);
    void showShengJiAni(const ax::Vec2& position) { rolePage_.showShengJiAni(position); }

    // Weapon page.
    void initWuQiLayout() { weaponPage_.build(); }
    void updateWeaponData() { weaponPage_.refresh(); }
    void checkWeaponIndex(bool forward) { weaponPage_.checkWeaponIndex(forward); }
    void menuCallbackWeaponLeftarrow(ax::Ref* sender, TouchType type);
    void menuCallbackWeaponRightarrow(ax::Ref* sender, TouchType type);
    void menuCallbackWeaponGouMai(ax::Ref* sender, TouchType type);
    void menuCallbackWeaponZhuangBei(ax::Ref* sender, TouchType type);

    // Leaderboard page: built on its first opening, re-shown afterwards.
    void initPaiHang() { leaderboard_.open(); }
    void createAllJiFenPaiHang(const ax::Vec2& origin) {
        leaderboard_.createAllJiFenPaiHang(origin);
    }
    void createAllFightPaiHang(const ax::Vec2& origin) {
        leaderboard_.createAllFightPaiHang(origin);
    }
    // Tags 3 back, 4 left arrow, 5 right arrow.
    void menuCallbackBtnsInPaiHang(ax::Ref* sender, TouchType type);

    // Message pop-ups; both keep their layer in warnningLayer. A zero width or height of `size`
    // takes 1.2 x the frame image's own size.
    void showWarnnineInfo(const std::string& text, const ax::Size& size);
    void showWarnningJinBuBuZhu(const std::string& text, int amount);
    void btnsWarnningCallback(ax::Ref* sender, TouchType type);
    // Tells the player why a purchase did not go through: not enough gold (with `price`) or the
    // store refusing the booking. True when it was bought.
    bool showShopResult(ShopResult result, int price);

    static constexpr int kWarnningZ = 20;

    // Read-outs for tests and for the pages.
    ax::Node* getMainLayout() const { return mainLayout_; }
    ax::Node* getWarnningLayer() const { return warnningLayer_; }
    ax::ui::Button* getRoleButton() const { return roleButton_; }
    ax::ui::Button* getLevelButton() const { return levelButton_; }
    ax::ui::Button* getLuanDouButton() const { return luanDouButton_; }
    ax::ui::Button* getWeaponButton() const { return weaponButton_; }
    ax::ui::Button* getPaiHangButton() const { return paiHangButton_; }
    ax::ui::Button* getExitButton() const { return exitButton_; }
    ax::ui::CheckBox* getMusicSwitch() const { return musicSwitch_; }
    ax::ui::CheckBox* getEffectsSwitch() const { return effectsSwitch_; }
    ax::Sprite* getLuanDouLock() const { return luanDouLock_; }
    ax::LabelAtlas* getGoldLabel() const { return goldLabel_; }
    ax::LabelAtlas* getZhanDouLiLabel() const { return zhanDouLiLabel_; }
    ax::LabelAtlas* getJiFenLabel() const { return jiFenLabel_; }
    ax::Label* getNameLabel() const { return nameLabel_; }
    ax::Label* getIdLabel() const { return idLabel_; }
    ax::Node* getMainPlayerDisplay() const { return mainPlayerDisplay_; }
    ax::ui::Widget* getRoleTouchArea() const { return roleTouchArea_; }
    ax::ui::Widget* getWeaponTouchArea() const { return weaponTouchArea_; }

    const MainSceneRolePage& getRolePage() const { return rolePage_; }
    const MainSceneWeaponPage& getWeaponPage() const { return weaponPage_; }
    const MainSceneLeaderboard& getLeaderboard() const { return leaderboard_; }
    const MainSceneHints& getHints() const { return hints_; }

    // A button on `parent` whose touches go to one of the hub's handlers.
    ax::ui::Button* addButton(ax::Node* parent, const char* image, const ax::Vec2& position,
                              void (MainScene::*handler)(ax::Ref*, TouchType), int z = 0);

private:
    GlobalParameter& global_;
    explicit MainScene(GlobalParameter& global) : global_(global) {}

    // Pieces of init, in the order it runs them.
    void requestServerData();
    void loadEffectSkeleton();
    void addBackground();
    void addTopButtons();
    void initMainLayout();
    void addPageButtons();
    void addListeners();
    void openWaitingPage();

    void showRolePage();
    void showWeaponPage();
    void placeGoldLabel();
    void refreshZhanDouLiLabel(ax::LabelAtlas* label);
    ax::ui::CheckBox* addSoundSwitch(const char* icon, const ax::Vec2& position, bool off,
                                     void (MainScene::*handler)(ax::Ref*, CheckType));
    // The frame of a message pop-up, opened in warnningLayer with its touch swallower and OK
    // button; the caller adds the content.
    ax::Node* openWarnning(const ax::Size& size);
    void evictTextures();

    // Pages.
    ax::Node* mainLayout_ = nullptr;
    MainSceneRolePage rolePage_{*this, global_};
    MainSceneWeaponPage weaponPage_{*this, global_};
    MainSceneLeaderboard leaderboard_{*this, global_};
    MainSceneHints hints_{*this};

    // Main page and hub layer.
    ax::Node* mainPlayerDisplay_ = nullptr;
    ax::LabelAtlas* goldLabel_ = nullptr;
    ax::LabelAtlas* zhanDouLiLabel_ = nullptr;
    ax::LabelAtlas* jiFenLabel_ = nullptr;
    ax::Label* nameLabel_ = nullptr;
    ax::Label* idLabel_ = nullptr;
    ax::Node* playerInfoFrame_ = nullptr;
    ax::Node* platform_ = nullptr;
    ax::ui::Button* roleButton_ = nullptr;
    ax::ui::Button* weaponButton_ = nullptr;
    ax::ui::Button* paiHangButton_ = nullptr;
    ax::ui::Button* levelButton_ = nullptr;
    ax::ui::Button* luanDouButton_ = nullptr;
    ax::ui::Button* exitButton_ = nullptr;
    ax::ui::CheckBox* musicSwitch_ = nullptr;
    ax::ui::CheckBox* effectsSwitch_ = nullptr;
    ax::Sprite* luanDouLock_ = nullptr;
    ax::ui::Widget* roleTouchArea_ = nullptr;
    ax::ui::Widget* weaponTouchArea_ = nullptr;
    ax::Node* warnningLayer_ = nullptr;
};
