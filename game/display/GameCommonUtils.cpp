/*
 * Computes plane geometry, formats text and builds small display nodes, keeping nothing between
 * calls except the gift texture name list. The helpers feed one another: the line distance divides
 * the cross product by the line's length, the gift gold text goes from number to string to label,
 * and the texture clean-up walks the shared name list. The dimming button and the gift text can
 * come back null, so callers check before adding them. Shading goes down a node tree by recursion
 * and changes displayed colours only.
 */
#include "game/display/GameCommonUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actions/Animate.h"
#include "actions/Animation.h"
#include "game/data/GameRole.h"
#include "game/data/GiftTextures.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/Button.h"

// The size is twice the area of the triangle p, a, b, and the sign tells the side: with y pointing
// up it is negative when p lies left of the direction a to b, positive on the right and 0 on the
// line. For a (0, 0), b (4, 0), p (2, 3) it gives 2 * -3 - (-2 * -3) = -12.
float GameCommonUtils::pointMultpli(const ax::Vec2& p, const ax::Vec2& a, const ax::Vec2& b) {
    return (b.x - p.x) * (a.y - p.y) - (a.x - p.x) * (b.y - p.y);
}

float GameCommonUtils::pointDistance(const ax::Vec2& a, const ax::Vec2& b) {
    return a.distance(b);
}

// The cross product is base times height, so dividing by the base leaves the height: 12 / 4 = 3
// for the points (0, 0), (4, 0) and p (2, 3). The distance is to the endless line, not to the
// segment, and a and b must be different points.
float GameCommonUtils::getPointToLineDistance(const ax::Vec2& p, const ax::Vec2& a,
                                              const ax::Vec2& b) {
    return std::fabs(pointMultpli(p, a, b)) / pointDistance(a, b);
}

// Finds the line's x at p's height and compares. With a (0, 0), b (2, 4) and p (0, 2) the line is
// at 0.5 * (2 - 4) + 2 = 1, right of p's 0, so the answer is true. A point exactly on the line
// does not count as left.
bool GameCommonUtils::leftOfLine(const ax::Vec2& p, const ax::Vec2& a, const ax::Vec2& b) {
    float lineX = (a.x - b.x) / (a.y - b.y) * (p.y - b.y) + b.x;
    return lineX > p.x;
}

// The longest int text, "-2147483648", takes 11 characters and a terminator, so 16 are enough.
std::string GameCommonUtils::getNumToString(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// Even the largest float prints as 39 digits, a sign and two decimals, which fits in 64
// characters.
std::string GameCommonUtils::getFloatNumToString(float x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", double(x));
    return text;
}

bool GameCommonUtils::getIsSameStringInArr(const std::vector<std::string>& list,
                                           const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// localtime_r fills the caller's own struct, so the result does not depend on the shared buffer
// that localtime uses.
std::tm GameCommonUtils::getCurrenDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// tm counts years from 1900 and months from 0, hence the two additions: tm_year 100 with tm_mon 0
// prints as "2000-1-...".
std::string GameCommonUtils::getTimeString(const std::tm& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string GameCommonUtils::getCurrentTimeString() {
    return getTimeString(getCurrenDate());
}

// The picture is a strip of 31 by 42 cells starting at '(', and a character's cell is its code
// minus that of '(': '0' is 48 - 40 = cell 8. A new picture must keep the cell size and the order.
ax::LabelAtlas* GameCommonUtils::getNumTxetAtlax(const std::string& text) {
    return ax::LabelAtlas::create(text, kNumeralFont, 31, 42, '(');
}

// This strip starts at '0', so a digit is its own cell number, and signs such as '-' come before
// the first cell.
ax::LabelAtlas* GameCommonUtils::getLiBaoNumTxetAtlax(const std::string& text) {
    return ax::LabelAtlas::create(text, kGiftNumeralFont, 70, 91, '0');
}

ax::ui::Button* GameCommonUtils::getFullScreenButton(
    const ax::ui::Widget::TouchCallback& callback) {
    ax::ui::Button* button = ax::ui::Button::create(kDimmingPicture);
    if (!button) {
        return nullptr;
    }
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    ax::Vec2 origin = director->getVisibleOrigin();
    ax::Size size = button->getContentSize();
    // An empty picture would mean a division by zero. Each axis gets its own factor, so the
    // picture is stretched and not kept in proportion: 100 by 50 on a visible area of 800 by 600
    // scales by 8 and 12.
    if (size.width > 0 && size.height > 0) {
        button->setScale(visible.width / size.width, visible.height / size.height);
    }
    button->setPosition(origin + ax::Vec2(visible.width / 2, visible.height / 2));
    button->setOpacity(kDimmingOpacity);
    if (callback) {
        button->addTouchEventListener(callback);
    }
    return button;
}

// The pattern is a printf format that takes the frame number, and both ends are included: first 1,
// last 8 and a delay of 0.1 give eight frames and 0.8 seconds a loop. When first is greater than
// last, the animation has no frames.
ax::ActionInterval* GameCommonUtils::getAnimationByImage(const std::string& pattern, int first,
                                                         int last, float delay,
                                                         unsigned int loops) {
    ax::Animation* animation = ax::Animation::create();
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    for (int i = first; i <= last; ++i) {
        char name[512];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        // A missing picture still takes its turn, as the placeholder.
        ax::Texture2D* texture = cache->addImage(name);
        ax::Rect whole(ax::Vec2::ZERO, texture->getContentSize());
        animation->addSpriteFrame(ax::SpriteFrame::createWithTexture(texture, whole));
    }
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return ax::Animate::create(animation);
}

ax::Node* GameCommonUtils::getLiBaoHuoDeJinBiString(int amount) {
    ax::LabelAtlas* label = getLiBaoNumTxetAtlax(getNumToString(amount));
    if (!label) {
        return nullptr;
    }
    ax::Size labelSize = label->getContentSize();
    ax::Sprite* obtained = ax::Sprite::create("libao/xinzeng_ziti_huode.png");
    ax::Sprite* gold = ax::Sprite::create("libao/xinzeng_ziti_jinbi.png");
    // Without both captions the bare number is still returned, so the amount shows in any case.
    if (!obtained || !gold) {
        return label;
    }
    // The label is the node handed back, and the captions are its children, placed outside its
    // box. A left caption 100 wide is centred at -55, so its right edge ends 5 before the number.
    float obtainedWidth = obtained->getContentSize().width;
    obtained->setPosition(-obtainedWidth / 2 - 5, labelSize.height / 2);
    gold->setPosition(labelSize.width + obtainedWidth / 2 + 5, labelSize.height / 2);
    label->addChild(obtained);
    label->addChild(gold);
    return label;
}

const std::vector<std::string>& GameCommonUtils::getLiBaoTextureNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names(kLiBaoTextureNames.begin(),
                                                kLiBaoTextureNames.end());
    return names;
}

void GameCommonUtils::removeLiBaoTextures() {
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    for (const std::string& name : getLiBaoTextureNames()) {
        // Pictures that are not in the cache are passed over, so this can be called whether or not
        // the gift screens were shown.
        if (cache->getTextureForKey(name)) {
            cache->removeTextureForKey(name);
        }
    }
}

std::string GameCommonUtils::getPlayerTouXiang(int n) {
    if (n < 1 || n > 7) {
        return "";
    }
    return "gameUI/touxiang_" + std::to_string(n) + ".png";
}

// Skeleton file, texture file and bones name belong together, so the three functions must split
// the types alike: Monster has its own set, while Role5 and Role6 share the players'.
std::string GameCommonUtils::getPlayerArmatureName(PlayerType type) {
    return type == Monster ? "player/moster_l_stand_001_ske.json" : "player/juese_ske.json";
}

std::string GameCommonUtils::getPlayerArmatureTextureName(PlayerType type) {
    return type == Monster ? "player/moster_l_stand_001_tex.json" : "player/juese_tex.json";
}

std::string GameCommonUtils::getPlayerBonesName(PlayerType type) {
    return type == Monster ? "enemy1" : "juese";
}

// The table belongs to the role catalogue; this helper only forwards to it.
int GameCommonUtils::getPlayerArmatureIndex(PlayerType type) {
    return GameRole::armatureIndexFor(type);
}

namespace {

// Multiplies channel by channel on a scale where 255 is 1, so white changes nothing and 200 shaded
// by 128 becomes 25600 / 255 = 100, rounded down.
ax::Color3B times(const ax::Color3B& a, const ax::Color3B& b) {
    return ax::Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                       static_cast<uint8_t>(a.b * b.b / 255));
}

// A cascading node has passed its shaded colour on to its children already; under any other the
// children take the shade themselves.
void shadeChildren(ax::Node* node, const ax::Color3B& shade) {
    for (ax::Node* child : node->getChildren()) {
        if (!node->isCascadeColorEnabled()) {
            child->updateDisplayedColor(shade);
        }
        // The walk goes on below cascading nodes too, because a deeper node with cascading off
        // stops the colour from passing further down.
        shadeChildren(child, shade);
    }
}

}  // namespace

void GameCommonUtils::shadeTree(ax::Node* node, const ax::Color3B& shade) {
    if (!node) {
        return;
    }
    // The node starts from what its parent would hand it anyway, or white under a parent that does
    // not cascade. Only the displayed colour is updated and the node's own colour stays, which is
    // why a later call with white brings the normal look back.
    ax::Node* parent = node->getParent();
    ax::Color3B inherited = parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor()
                                                                      : ax::Color3B::WHITE;
    node->updateDisplayedColor(times(inherited, shade));
    shadeChildren(node, shade);
}
