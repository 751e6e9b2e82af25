#pragma once

#include <array>
#include <vector>

class GlobalParameter;
class MainScene;

namespace ax {
class LabelAtlas;
class Node;
namespace ui {
class Button;
}
}  // namespace ax

// The hub's weapon page: a carousel of the ten weapons with their icons above, the attribute
// panel, buying a weapon and equipping an owned one. Showing a weapon never equips it. Its
// nodes hang on the hub, whose handlers its buttons call.
class MainSceneWeaponPage {
public:
    MainSceneWeaponPage(MainScene& hub, GlobalParameter& global) : hub_(hub), global_(global) {}
    MainSceneWeaponPage(const MainSceneWeaponPage&) = delete;
    MainSceneWeaponPage& operator=(const MainSceneWeaponPage&) = delete;

    // Builds the page, hidden, on the hub.
    void build();
    // The shown weapon's figures and its buy or equip controls.
    void refresh();
    // The icon row after a move; `forward` after the right arrow.
    void checkWeaponIndex(bool forward);
    void showNext();
    void showPrevious();
    void buyShown();
    void equipShown();

    ax::Node* getWuQiLayout() const { return wuQiLayout_; }
    int getWeaponIndex() const { return weaponIndex_; }
    const std::vector<ax::Node*>& getWeaponIcons() const { return weaponIcons_; }
    const std::vector<ax::Node*>& getWeaponDisplays() const { return weaponDisplays_; }
    ax::LabelAtlas* getWeaponAttrLabel(int i) const { return weaponAttrLabels_.at(i); }
    ax::Node* getWeaponBuyGroup() const { return weaponBuyGroup_; }
    ax::LabelAtlas* getWeaponPriceLabel() const { return weaponPriceLabel_; }
    ax::Node* getWeaponOwnedGroup() const { return weaponOwnedGroup_; }
    ax::ui::Button* getWeaponBuyButton() const { return weaponBuyButton_; }
    ax::Node* getEquipButton() const { return equipButton_; }
    ax::Node* getEquippedMarker() const { return equippedMarker_; }
    ax::Node* getWeaponInfoLabel() const { return weaponInfoLabel_; }
    ax::ui::Button* getWeaponLeftArrow() const { return weaponLeftArrow_; }
    ax::ui::Button* getWeaponRightArrow() const { return weaponRightArrow_; }
    ax::ui::Button* getWeaponStartButton() const { return weaponStartButton_; }
    const std::vector<ax::Node*>& getWeaponEffects() const { return weaponEffects_; }

private:
    void buildWeaponEffects();
    void buildWeaponRow();
    void buildWeaponGroups(ax::Node* panel);

    MainScene& hub_;
    GlobalParameter& global_;
    ax::Node* wuQiLayout_ = nullptr;
    int weaponIndex_ = 0;
    std::vector<ax::Node*> weaponIcons_;
    std::vector<ax::Node*> weaponDisplays_;
    std::array<ax::LabelAtlas*, 6> weaponAttrLabels_{};
    ax::Node* weaponBuyGroup_ = nullptr;
    ax::LabelAtlas* weaponPriceLabel_ = nullptr;
    ax::Node* weaponOwnedGroup_ = nullptr;
    ax::Node* equipButton_ = nullptr;
    ax::Node* equippedMarker_ = nullptr;
    ax::Node* weaponInfoLabel_ = nullptr;
    ax::ui::Button* weaponBuyButton_ = nullptr;
    ax::ui::Button* weaponLeftArrow_ = nullptr;
    ax::ui::Button* weaponRightArrow_ = nullptr;
    ax::ui::Button* weaponStartButton_ = nullptr;
    // Skeletal effects on the weapon platform; the hub takes them off when it goes.
    std::vector<ax::Node*> weaponEffects_;
};
