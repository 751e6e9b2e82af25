/*
 * Builds the guest, login and registration panels and turns their input into a started game or a
 * request to the server. Each show method returns early while its panel exists; closing removes
 * the panel and clears its pointers so that it can be built afresh. A confirm tap reads the boxes,
 * runs the checks and either shows one warning, leaving the panel as it is, or stores the entries
 * in the parameter object. A guest then starts the game at once, while login and registration send
 * their form and put up the waiting overlay.
 */
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/NameFilter.h"
#include "game/display/ButtonTouch.h"
#include "game/display/ScreenLayout.h"
#include "game/net/AccountForms.h"
#include "game/net/DengLuHelper.h"
#include "game/platform/GameHelper.h"
#include "game/shell/LogoScene.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace {

constexpr const char* kDice = "gameUI/anniu_suiji.png";
constexpr float kBoxGap = 120;
// The panels' frames are sized to hold their boxes between the title and the confirm button.
const ax::Size kDengLuFrame(720, 560);
// Wide enough for the four-character caption on one line beside its box.
const ax::Size kZhuCeFrame(860, 800);
// Tighter than the login's gap, as four boxes have to fit above the confirm button.
constexpr float kZhuCeBoxGap = 110;
// Between a caption's right end and its box (addBox).
constexpr float kCaptionGap = 15;

bool networkOk() {
    return GameHelper::getInstance()->checkNetworkState();
}

// A missing box reads as empty text, which the checks then refuse like an unfilled one.
std::string textOf(const ax::ui::TextField* box) {
    return box ? box->getString() : std::string();
}

}  // namespace

// ---- the checks ----

std::string LogoScene::checkDengLu(const std::string& id, const std::string& mima, bool network) {
    if (!network) {
        return "WarnningNetwork";
    }
    if (id.empty() || mima.empty()) {
        return "WarnningIDNull";
    }
    return "";
}

// Only the first failure is reported. With an accepted id, passwords "1" and "2" and no nickname,
// the answer is WarnningNiChengNull; the mismatch shows only once the nickname is filled in and
// accepted.
std::string LogoScene::checkZhuCe(const std::string& id, const std::string& mima,
                                  const std::string& queRenMiMa, const std::string& nickname,
                                  bool network, const NameFilter& filter) {
    if (id.empty() || mima.empty()) {
        return "WarnningIDNull";
    }
    if (filter.isFeiFaString(id)) {
        return "ZhangHaoFeiFa";
    }
    if (nickname.empty()) {
        return "WarnningNiChengNull";
    }
    if (filter.isFeiFaString(nickname)) {
        return "WarnningNiChengFeiFa";
    }
    // An exact comparison. Two empty passwords never get this far, since an empty one is refused
    // at the top.
    if (mima != queRenMiMa) {
        return "WarnningMiMaBuYiZhi";
    }
    if (!network) {
        return "WarnningNetwork";
    }
    return "";
}

// ---- text boxes ----

ax::ui::TextField* LogoScene::addBox(ax::Node* parent, const ax::Vec2& position,
                                     const char* caption, float width, int maxLength, bool password,
                                     float fontSize, bool captionAligned) {
    // Picture and text field are siblings at the same position, the field one z step higher so
    // that its text is drawn over the picture. The height of 80 serves only when the picture is
    // missing; otherwise the picture's own height is used.
    ax::Scale9Sprite* background = ax::Scale9Sprite::create(kBoxImage);
    ax::Size size(width, 80);
    if (background) {
        ax::Size own = background->getOriginalSize();
        size = ax::Size(width > 0 ? width : own.width, own.height);
        background->setPreferredSize(size);
        background->setPosition(position);
        parent->addChild(background, 1);
    }
    ax::ui::TextField* box = ax::ui::TextField::create("", "Arial", fontSize);
    // Leaves 20 free at either end: a box 400 wide gets a field of 360. Code that needs the
    // picture's edge from the returned field has to add the 20 back.
    box->setContentSize(ax::Size(size.width - 40, size.height));
    box->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
    box->setPosition(position);
    // Dark on the light box picture.
    box->setTextColor(ax::Color4B(70, 45, 30, 255));
    if (maxLength > 0) {
        box->setMaxLengthEnabled(true);
        box->setMaxLength(maxLength);
    }
    if (password) {
        box->setPasswordEnabled(true);
        box->setPasswordStyleText("*");
    }
    parent->addChild(box, 2);
    if (caption) {
        if (ax::Sprite* label = ax::Sprite::create(caption)) {
            // The guest box's caption is centred 100 left of the box; the account panels' wider
            // captions end just left of their boxes instead, so none runs into its box.
            if (captionAligned) {
                // Anchored at its right end, so captions of different lengths all stop at the same
                // distance from their boxes. For a box 400 wide at x 500 that end is 500 - 200 -
                // 15 = 285.
                label->setAnchorPoint(ax::Vec2(1, 0.5f));
                label->setPosition(position + ax::Vec2(-size.width / 2 - kCaptionGap, 0));
            } else {
                label->setPosition(position + ax::Vec2(-size.width / 2 - 100, 0));
            }
            parent->addChild(label, 1);
        }
    }
    return box;
}

// ---- guest panel ----

void LogoScene::showYouKeDengLu() {
    if (youKePanel_) {
        return;
    }
    // The choices must already exist here. They are hidden, not removed, and the close button
    // shows them again.
    choiceLayer_->setVisible(false);
    youKePanel_ = ax::Node::create();
    addChild(youKePanel_, 2);
    ax::Director* director = ax::Director::getInstance();
    ax::Vec2 bottom =
        director->getVisibleOrigin() + ax::Vec2(director->getVisibleSize().width / 2, 0);

    youKeNameBox_ = addBox(youKePanel_, bottom + ax::Vec2(0, 250), "zhuCeUI/ziti_nicheng.png", 0,
                           kMaxNameLength, false, 40);
    GlobalParameter* gp = &global_;
    std::string name = gp->getName();
    // A stored name is offered again; without one the box starts with a random name, so a new
    // guest can confirm straight away.
    youKeNameBox_->setString(name.empty() ? gp->getRandomUserName() : name);

    ax::Size boxSize = youKeNameBox_->getContentSize();
    if (ax::ui::Button* dice =
            addTagged(youKePanel_, kDice, ax::Vec2(), 2, &LogoScene::btnsYouKeCallback)) {
        float half = dice->getContentSize().width / 2;
        // Puts the dice inside the right end of the box. The 20 goes from the field's edge to the
        // picture's, the 10 is a margin. With a field of 360 and a dice 60 wide the offset is 180
        // + 20 - 10 - 30 = 160, so the dice ends 10 short of the picture's edge at 200.
        dice->setPosition(bottom + ax::Vec2(boxSize.width / 2 + 20 - 10 - half, 250));
        // Above the text field at 2, which it overlaps.
        dice->setLocalZOrder(3);
    }
    ax::ui::Button* start = addTagged(youKePanel_, "gameUI/anniu_jinruyouxi.png",
                                      bottom + ax::Vec2(0, 100), 3, &LogoScene::btnsYouKeCallback);
    // Closing the guest panel shows the account choices.
    if (ax::ui::Button* close = addTagged(youKePanel_, "gameUI/anniu_guanbi.png", ax::Vec2(), 1,
                                          &LogoScene::btnsYouKeCallback)) {
        // Keeps the close button's centre 80 beyond the start button's right edge, or 300 from the
        // middle when that button is missing.
        float offset = start ? start->getContentSize().width / 2 + 80 : 300;
        close->setPosition(bottom + ax::Vec2(offset, 100));
    }
}

void LogoScene::btnsYouKeCallback(ax::Ref* sender, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    GlobalParameter* gp = &global_;
    switch (tagOf(sender)) {
        case 1:
            if (youKePanel_) {
                youKePanel_->removeFromParent();
            }
            // The name box went with the panel, so both pointers are cleared: the first lets the
            // panel open again, the second would otherwise point at a removed node.
            youKePanel_ = nullptr;
            youKeNameBox_ = nullptr;
            choiceLayer_->setVisible(true);
            break;
        case 2:
            if (youKeNameBox_) {
                youKeNameBox_->setString(gp->getRandomUserName());
            }
            break;
        case 3: {
            std::string name = textOf(youKeNameBox_);
            if (name.empty()) {
                showWarnnineInfo(LocalizedStrings::getStringByKey("WarnningNiChengNull"));
                return;
            }
            if (gp->isFeiFaString(name)) {
                showWarnnineInfo(LocalizedStrings::getStringByKey("WarnningNiChengFeiFa"));
                return;
            }
            gp->setName(name);
            // A guest has no account: empty values replace the id and password of an account set
            // earlier. No network check comes before this, so a guest can start offline.
            gp->setPlayerID("");
            gp->setPlayerMiMa("");
            DengLuHelper::getInstance()->requestAllPaiHang();
            startGame();
            break;
        }
        default:
            break;
    }
}

// ---- login and registration panels ----

ax::Node* LogoScene::buildAccountPanel(const char* title, const ax::Size& size,
                                       const ax::ui::Widget::TouchCallback& handler,
                                       ax::Node** frameOut) {
    // The caller gets the panel back and the frame through frameOut. The frame is null when its
    // picture cannot be created, and callers then place their boxes on the panel itself.
    ax::Node* panel = createSwallowingLayer();
    addChild(panel, 5);
    ax::Scale9Sprite* frame = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (frame) {
        frame->setPreferredSize(size);
        frame->setScale(1.2f);
        frame->setPosition(ScreenLayout::visibleCentre());
        panel->addChild(frame, 1);
        // From here to the end of the block, size is the frame's content size and hides the
        // parameter. The frame's scale is not part of it: children are placed in unscaled units
        // and grow with the frame.
        ax::Size size = frame->getContentSize();
        if (ax::Scale9Sprite* inner = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png")) {
            // For the login's 720 by 560 frame this gives an inner panel of 640 by 400 centred at
            // y 260, reaching from 60 to 460. The title below then sits at (460 + 560) / 2 = 510.
            inner->setPreferredSize(ax::Size(size.width - 80, size.height - 160));
            inner->setPosition(ax::Vec2(size.width / 2, size.height / 2 - 20));
            frame->addChild(inner, 0);
        }
        if (ax::Sprite* caption = ax::Sprite::create(title)) {
            // Midway between the inner panel's top and the frame's, clear of both.
            float innerTop = size.height / 2 - 20 + (size.height - 160) / 2;
            caption->setPosition(ax::Vec2(size.width / 2, (innerTop + size.height) / 2));
            frame->addChild(caption, 1);
        }
    }
    if (ax::ui::Button* close = ax::ui::Button::create("gameUI/anniu_guanbi.png")) {
        close->setScale(1.5f);
        close->setTag(1);
        close->setPosition(ScreenLayout::topRightInset(100));
        close->addTouchEventListener(handler);
        // On the panel and not in the frame, so the frame's scale does not move or enlarge it and
        // it is there even without a frame.
        panel->addChild(close, 3);
    }
    *frameOut = frame;
    return panel;
}

void LogoScene::showDengLuLayer() {
    if (dengLuPanel_) {
        return;
    }
    ax::Node* frame = nullptr;
    dengLuPanel_ = buildAccountPanel(
        "zhuCeUI/ziti_wanjiadenglu.png", kDengLuFrame,
        [this](ax::Ref* sender, TouchType type) { btnsDengLuCallback(sender, type); }, &frame);
    ax::Node* host = frame ? frame : dengLuPanel_;
    ax::Size size = frame ? frame->getContentSize() : ax::Size(800, 600);
    float boxWidth = 0;
    if (ax::Sprite* picture = ax::Sprite::create(kBoxImage)) {
        // If the picture is missing the width stays 0, which addBox reads as the picture's own
        // width.
        boxWidth = picture->getContentSize().width - 50;
    }
    // In the 560 high frame the boxes sit at about y 347 and 227 and the button at 112.
    ax::Vec2 first(size.width / 2 + 60, size.height * 0.62f);
    // No length limit here, unlike at registration.
    dengLuIdBox_ = addBox(host, first, "zhuCeUI/ziti_zhanghao.png", boxWidth, 0, false, 36, true);
    dengLuMiMaBox_ = addBox(host, first - ax::Vec2(0, kBoxGap), "zhuCeUI/ziti_mima.png", boxWidth,
                            0, true, 36, true);
    addTagged(host, "zhuCeUI/anniu_querendenglu.png", ax::Vec2(size.width / 2, size.height * 0.2f),
              2, &LogoScene::btnsDengLuCallback);
}

void LogoScene::btnsDengLuCallback(ax::Ref* sender, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    int tag = tagOf(sender);
    if (tag == 1) {
        if (dengLuPanel_) {
            dengLuPanel_->removeFromParent();
        }
        dengLuPanel_ = nullptr;
        // Both boxes were inside the panel; cleared pointers make textOf return empty text instead
        // of reading removed nodes.
        dengLuIdBox_ = dengLuMiMaBox_ = nullptr;
        return;
    }
    if (tag != 2) {
        return;
    }
    std::string id = textOf(dengLuIdBox_);
    std::string mima = textOf(dengLuMiMaBox_);
    std::string refusal = checkDengLu(id, mima, networkOk());
    if (!refusal.empty()) {
        // The panel stays open with its text, so the player can correct it and confirm again.
        showWarnnineInfo(LocalizedStrings::getStringByKey(refusal));
        return;
    }
    GlobalParameter* gp = &global_;
    // Stored before the request goes out, so the parameter object holds these entries before the
    // server has accepted them.
    gp->setPlayerID(id);
    gp->setPlayerMiMa(mima);
    DengLuHelper::getInstance()->sendDengLu(getDengLuXinXi(id, mima));
    showWaittingLayer("");
}

void LogoScene::showZhuCeLayer() {
    if (zhuCePanel_) {
        return;
    }
    ax::Node* frame = nullptr;
    zhuCePanel_ = buildAccountPanel(
        "zhuCeUI/ziti_pipei.png", kZhuCeFrame,
        [this](ax::Ref* sender, TouchType type) { btnsZhuCeCallback(sender, type); }, &frame);
    ax::Node* host = frame ? frame : zhuCePanel_;
    ax::Size size = frame ? frame->getContentSize() : ax::Size(800, 700);
    float boxWidth = 0;
    if (ax::Sprite* picture = ax::Sprite::create(kBoxImage)) {
        boxWidth = picture->getContentSize().width - 50;
    }
    float gap = kZhuCeBoxGap;
    // The widest caption and its box, side by side, centred in the inner panel.
    float captionWidth = 0;
    if (ax::Sprite* widest = ax::Sprite::create("zhuCeUI/ziti_querenmima.png")) {
        captionWidth = widest->getContentSize().width;
    }
    // Shifts the box right by half of the caption and its gap, which centres the pair. With a
    // caption of 165 and a box of 400 in the 860 wide frame the box centre is 430 + 90 = 520: the
    // box ends at 720, the caption starts at 140, and both sides keep 140. The rows run down from
    // y 592 to 262 in steps of 110, with the button at 160.
    ax::Vec2 at(size.width / 2 + (captionWidth + kCaptionGap) / 2, size.height * 0.74f);
    zhuCeIdBox_ =
        addBox(host, at, "zhuCeUI/ziti_zhanghao.png", boxWidth, kMaxIdLength, false, 36, true);
    at.y -= gap;
    zhuCeNameBox_ =
        addBox(host, at, "zhuCeUI/ziti_nicheng.png", boxWidth, kMaxNameLength, false, 40, true);
    // Tag 2 means confirm in btnsZhuCeCallback, so the dice reports to btnCallback; sharing the
    // panel's handler would submit the form.
    if (ax::ui::Button* dice = addTagged(host, kDice, ax::Vec2(), 2, &LogoScene::btnCallback)) {
        // Here boxWidth is the picture's width, so the 20 added in the guest panel is not needed.
        dice->setPosition(at + ax::Vec2(boxWidth / 2 - 10 - dice->getContentSize().width / 2, 0));
        dice->setLocalZOrder(3);
    }
    at.y -= gap;
    zhuCeMiMaBox_ = addBox(host, at, "zhuCeUI/ziti_mima.png", boxWidth, 0, true, 36, true);
    at.y -= gap;
    zhuCeQueRenMiMaBox_ =
        addBox(host, at, "zhuCeUI/ziti_querenmima.png", boxWidth, 0, true, 36, true);
    addTagged(host, "zhuCeUI/anniu_querenzhuce.png", ax::Vec2(size.width / 2, size.height * 0.2f),
              2, &LogoScene::btnsZhuCeCallback);
}

void LogoScene::btnsZhuCeCallback(ax::Ref* sender, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    int tag = tagOf(sender);
    if (tag == 1) {
        if (zhuCePanel_) {
            zhuCePanel_->removeFromParent();
        }
        zhuCePanel_ = nullptr;
        // All four boxes lived in the removed panel.
        zhuCeIdBox_ = zhuCeMiMaBox_ = zhuCeQueRenMiMaBox_ = zhuCeNameBox_ = nullptr;
        return;
    }
    if (tag != 2) {
        return;
    }
    GlobalParameter* gp = &global_;
    std::string id = textOf(zhuCeIdBox_);
    std::string mima = textOf(zhuCeMiMaBox_);
    std::string nickname = textOf(zhuCeNameBox_);
    // The network state is read on each confirm, even when an earlier check already refuses the
    // form.
    std::string refusal = checkZhuCe(id, mima, textOf(zhuCeQueRenMiMaBox_), nickname, networkOk(),
                                     gp->getNameFilter());
    if (!refusal.empty()) {
        showWarnnineInfo(LocalizedStrings::getStringByKey(refusal));
        return;
    }
    gp->setPlayerID(id);
    gp->setPlayerMiMa(mima);
    gp->setName(nickname);
    // Unlike getDengLuXinXi this takes no arguments and has to draw on stored state, so the three
    // setters stay ahead of it and the panel stays open.
    DengLuHelper::getInstance()->sendZhuCe(getZhuCeXinXi());
    showWaittingLayer("");
}
