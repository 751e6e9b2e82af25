#pragma once

#include <array>
#include <vector>

#include "base/Vec2.h"

class GlobalParameter;
class MainScene;

namespace ax {
class LabelAtlas;
class Node;
namespace ui {
class Button;
}
}  // namespace ax

// The hub's role page: a carousel of the four playable roles with their heads above, the
// attribute panel, buying a role and strengthening the four attributes of an owned one. Its
// nodes hang on the hub, whose handlers its buttons call; showing an owned role chooses it.
class MainSceneRolePage {
public:
    static constexpr int kRoleCount = 4;

    MainSceneRolePage(MainScene& hub, GlobalParameter& global) : hub_(hub), global_(global) {}
    MainSceneRolePage(const MainSceneRolePage&) = delete;
    MainSceneRolePage& operator=(const MainSceneRolePage&) = delete;

    // Builds the page, hidden, on the hub.
    void build();
    // The shown role's figures, costs and buy or strengthen controls.
    void refresh();
    // The head row after a move; `forward` after the right arrow.
    void checkCharactorIndex(bool forward);
    void showNext();
    void showPrevious();
    void buyShown();
    // One strengthening step of the selected role: pays and books it, or shows the price.
    void tryQiangHua(int attribute);
    void showShengJiAni(const ax::Vec2& position);

    ax::Node* getJueSeLayout() const { return jueSeLayout_; }
    int getCharactorIndex() const { return charactorIndex_; }
    const std::vector<ax::Node*>& getRoleHeads() const { return roleHeads_; }
    const std::vector<ax::Node*>& getRoleDisplays() const { return roleDisplays_; }
    ax::LabelAtlas* getRoleAttrLabel(int i) const { return roleAttrLabels_.at(i); }
    ax::LabelAtlas* getQiangHuaCostLabel(int i) const { return qiangHuaCostLabels_.at(i); }
    // The icon button of each strengthening control: blood, damage, defense, speed.
    ax::ui::Button* getQiangHuaButton(int i) const { return qiangHuaButtons_.at(i); }
    ax::Node* getRoleBuyGroup() const { return roleBuyGroup_; }
    ax::LabelAtlas* getRolePriceLabel() const { return rolePriceLabel_; }
    ax::Node* getRoleOwnedGroup() const { return roleOwnedGroup_; }
    ax::ui::Button* getRoleBuyButton() const { return roleBuyButton_; }
    ax::ui::Button* getRoleLeftArrow() const { return roleLeftArrow_; }
    ax::ui::Button* getRoleRightArrow() const { return roleRightArrow_; }
    ax::LabelAtlas* getJueSeZhanDouLiLabel() const { return jueSeZhanDouLiLabel_; }
    ax::ui::Button* getJueSeStartButton() const { return jueSeStartButton_; }
    ax::Node* getDamageUpButton() const { return damageUpButton_; }

private:
    void addQiangHuaControl(int attribute);
    void buildRoleHeads();
    void buildRoleDisplays();
    void buildRoleBuyGroup(ax::Node* panel);

    MainScene& hub_;
    GlobalParameter& global_;
    ax::Node* jueSeLayout_ = nullptr;
    int charactorIndex_ = 0;
    // The displays belong to the catalogue's roles and are borrowed while shown here.
    std::vector<ax::Node*> roleHeads_;
    std::vector<ax::Node*> roleDisplays_;
    std::array<ax::LabelAtlas*, 4> roleAttrLabels_{};
    std::array<ax::ui::Button*, 4> qiangHuaButtons_{};
    std::array<ax::LabelAtlas*, 4> qiangHuaCostLabels_{};
    ax::ui::Button* roleBuyButton_ = nullptr;
    ax::ui::Button* roleLeftArrow_ = nullptr;
    ax::ui::Button* roleRightArrow_ = nullptr;
    ax::Node* roleBuyGroup_ = nullptr;
    ax::LabelAtlas* rolePriceLabel_ = nullptr;
    ax::Node* roleOwnedGroup_ = nullptr;
    ax::LabelAtlas* jueSeZhanDouLiLabel_ = nullptr;
    ax::ui::Button* jueSeStartButton_ = nullptr;
    ax::Node* damageUpButton_ = nullptr;
};
