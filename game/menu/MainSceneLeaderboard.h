#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"

class GlobalParameter;
class MainScene;

namespace ax {
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ax

// The hub's leaderboard page: a points board and a combat-power board, both made up on the
// device from the random-name list, with the player's own row last under a shown rank that
// drifts each time the board is made. It never reads the server's lists, so it looks the same
// offline. Built on its first opening and re-shown afterwards; its nodes hang on the hub, whose
// handler its three buttons call.
class MainSceneLeaderboard {
public:
    static constexpr int kBackTag = 3;
    static constexpr int kLeftTag = 4;
    static constexpr int kRightTag = 5;

    // The player's shown rank on an offline board after one more showing: a first showing
    // lands between 10000 and 20000; afterwards it worsens by 1..20 or improves by 20..50,
    // never past 15.
    static int driftShownRank(int rank);
    // One board row: rank (with a medal for the first three), name, caption and value.
    static ax::Node* createJiFenItem(int rank, const std::string& name, int value, bool own);
    static ax::Node* createZhanLiItem(int rank, const std::string& name, int value, bool own);

    MainSceneLeaderboard(MainScene& hub, GlobalParameter& global) : hub_(hub), global_(global) {}
    MainSceneLeaderboard(const MainSceneLeaderboard&) = delete;
    MainSceneLeaderboard& operator=(const MainSceneLeaderboard&) = delete;

    // Builds the page on the first call; later ones remake the combat-power board if the
    // player's combat power changed, then show the page.
    void open();
    void createAllJiFenPaiHang(const ax::Vec2& origin);
    void createAllFightPaiHang(const ax::Vec2& origin);
    // What the button tagged `tag` does: slide to the other board, or go back to the main page.
    void press(int tag);

    ax::Node* getPaiHangLayout() const { return paiHangLayout_; }
    int getPaiHangType() const { return paiHangType_; }
    ax::Node* getJiFenList() const { return jiFenList_; }
    ax::Node* getZhanDouLiList() const { return zhanDouLiList_; }
    ax::Sprite* getPaiHangTitle() const { return paiHangTitle_; }
    ax::ui::Button* getPaiHangLeftArrow() const { return paiHangLeftArrow_; }
    ax::ui::Button* getPaiHangRightArrow() const { return paiHangRightArrow_; }
    ax::ui::Button* getPaiHangBackButton() const { return paiHangBackButton_; }

private:
    void build();
    // Nine different rival names where the name list allows it.
    std::vector<std::string> drawRivalNames() const;
    void shiftBoards(float dx);

    MainScene& hub_;
    GlobalParameter& global_;
    ax::Node* paiHangLayout_ = nullptr;
    int paiHangType_ = 0;
    ax::Node* jiFenList_ = nullptr;
    ax::Node* zhanDouLiList_ = nullptr;
    ax::Vec2 listOrigin_;
    ax::Sprite* paiHangTitle_ = nullptr;
    ax::ui::Button* paiHangLeftArrow_ = nullptr;
    ax::ui::Button* paiHangRightArrow_ = nullptr;
    ax::ui::Button* paiHangBackButton_ = nullptr;
    int fightBoardZhanDouLi_ = 0;
};
