#include "game/menu/MainSceneLeaderboard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/display/GameCommonUtils.h"
#include "game/menu/MainScene.h"
#include "platform/UserDefault.h"
#include "renderer/TextureCache.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

constexpr int kRivals = 9;
// Rank 1 to 9 of the points board before the per-start bonus and the noise.
constexpr int kJiFenBase[kRivals] = {15000, 13500, 13000, 11800, 10200, 9300, 8700, 7000, 6200};
// The combat-power rows wait this far right of the window until their board is shown.
constexpr float kBoardGap = 1000;
// Draws per rival before a repeated name is accepted: a short name list must not hang the page.
constexpr int kNameDraws = 32;
const ax::Color3B kOwnColour(0, 0, 255);
const ax::Color3B kRivalColour(255, 0, 0);
const ax::Vec2 kPlatformAt(400, 250);
// A row is kRowHeight high, as far as the rows are apart (placeRows).
constexpr float kRowHeight = 52;
// A row's rank number lives between the plate's left edge and the name at kNameX.
constexpr float kNameX = 130;
constexpr float kRankMargin = 8;
constexpr float kRankSlot = kNameX - kRankMargin - 20;
constexpr float kNameSize = 34;
// A system-font line box holds more room below its letters than above them: lifted this much
// the letters, not the box, sit on the plate's middle line.
constexpr float kNameLift = 2;
// The caption picture before the score is about this wide; a name ends this far before it.
constexpr float kCaptionHalfWidth = 50;
constexpr float kNameGap = 12;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

// The two moves cancel out, so the node swings 10 to the right and back once a second without
// creeping away from its place.
ax::Action* swayForever() {
    return ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(10, 0)), ax::MoveBy::create(0.5f, ax::Vec2(-10, 0))}));
}

// The player's shown rank under `key`, moved one step and written back.
int nextShownRank(const char* key) {
    int rank = MainSceneLeaderboard::driftShownRank(store()->getIntegerForKey(key));
    store()->setIntegerForKey(key, rank);
    return rank;
}

// Adds a picture with a number on it to the page, or returns null without adding anything when the
// picture cannot be created. The label is anchored at its centre, so half its scaled width is
// added to `left`: a label 100 wide with `left` 110 is centred at 150 and starts at 110. The left
// edge thus stays put however many digits the value has.
ax::Sprite* addTotalFrame(ax::Node* page, const char* image, const ax::Vec2& at, int value,
                          float left) {
    ax::Sprite* frame = ax::Sprite::create(image);
    if (!frame) {
        return nullptr;
    }
    frame->setPosition(at);
    page->addChild(frame, 1);
    if (ax::LabelAtlas* label = GameCommonUtils::getNumTxetAtlax(std::to_string(value))) {
        label->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        label->setScale(0.8f);
        label->setPosition(ax::Vec2(label->getContentSize().width * 0.8f / 2 + left, 30));
        frame->addChild(label, 1);
    }
    return frame;
}

void placeRows(ax::Node* list, const std::vector<ax::Node*>& rows, const ax::Vec2& origin) {
    list->removeAllChildren();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        rows[i]->setPosition(origin + ax::Vec2(-310, -kRowHeight * static_cast<float>(i + 1)));
        // A plate taller than the row spacing overlaps the row below; drawing the upper rows
        // on top keeps every row's text clear of its neighbour's plate.
        list->addChild(rows[i], -static_cast<int>(i));
    }
}

ax::Node* createPaiHangItem(int rank, const std::string& name, int value, bool own,
                            const char* caption) {
    static const char* const kMedals[] = {"gameUI/tubiao_jinpai.png", "gameUI/tubiao_yinpai.png",
                                          "gameUI/tubiao_tongpai.png"};
    ax::Node* row = ax::Node::create();
    const ax::Color3B& colour = own ? kOwnColour : kRivalColour;
    // Everything on a row is centred on its plate, which is exactly one row high so no row's
    // plate hides part of another's.
    const float middle = kRowHeight / 2;
    if (ax::Sprite* plate = ax::Sprite::create("gameUI/kuangti_shuxing.png")) {
        plate->setAnchorPoint(ax::Vec2(0, 0));
        float own = plate->getContentSize().height;
        plate->setScale(2.6f, own > 0 ? kRowHeight / own : 1.0f);
        row->addChild(plate);
    }
    if (rank >= 1 && rank <= 3) {
        if (ax::Sprite* medal = ax::Sprite::create(kMedals[rank - 1])) {
            medal->setPosition(ax::Vec2(30, middle));
            medal->setScale(0.8f);
            row->addChild(medal);
        }
    }
    if (ax::LabelAtlas* number = GameCommonUtils::getNumTxetAtlax(std::to_string(rank))) {
        // The player's own rank runs to five digits: it has a slot of its own before the name
        // and shrinks only to fit that slot.
        float width = number->getContentSize().width;
        float scale = width > 0 ? std::min(0.8f, kRankSlot / width) : 0.8f;
        number->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        number->setScale(scale);
        number->setPosition(ax::Vec2(std::max(30.0f, width * scale / 2 + kRankMargin), middle));
        number->setColor(colour);
        number->setName("rank");
        row->addChild(number);
    }
    ax::Vec2 captionAt(420, middle);
    if (ax::Label* label = ax::Label::createWithSystemFont(name, "Arial", kNameSize)) {
        label->setAnchorPoint(ax::Vec2(0, 0.5f));
        label->setPosition(ax::Vec2(kNameX, middle + kNameLift));
        label->setColor(colour);
        label->setName("name");
        // A long name shrinks to end before the caption.
        float width = label->getContentSize().width;
        float room = captionAt.x - kCaptionHalfWidth - kNameGap - kNameX;
        if (width > room && width > 0) {
            label->setScale(room / width);
        }
        row->addChild(label);
    }
    if (ax::Sprite* picture = ax::Sprite::create(caption)) {
        picture->setPosition(captionAt);
        picture->setName("caption");
        row->addChild(picture);
    }
    if (ax::LabelAtlas* amount = GameCommonUtils::getNumTxetAtlax(std::to_string(value))) {
        amount->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        amount->setScale(0.9f);
        amount->setPosition(captionAt +
                            ax::Vec2(amount->getContentSize().width * 0.9f / 2 + 50, 0));
        amount->setColor(colour);
        amount->setName("value");
        row->addChild(amount);
    }
    return row;
}

}  // namespace

ax::Node* MainSceneLeaderboard::createJiFenItem(int rank, const std::string& name, int value,
                                                bool own) {
    return createPaiHangItem(rank, name, value, own, "gameUI/ziti_jifen.png");
}

ax::Node* MainSceneLeaderboard::createZhanLiItem(int rank, const std::string& name, int value,
                                                 bool own) {
    return createPaiHangItem(rank, name, value, own, "gameUI/ziti_zhanli.png");
}

int MainSceneLeaderboard::driftShownRank(int rank) {
    if (rank == 0) {
        return ax::Random::randomInt(10000, 20000);
    }
    if (ax::Random::randomInt(0, 10) > 5) {
        return rank + ax::Random::randomInt(1, 20);
    }
    int better = rank - ax::Random::randomInt(20, 50);
    return better <= 14 ? 15 : better;
}

void MainSceneLeaderboard::open() {
    if (!paiHangLayout_) {
        build();
    } else if (fightBoardZhanDouLi_ != global_.getZhanDouLi()) {
        createAllFightPaiHang(listOrigin_ + ax::Vec2(kBoardGap, 0));
    }
    paiHangLayout_->setVisible(true);
}

void MainSceneLeaderboard::build() {
    GlobalParameter* gp = &global_;
    paiHangLayout_ = ax::Node::create();
    // Under the player panel, which stays in view on every page.
    hub_.addChild(paiHangLayout_, 0);
    paiHangType_ = 0;

    if (ax::Sprite* platform = ax::Sprite::create("gameUI/tubiao_juesepingtai.png")) {
        platform->setPosition(kPlatformAt);
        platform->runAction(swayForever());
        paiHangLayout_->addChild(platform, 0);
    }
    if (GameRole* role = gp->getSelectedRole()) {
        if (ax::Node* display = role->getRoleArmatureDisplayPaiHang()) {
            display->removeFromParentAndCleanup(false);
            role->activeArmature(gp->getSelectedWeapon());
            display->setPosition(ax::Vec2(400, 330));
            display->setScale(1.4f);
            paiHangLayout_->addChild(display, 2);
        }
    }

    paiHangBackButton_ =
        hub_.addButton(paiHangLayout_, "gameUI/anniu_fanhui.png", ax::Vec2(100, 70),
                       &MainScene::menuCallbackBtnsInPaiHang, 0);
    paiHangLeftArrow_ =
        hub_.addButton(paiHangLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(800, 500),
                       &MainScene::menuCallbackBtnsInPaiHang, 1);
    paiHangRightArrow_ =
        hub_.addButton(paiHangLayout_, "gameUI/anniu_jiantou.png", ax::Vec2(1800, 500),
                       &MainScene::menuCallbackBtnsInPaiHang, 1);
    if (paiHangBackButton_) {
        paiHangBackButton_->setTag(kBackTag);
    }
    if (paiHangLeftArrow_) {
        paiHangLeftArrow_->setTag(kLeftTag);
        paiHangLeftArrow_->setVisible(false);
    }
    if (paiHangRightArrow_) {
        paiHangRightArrow_->setTag(kRightTag);
        paiHangRightArrow_->setScaleX(-1);
    }

    // The totals beside the platform keep the values of the moment the page was built.
    addTotalFrame(paiHangLayout_, "gameUI/kuangti_zhanli.png", kPlatformAt + ax::Vec2(-160, 0),
                  gp->getZhanDouLi(), 110);
    addTotalFrame(paiHangLayout_, "gameUI/kuangti_luandoujifen.png", kPlatformAt + ax::Vec2(200, 0),
                  gp->getLuanDouJiFen(), 180);

    ax::Scale9Sprite* frame = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (!frame) {
        frame = ax::Scale9Sprite::create();
    }
    frame->setContentSize(ax::Size(841, 780));
    frame->setPosition(ax::Vec2(1305, 500));
    paiHangLayout_->addChild(frame, 0);
    ax::Size size = frame->getContentSize();
    paiHangTitle_ = ax::Sprite::create("gameUI/ziti_jifenpaihang.png");
    if (paiHangTitle_) {
        paiHangTitle_->setPosition(ax::Vec2(size.width / 2, size.height - 82));
        frame->addChild(paiHangTitle_, 1);
    }
    ax::Size inner(size.width - 80, size.height - 180);
    ax::Vec2 innerAt(size.width / 2, size.height / 2 - 20);
    if (ax::Scale9Sprite* plate = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png")) {
        plate->setContentSize(inner);
        plate->setPosition(innerAt);
        frame->addChild(plate, 0);
    }
    // Only rows inside the inner frame show: the combat-power rows wait outside it.
    ax::Scale9Sprite* stencil = ax::Scale9Sprite::create("gameUI/kuangti_tongyong1.png");
    if (stencil) {
        stencil->setContentSize(inner);
        stencil->setPosition(innerAt);
    }
    ax::ClippingNode* clip = ax::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.8f);
    frame->addChild(clip, 1);
    jiFenList_ = ax::Node::create();
    zhanDouLiList_ = ax::Node::create();
    clip->addChild(jiFenList_);
    clip->addChild(zhanDouLiList_);

    listOrigin_ = ax::Vec2(size.width * frame->getScaleX() * 0.5f, 630);
    createAllJiFenPaiHang(listOrigin_);
    createAllFightPaiHang(listOrigin_ + ax::Vec2(kBoardGap, 0));
}

std::vector<std::string> MainSceneLeaderboard::drawRivalNames() const {
    GlobalParameter* gp = &global_;
    std::vector<std::string> names;
    for (int i = 0; i < kRivals; ++i) {
        std::string name = gp->getRandomUserName();
        for (int draw = 1;
             draw < kNameDraws && std::find(names.begin(), names.end(), name) != names.end();
             ++draw) {
            name = gp->getRandomUserName();
        }
        names.push_back(name);
    }
    return names;
}

void MainSceneLeaderboard::createAllJiFenPaiHang(const ax::Vec2& origin) {
    if (!jiFenList_) {
        return;
    }
    GlobalParameter* gp = &global_;
    int starts = store()->getIntegerForKey(SavedKeys::gameStartTimes);
    std::vector<std::string> names = drawRivalNames();
    std::vector<ax::Node*> rows;
    for (int i = 0; i < kRivals; ++i) {
        int value = starts * 200 + kJiFenBase[i] + ax::Random::randomInt(0, 100);
        rows.push_back(createJiFenItem(i + 1, names[i], value, false));
    }
    int rank = nextShownRank(SavedKeys::playerJifenPaiHang);
    rows.push_back(createJiFenItem(rank, gp->getName(), gp->getLuanDouJiFen(), true));
    placeRows(jiFenList_, rows, origin);
}

void MainSceneLeaderboard::createAllFightPaiHang(const ax::Vec2& origin) {
    if (!zhanDouLiList_) {
        return;
    }
    GlobalParameter* gp = &global_;
    int power = gp->getZhanDouLi();
    fightBoardZhanDouLi_ = power;
    int top = power + ax::Random::randomInt(1500, 2000) + 1800;
    std::vector<std::string> names = drawRivalNames();
    std::vector<ax::Node*> rows;
    for (int i = 0; i < kRivals; ++i) {
        int value = top - 200 * i + ax::Random::randomInt(0, 150);
        rows.push_back(createZhanLiItem(i + 1, names[i], value, false));
    }
    int rank = nextShownRank(SavedKeys::playerZhanLiPaiHang);
    rows.push_back(createZhanLiItem(rank, gp->getName(), power, true));
    // The lists may have been slid to the other board; the new rows join them where they are.
    placeRows(zhanDouLiList_, rows, origin);
}

void MainSceneLeaderboard::shiftBoards(float dx) {
    for (ax::Node* list : {jiFenList_, zhanDouLiList_}) {
        if (list) {
            list->runAction(ax::MoveBy::create(0.3f, ax::Vec2(dx, 0)));
        }
    }
}

void MainSceneLeaderboard::press(int tag) {
    switch (tag) {
        case kRightTag:
            if (paiHangType_ != 0) {
                return;
            }
            paiHangType_ = 1;
            paiHangLeftArrow_->setVisible(true);
            paiHangRightArrow_->setVisible(false);
            shiftBoards(-kBoardGap);
            if (paiHangTitle_) {
                paiHangTitle_->setTexture("gameUI/ziti_zhanlipaihang.png");
            }
            break;
        case kLeftTag:
            if (paiHangType_ != 1) {
                return;
            }
            paiHangType_ = 0;
            paiHangLeftArrow_->setVisible(false);
            paiHangRightArrow_->setVisible(true);
            shiftBoards(kBoardGap);
            if (paiHangTitle_) {
                paiHangTitle_->setTexture("gameUI/ziti_jifenpaihang.png");
            }
            break;
        case kBackTag:
            hub_.getMainLayout()->setVisible(true);
            paiHangLayout_->setVisible(false);
            break;
        default:
            break;
    }
}
