/*
 * Holds the texts as tables in code and turns them into resource files under strings/. The table
 * accessors build their data once, in function-local statics, and hand out references, while the
 * nickname pool is computed again at each call from a fixed seed. writeAll passes the string
 * table, the word filter, its separator and the nicknames to a ResourceWriter. fontCharacters runs
 * the drawn texts through decodeUtf8 to collect their code points, so a text edited here can
 * change the font's character set as well as the written files.
 */
#include "TextTables.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <random>
#include <set>

#include "PlistWriter.h"
#include "ResourceWriter.h"

namespace assetgen {

// The title is also spelled out inside the banQuan and LeaderString_1 texts of strings(), so a new
// title has to be entered there too.
const std::string& TextTables::gameTitle() {
    static const std::string t = "弓弹乱斗";
    return t;
}

const std::vector<std::string>& TextTables::roleNames() {
    // By armature number 1..6; the first four can be bought, 5 and 6 appear only as enemies.
    static const std::vector<std::string> n = {"阿青", "林风", "铁牙", "赤羽", "紫瑶", "黑骑"};
    return n;
}

// The order matches the WeaponInfo texts: index i goes with number i + 1, so 寒冰箭 at index 5 is
// described by WeaponInfo_6. WeaponInfo_11 has no name in this list.
const std::vector<std::string>& TextTables::weaponNames() {
    static const std::vector<std::string> n = {"铁铃铛", "银铃铛", "残虹箭", "折叠弩", "破月箭",
                                               "寒冰箭", "螺旋弩", "长弓箭", "黑匣子", "铁扇子"};
    return n;
}

// A vector does not reject a key entered twice, so keys have to be kept unique by hand. %d and %s
// are printf-style placeholders: a reworded text must keep their number, order and type. The break
// in tuiChuQueRen is stored as a backslash followed by n, not as a newline character.
const std::vector<std::pair<std::string, std::string>>& TextTables::strings() {
    static const std::vector<std::pair<std::string, std::string>> s = {
        {"zhengZaiDengLu", "正在登录，请稍候……"},
        {"WarnningIDNull", "请输入账号"},
        {"ZhangHaoFeiFa", "账号含有不允许的字符，请换一个"},
        {"WarnningNiChengNull", "请输入昵称"},
        {"WarnningNiChengFeiFa", "昵称含有不文明用语，请换一个"},
        {"WarnningMiMaBuYiZhi", "两次输入的密码不一致"},
        {"WarnningIDMiMaError", "账号或密码错误"},
        {"WarnningZhuCeYongHuYiCunZai", "这个账号已经被注册了"},
        {"WarnningNetwork", "网络不给力，请检查网络后重试"},
        {"WarnningConnectError", "连接服务器失败，请稍后再试"},
        {"WarnningServerBusy", "服务器繁忙，请稍后再试"},
        {"WarnningZhuCeFeiFa", "账号或昵称不能用：首尾不能有空格，也不能有看不见的字符"},
        {"banQuan", "弓弹乱斗 版权所有 仅供学习交流"},
        {"WanJia", "玩家%d"},
        {"guanKa", "第%d关"},
        {"IDString", "账号：%s"},
        {"StarLevelString_1", "通关即可获得一颗星"},
        {"StarLevelString_2", "%d次攻击内通关获得两颗星"},
        {"StarLevelString_3", "%d次攻击内通关获得三颗星"},
        {"GuoGuanTiShi", "攻击次数越少，获得的星星越多"},
        {"shiBaiBiaoTi", "挑战失败"},
        {"shiBaiTiShi", "强化角色、换把好武器，再来挑战吧"},
        {"liBaoTiShi", "送你一份见面礼，点击打开"},
        {"liBaoLingQuTiShi", "金币已放进背包，点击确定开始冒险"},
        {"luanDouKaiQiTiShi", "乱斗模式已开启，快去和其他玩家一决高下！"},
        {"GongJiTiShi", "拉"},
        {"tuiChuQueRen", "确定要退出战斗吗？\\n本局进度将不会保存"},
        {"queRen", "确认"},
        {"quXiao", "取消"},
        {"GouMaiJinBiBuZhu", "金币不足，多打几关再来吧"},
        {"luanDouSuoDingTiShi", "通过第%d关后开启乱斗模式"},
        {"guanKaSunHuaiTiShi", "关卡数据已损坏，无法开始"},
        {"baoCunShiBaiTiShi", "存档写入失败，本局奖励没有保存，可以重新挑战本局"},
        {"jiangLiWeiBaoCun", "本局奖励未保存"},
        {"gouMaiBaoCunShiBai", "存档写入失败，本次购买没有生效，金币未扣除"},
        // The tutorial's texts, each saying what its step asks of the player at that step.
        {"LeaderString_1", "欢迎来到弓弹乱斗！让我来教你战斗。点击屏幕继续"},
        {"LeaderString_2", "看到那个铃铛了吗？点击屏幕，然后按住左下角的箭头走到铃铛那里"},
        {"LeaderString_3", "在角色附近按住屏幕，向后下方拖动调整角度和力度，松开手指发射！"},
        {"LeaderString_4", "又来了三只怪物！点击屏幕继续"},
        {"LeaderString_5", "怪物太多了！用下方的分裂攻击技能，再拖动发射，一次射出三发"},
        {"LeaderString_6",
         "点击竹蜻蜓技能，再拖动发射：竹蜻蜓落在哪里，你就飞到哪里。飞向发光的标记吧"},
        {"LeaderString_7", "飞得好！竹蜻蜓能带你去更好的位置。点击屏幕继续"},
        {"LeaderString_8", "怒气满了！点击右下角的必杀按钮，再拖动发射，这一击伤害翻倍"},
        {"WeaponInfo_1", "铁铃铛：沉甸甸的铃铛，旋转着砸向敌人"},
        {"WeaponInfo_2", "银铃铛：更轻巧的铃铛，爆炸范围更大"},
        {"WeaponInfo_3", "残虹箭：带着红光的利箭，伤害可观"},
        {"WeaponInfo_4", "折叠弩：便携的连弩，射出结实的弩箭"},
        {"WeaponInfo_5", "破月箭：月牙箭头，能劈开坚硬的地面"},
        {"WeaponInfo_6", "寒冰箭：冰冷刺骨，暴击率高"},
        {"WeaponInfo_7", "螺旋弩：旋转的弩箭，威力强大"},
        {"WeaponInfo_8", "长弓箭：结实的长弓，攻守兼备"},
        {"WeaponInfo_9", "黑匣子：装满火药的神秘匣子"},
        {"WeaponInfo_10", "铁扇子：扇出旋转的铁扇，横扫一切"},
        {"WeaponInfo_11", "狼牙：野狼的獠牙，近身撕咬"},
    };
    return s;
}

// No word may contain the separator, because writeAll joins the words with it and such a word
// would read as two.
const std::vector<std::string>& TextTables::forbiddenWords() {
    static const std::vector<std::string> w = {"傻瓜", "笨蛋",  "混蛋", "垃圾",   "去死",
                                               "外挂", "作弊",  "代练", "管理员", "客服",
                                               "官方", "admin", "GM",   "fuck",   "shit"};
    return w;
}

const std::string& TextTables::separator() {
    static const std::string s = "|";
    return s;
}

// Pairs 20 first words with 16 second ones for 320 names, shuffles them, keeps 240 and appends 20
// Latin ones, 260 in all. Each call must give the same pool, because writeAll and fontCharacters
// build it separately: another choice could put a name in gameData.json whose characters the font
// set lacks.
std::vector<std::string> TextTables::nicknames() {
    static const std::vector<std::string> first = {
        "快乐", "勇敢", "闪电", "月光", "小小", "无敌", "飞天", "酷酷", "疾风", "星辰",
        "糖果", "布丁", "大力", "神射", "清风", "云朵", "火焰", "冰霜", "森林", "海浪"};
    static const std::vector<std::string> second = {"小猫", "兔子", "熊猫", "猎人", "射手", "骑士",
                                                    "少年", "少女", "侠客", "小狐", "小龙", "大侠",
                                                    "弓手", "旅人", "飞鱼", "萝卜"};
    std::vector<std::string> all;
    for (const auto& a : first) {
        for (const auto& b : second) {
            all.push_back(a + b);
        }
    }
    // The standard fixes the numbers mt19937 yields for a seed but not those of its distributions,
    // so the loop takes a plain remainder.
    std::mt19937 rng(4242);
    // std::shuffle's algorithm is not fixed by the standard; a hand-written Fisher-Yates is.
    for (size_t i = all.size() - 1; i > 0; --i) {
        std::swap(all[i], all[rng() % (i + 1)]);
    }
    // The names were built in blocks of 16 per first word, so without the shuffle this cut would
    // lose the last five first words entirely.
    all.resize(240);
    // Gives Player100, Player137 and so on up to Player803.
    for (int i = 0; i < 20; ++i) {
        all.push_back("Player" + std::to_string(100 + i * 37));
    }
    return all;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. 弓 is E5
// BC 93: 5, then 17C, then 5F13 in hexadecimal. Nothing is validated, so a stray continuation byte
// comes out as a code point of its own.
std::vector<unsigned> decodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        unsigned cp = c;
        int extra = 0;
        if (c >= 0xf0) {
            cp = c & 7;
            extra = 3;
        } else if (c >= 0xe0) {
            cp = c & 15;
            extra = 2;
        } else if (c >= 0xc0) {
            cp = c & 31;
            extra = 1;
        }
        ++i;
        // The size check ends a sequence cut off by the end of the string, which then yields a
        // partial value.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (s[i] & 63);
        }
        out.push_back(cp);
    }
    return out;
}

std::vector<unsigned> TextTables::fontCharacters() {
    // The set drops duplicates and keeps the result in ascending order.
    std::set<unsigned> cps;
    for (unsigned c = 32; c < 127; ++c) {
        cps.insert(c);
    }
    auto addText = [&](const std::string& t) {
        for (unsigned c : decodeUtf8(t)) {
            // Control characters such as a newline have no glyph to draw.
            if (c >= 32) {
                cps.insert(c);
            }
        }
    };
    for (const auto& [k, v] : strings()) {
        addText(v);
    }
    for (const auto& n : nicknames()) {
        addText(n);
    }
    for (const auto& n : roleNames()) {
        addText(n);
    }
    for (const auto& n : weaponNames()) {
        addText(n);
    }
    addText(gameTitle());
    // Extra punctuation and words that the tables need not contain; 《 and 》, for example, occur in
    // none of them.
    addText("，。！？：；、（）“”…—·《》金币积分战力排行第关回合");
    return {cps.begin(), cps.end()};
}

void TextTables::writeAll(ResourceWriter& out) {
    PlistWriter p;
    p.beginDict();
    for (const auto& [k, v] : strings()) {
        p.entry(k, v);
    }
    p.endDict();
    out.text("strings/strings_CN.plist", p.finish());

    std::string words;
    // The last word gets a separator too, so a plain split of the file yields an empty final
    // piece.
    for (const auto& w : forbiddenWords()) {
        words += w + separator();
    }
    out.text("strings/pingbi.txt", words);
    out.text("strings/fenGeFu.txt", separator());

    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("names");
    w.StartArray();
    for (const auto& n : nicknames()) {
        w.String(n.c_str());
    }
    w.EndArray();
    w.EndObject();
    out.text("strings/gameData.json", std::string(sb.GetString()) + "\n");
}

}  // namespace assetgen
