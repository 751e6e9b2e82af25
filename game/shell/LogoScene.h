#pragma once

#include <string>

#include "scene/Layer.h"
#include "ui/Widget.h"

class GlobalParameter;

namespace ax {
class Label;
class Node;
class Scene;
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace ax

class NameFilter;

// The first screen of every run: the logo over a background, covered for three seconds by the
// advisory, then the automatic login with a remembered account or the guest start; it also holds
// the login and registration panels, the one-time welcome gift, and leaves for the tutorial (first
// entry of an installation) or the menu loading screen. It is the only screen that drives the
// login side of the account client.
//
// The definition is split by concern: LogoScene.cpp (start, advisory, automatic login, leaving,
// account events, waiting overlay and warnings), LogoScenePanels.cpp (guest, login and
// registration panels) and LogoSceneGift.cpp (the welcome gift).
class LogoScene : public ax::Layer {
public:
    using TouchType = ax::ui::Widget::TouchEventType;

    using SceneFactory = ax::Scene* (*)(GlobalParameter& global);

    static ax::Scene* createScene(GlobalParameter& global);
    static LogoScene* create(GlobalParameter& global);
    // The scripted first battle, shown once per installation on the first start; without one
    // every start goes to the menu loading screen.
    static void setTutorialSceneFactory(SceneFactory factory);
    ~LogoScene() override;
    bool init() override;

    void startGame();
    void showYouXiZhongGao();
    void removeZhongGao(float dt);
    void checkPlayerIsLoginSaved();
    void showYouKeDengLu();
    void showDengLuLayer();
    void showZhuCeLayer();
    void showFirstLoadPlayerGift();
    void showWarnnineInfo(const std::string& text);
    void showWaittingLayer(const std::string& text);
    void removeWaittingLayer();
    std::string getDengLuXinXi(const std::string& id, const std::string& mima) const;
    std::string getZhuCeXinXi() const;

    // Handlers, each acting when a touch ends, told apart by the button's tag.
    void btnCallback(ax::Ref* sender, TouchType type);
    void btnsYouKeCallback(ax::Ref* sender, TouchType type);
    void btnsDengLuCallback(ax::Ref* sender, TouchType type);
    void btnsZhuCeCallback(ax::Ref* sender, TouchType type);
    void btnsDialogCallback(ax::Ref* sender, TouchType type);
    void btnsWarnningCallback(ax::Ref* sender, TouchType type);

    // The checks of the two panels, in the order the player meets them: the key of the first
    // failing check's warning, or "" when every check passes. The login asks for the network
    // first; the registration last, so that a typing mistake is shown even offline.
    static std::string checkDengLu(const std::string& id, const std::string& mima, bool networkOk);
    static std::string checkZhuCe(const std::string& id, const std::string& mima,
                                  const std::string& queRenMiMa, const std::string& nickname,
                                  bool networkOk, const NameFilter& filter);

    static constexpr float kZhongGaoSeconds = 3.0f;
    static constexpr int kGiftGold = 200;
    static constexpr int kMaxIdLength = 10;
    static constexpr int kMaxNameLength = 10;
    static constexpr const char* kBoxImage = "gameUI/kuangti_dengluxingming.png";

    // Read-outs for tests.
    ax::Node* getChoiceLayer() const { return choiceLayer_; }
    ax::Node* getYouKePanel() const { return youKePanel_; }
    ax::Node* getDengLuPanel() const { return dengLuPanel_; }
    ax::Node* getZhuCePanel() const { return zhuCePanel_; }
    ax::Node* getZhongGaoLayer() const { return zhongGaoLayer_; }
    ax::Node* getWarningLayer() const { return warningLayer_; }
    ax::Node* getWaitingLayer() const { return waitingLayer_; }
    ax::Label* getWarningLabel() const { return warningLabel_; }
    ax::ui::TextField* getYouKeNameBox() const { return youKeNameBox_; }
    ax::ui::TextField* getDengLuIdBox() const { return dengLuIdBox_; }
    ax::ui::TextField* getDengLuMiMaBox() const { return dengLuMiMaBox_; }
    ax::ui::TextField* getZhuCeIdBox() const { return zhuCeIdBox_; }
    ax::ui::TextField* getZhuCeMiMaBox() const { return zhuCeMiMaBox_; }
    ax::ui::TextField* getZhuCeQueRenMiMaBox() const { return zhuCeQueRenMiMaBox_; }
    ax::ui::TextField* getZhuCeNameBox() const { return zhuCeNameBox_; }
    int getGiftStep() const { return giftStep_; }
    ax::Node* getGiftBoard() const { return giftBoard_; }
    ax::ui::Button* getGiftButton() const { return giftButton_; }
    ax::Node* getGiftGoldLabel() const { return giftGoldLabel_; }
    ax::Node* getGiftPicture() const { return giftPicture_; }
    ax::Node* getGiftPrompt() const { return giftPrompt_; }
    ax::Node* getGiftLayer() const { return giftLayer_; }

private:
    GlobalParameter& global_;
    explicit LogoScene(GlobalParameter& global) : global_(global) {}
    void addBackground();
    void addChoiceButtons();
    void addAccountListeners();
    void leaveFor(ax::Scene* scene);

    // A single-line box on its background picture, centred at `position` of `parent`, with the
    // caption picture `caption` on its left (centred 100 left of its left edge, or ending at it
    // when `captionAligned`). Zero `width` takes the picture's; zero `maxLength` has no limit.
    ax::ui::TextField* addBox(ax::Node* parent, const ax::Vec2& position, const char* caption,
                              float width, int maxLength, bool password, float fontSize = 36,
                              bool captionAligned = false);
    // The frame, inner panel, title and close button (tag 1) shared by the two account panels.
    ax::Node* buildAccountPanel(const char* title, const ax::Size& size,
                                const ax::ui::Widget::TouchCallback& handler, ax::Node** frame);
    ax::ui::Button* addTagged(ax::Node* parent, const char* image, const ax::Vec2& position,
                              int tag, void (LogoScene::*handler)(ax::Ref*, TouchType));
    static ax::Node* createSwallowingLayer();
    static SceneFactory& tutorialFactory();
    static int tagOf(ax::Ref* sender);

    ax::Node* choiceLayer_ = nullptr;
    ax::Node* youKePanel_ = nullptr;
    ax::Node* dengLuPanel_ = nullptr;
    ax::Node* zhuCePanel_ = nullptr;
    ax::Node* zhongGaoLayer_ = nullptr;
    ax::Node* warningLayer_ = nullptr;
    ax::Label* warningLabel_ = nullptr;
    ax::Node* waitingLayer_ = nullptr;
    ax::ui::TextField* youKeNameBox_ = nullptr;
    ax::ui::TextField* dengLuIdBox_ = nullptr;
    ax::ui::TextField* dengLuMiMaBox_ = nullptr;
    ax::ui::TextField* zhuCeIdBox_ = nullptr;
    ax::ui::TextField* zhuCeMiMaBox_ = nullptr;
    ax::ui::TextField* zhuCeQueRenMiMaBox_ = nullptr;
    ax::ui::TextField* zhuCeNameBox_ = nullptr;
    int giftStep_ = 0;
    ax::Node* giftLayer_ = nullptr;
    ax::Node* giftBoard_ = nullptr;
    ax::ui::Button* giftButton_ = nullptr;
    ax::Node* giftPicture_ = nullptr;
    ax::Node* giftGoldLabel_ = nullptr;
    ax::Node* giftPrompt_ = nullptr;
    // startGame replaces the scene once; later taps in the same frame change nothing.
    bool leaving_ = false;
};
