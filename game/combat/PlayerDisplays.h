#pragma once

#include <functional>
#include <string>

#include "base/Vec2.h"
#include "game/data/PlayerType.h"

namespace ax {
class ArmatureDisplay;
class Label;
class LabelAtlas;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace ax

// The small displays that float above one combatant: its blood bar, name, turn arrow, emoticons,
// used-skill badges, the rage and order hints, and the one-off effect armatures. They are
// children of the combatant's node, added in the order the combatant builds itself; this object
// only holds them and knows how they look.
class SkeletonLibrary;

class PlayerDisplays {
public:
    static constexpr const char* kEffectsSkeleton = "jinengtexiao";

    // A display of a loaded armature, registered with the animation clock; null without art.
    static ax::ArmatureDisplay* buildArmature(SkeletonLibrary& skeletons,
                                              const std::string& armature,
                                              const std::string& skeleton);
    // The role's battle head icon.
    static ax::Sprite* headIconFor(PlayerType type);

    explicit PlayerDisplays(ax::Node& figure) : figure_(figure) {}
    ~PlayerDisplays();
    PlayerDisplays(const PlayerDisplays&) = delete;
    PlayerDisplays& operator=(const PlayerDisplays&) = delete;

    // Where the effect armatures come from; until it is given, they are not built.
    void useSkeletons(SkeletonLibrary& skeletons) { skeletons_ = &skeletons; }

    // ---- building, in the order the combatant adds them ----
    void addEmoticonAnchor();
    // The looping order hint over the human's head (hidden).
    void addOrderHint();
    // The looping rage glow under every combatant (hidden).
    void addRageGlow();
    void addBloodBar(int blood, int total, float fraction);
    void addArrow();
    void addNameLabel(const std::string& name, bool computer);

    // ---- showing ----
    void showBlood(int blood, int total, float fraction);
    void setName(const std::string& name);
    void showBiaoQingGaoXing();
    void showBiaoQingShangXin();
    void showBaoQiTiShi(bool show);
    void showXiaDaZhiLingTiShi(bool show);
    // A badge floating up from the combatant: `icon` with the caption picture to its right.
    void showUsedSkillSpr(ax::Sprite* icon, const std::string& captionFile, float captionScale);
    void setArrowShown(bool shown);
    // Everything but the effects goes out of sight for good.
    void hideForDeath();
    // The blood bar and the name, hidden while the combatant is carried elsewhere.
    void setStatusShown(bool shown);
    // An effect armature of `skeleton` added to the combatant and registered with the animation
    // clock; played `playTimes` times (0 loops). Effects played a finite number of times remove
    // and dispose themselves when they complete, after `onComplete`.
    ax::ArmatureDisplay* addEffect(const std::string& skeleton, const std::string& armature,
                                   const std::string& name, const ax::Vec2& position, float scale,
                                   int z, const std::string& animation, int playTimes,
                                   std::function<void()> onComplete = nullptr);

    ax::Node* getBloodSpr() const { return bloodSpr_; }
    ax::Label* getNameLabel() const { return nameLabel_; }
    ax::Node* getBiaoQingNode() const { return biaoQingNode_; }
    ax::Sprite* getArrow() const { return arrow_; }
    ax::ArmatureDisplay* getBaoQiEffect() const { return baoQiEffect_; }
    ax::ArmatureDisplay* getZhiLingEffect() const { return zhiLingEffect_; }

private:
    ax::ArmatureDisplay* buildArmature(const std::string& armature, const std::string& skeleton);
    ax::Node& figure_;
    SkeletonLibrary* skeletons_ = nullptr;
    ax::Node* bloodSpr_ = nullptr;
    ax::ProgressTimer* bloodBar_ = nullptr;
    ax::LabelAtlas* bloodText_ = nullptr;
    ax::Label* nameLabel_ = nullptr;
    ax::Node* biaoQingNode_ = nullptr;
    ax::Sprite* arrow_ = nullptr;
    ax::ArmatureDisplay* baoQiEffect_ = nullptr;
    ax::ArmatureDisplay* zhiLingEffect_ = nullptr;
};
