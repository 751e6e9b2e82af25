#include "game/menu/MainScene.h"
#include "ui/Button.h"

namespace {
constexpr int kBackTag = 3;
}

// An empty leaderboard page with its back button; the two boards come with the page itself.
void MainScene::initPaiHang() {
    if (!paiHangLayout_) {
        paiHangLayout_ = ax::Node::create();
        addChild(paiHangLayout_);
        ax::ui::Button* back = addButton(paiHangLayout_, "gameUI/anniu_fanhui.png",
                                         ax::Vec2(100, 70), &MainScene::menuCallbackBtnsInPaiHang);
        if (back)
            back->setTag(kBackTag);
    }
    paiHangLayout_->setVisible(true);
}

void MainScene::createAllJiFenPaiHang(const ax::Vec2&) {}
void MainScene::createAllFightPaiHang(const ax::Vec2&) {}

ax::Node* MainScene::createJiFenItem(int, const std::string&, int, bool) {
    return ax::Node::create();
}

ax::Node* MainScene::createZhanLiItem(int, const std::string&, int, bool) {
    return ax::Node::create();
}

void MainScene::menuCallbackBtnsInPaiHang(ax::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<ax::Node*>(sender);
    if (node && node->getTag() == kBackTag) {
        mainLayout_->setVisible(true);
        paiHangLayout_->setVisible(false);
    }
}
