#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Vec2.h"
#include "game/data/PlayerType.h"
#include "ui/Widget.h"

namespace ax {
class ActionInterval;
class LabelAtlas;
class Node;
namespace ui {
class Button;
}
}  // namespace ax

// Stateless helpers shared by the battle and the menus: plane geometry, number and time text, the
// numeral fonts, the full-screen dimming button, frame animations from numbered files, avatars
// and the per-role skeleton names.
class GameCommonUtils {
public:
    // Geometry
    // (b.x - p.x)(a.y - p.y) - (a.x - p.x)(b.y - p.y).
    static float pointMultpli(const ax::Vec2& p, const ax::Vec2& a, const ax::Vec2& b);
    static float pointDistance(const ax::Vec2& a, const ax::Vec2& b);
    static float getPointToLineDistance(const ax::Vec2& p, const ax::Vec2& a, const ax::Vec2& b);
    // Whether p lies left of the line through a and b at p's height. The line must not be
    // horizontal.
    static bool leftOfLine(const ax::Vec2& p, const ax::Vec2& a, const ax::Vec2& b);

    // Numbers, strings and time
    static std::string getNumToString(int n);
    static std::string getFloatNumToString(float x);
    static bool getIsSameStringInArr(const std::vector<std::string>& list, const std::string& s);
    static std::tm getCurrenDate();
    // year-month-day-hour-minute-second of the local time, unpadded.
    static std::string getCurrentTimeString();
    static std::string getTimeString(const std::tm& time);

    // Display
    static constexpr const char* kNumeralFont = "gameUI/ziti_shuzi.png";
    static constexpr const char* kGiftNumeralFont = "libao/xinzeng_ziti_shuzi.png";
    static constexpr const char* kDimmingPicture = "gameUI/bisha_zhezhao.png";
    static constexpr int kDimmingOpacity = 125;

    // The numeral font of blood bars, damage numbers and counters: "()*+,-./0123456789:".
    static ax::LabelAtlas* getNumTxetAtlax(const std::string& text);
    // A dimming button covering the visible area; touches reach `callback` when one is given.
    static ax::ui::Button* getFullScreenButton(
        const ax::ui::Widget::TouchCallback& callback = nullptr);
    // Shades everything `node` draws, itself and all its descendants, by `shade` over their own
    // colours, whatever their cascade settings; white takes the shade off. A colour set inside
    // the tree meanwhile shows unshaded until the next call.
    static void shadeTree(ax::Node* node, const ax::Color3B& shade);
    // The whole images named by `pattern` with first..last, `delay` seconds each, `loops` times.
    static ax::ActionInterval* getAnimationByImage(const std::string& pattern, int first, int last,
                                                   float delay, unsigned int loops);
    static ax::LabelAtlas* getLiBaoNumTxetAtlax(const std::string& text);
    // "obtained <amount> gold" of the gift screens.
    static ax::Node* getLiBaoHuoDeJinBiString(int amount);
    static void removeLiBaoTextures();
    static const std::vector<std::string>& getLiBaoTextureNames();
    // "gameUI/touxiang_%d.png" for 1..7, empty otherwise.
    static std::string getPlayerTouXiang(int n);

    // Role skeletons
    static std::string getPlayerArmatureName(PlayerType type);
    static std::string getPlayerArmatureTextureName(PlayerType type);
    static std::string getPlayerBonesName(PlayerType type);
    static int getPlayerArmatureIndex(PlayerType type);
};
