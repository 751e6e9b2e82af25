/*
 * Builds one in-memory list of the asset files the game loads by path, each entry giving a path, a
 * kind, the names expected inside the file and, for some pictures, size figures. `manifest()` is
 * the way in: its first call runs `build()`, which appends the groups one after the other, and
 * later calls return the same finished list. The helpers either expand numbered paths or assemble
 * the longer lists of expected names. Terrain keys and gift picture names come from the game's own
 * headers, so a change there reaches this list on the next compile, while the other names are
 * spelled out here and have to be edited by hand.
 */
#include "Manifest.h"

#include <cstdio>

#include "game/data/GiftTextures.h"
#include "game/data/MapTerrains.h"

namespace assetgen {

namespace {

// The pattern must hold exactly one conversion, and it must take an int, because `i` is the only
// argument passed. `snprintf` cuts off a result longer than 159 characters without reporting it;
// the patterns used here stay far below that. The characters are copied into the returned string,
// so the local buffer does not outlive its use.
std::string numbered(const char* pattern, int i) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

// Both ends are included: `boom5` with 0 and 7 adds eight pictures, 0.png to 7.png. A `last` below
// `first` adds nothing. The entries get no expected names and no size figures.
void frames(std::vector<AssetEntry>& m, const char* pattern, int first, int last) {
    for (int i = first; i <= last; ++i) {
        m.push_back({numbered(pattern, i), AssetKind::Png, {}});
    }
}

// Menu pictures named by the screens; captions and icons alike.
const char* const kMenuPictures[] = {
    "gameUI/anniu_chongxinkaishi.png",
    "gameUI/anniu_fanhui.png",
    "gameUI/anniu_guanbi.png",
    "gameUI/anniu_guanka.png",
    "gameUI/anniu_guanka1.png",
    "gameUI/anniu_jiantou.png",
    "gameUI/anniu_jinruyouxi.png",
    "gameUI/anniu_jinzhifuhao.png",
    "gameUI/anniu_juese.png",
    "gameUI/anniu_kaishiyouxi.png",
    "gameUI/anniu_luandou.png",
    "gameUI/anniu_paihang.png",
    "gameUI/anniu_shengyin.png",
    "gameUI/anniu_suiji.png",
    "gameUI/anniu_tongyong.png",
    "gameUI/anniu_tuichu.png",
    "gameUI/anniu_wuqi.png",
    "gameUI/anniu_yinyue.png",
    "gameUI/anniu_zhuye.png",
    "gameUI/bisha_zhezhao.png",
    "gameUI/fanweiquan_jiaoduxian.png",
    "gameUI/kuangti_dakuangti.png",
    "gameUI/kuangti_dengluxingming.png",
    "gameUI/kuangti_duihaokuang.png",
    "gameUI/kuangti_duihuakuang.png",
    "gameUI/kuangti_juesemingchendi.png",
    "gameUI/kuangti_jueseshuxing.png",
    "gameUI/kuangti_luandoujifen.png",
    "gameUI/kuangti_shuxing.png",
    "gameUI/kuangti_tongyong1.png",
    "gameUI/kuangti_tongyong2.png",
    "gameUI/kuangti_xitonggonggao.png",
    "gameUI/kuangti_zhanli.png",
    "gameUI/tubiao_duihao_.png",
    "gameUI/tubiao_fangyutubiao.png",
    "gameUI/tubiao_gongjitubiao.png",
    "gameUI/tubiao_guankasuo.png",
    "gameUI/tubiao_jinbi.png",
    "gameUI/tubiao_jinpai.png",
    "gameUI/tubiao_juesepingtai.png",
    "gameUI/tubiao_juesetouxiang.png",
    "gameUI/tubiao_shengming.png",
    "gameUI/tubiao_shouzhi.png",
    "gameUI/tubiao_sudutubiao.png",
    "gameUI/tubiao_tongpai.png",
    "gameUI/tubiao_weapon_canhongjian.png",
    "gameUI/tubiao_weapon_gongjian.png",
    "gameUI/tubiao_weapon_hanbingjian.png",
    "gameUI/tubiao_weapon_heixiazi.png",
    "gameUI/tubiao_weapon_luoxuannu.png",
    "gameUI/tubiao_weapon_poyuejian.png",
    "gameUI/tubiao_weapon_tielingdang.png",
    "gameUI/tubiao_weapon_tieshanzi.png",
    "gameUI/tubiao_weapon_yinlingdang.png",
    "gameUI/tubiao_weapon_zhedienu.png",
    "gameUI/tubiao_xingxing1.png",
    "gameUI/tubiao_xingxing2.png",
    "gameUI/tubiao_yinpai.png",
    "gameUI/youxilogo.png",
    "gameUI/youxizhonggao.png",
    "gameUI/ziti_baoji.png",
    "gameUI/ziti_canhongjian.png",
    "gameUI/ziti_duochonggongji.png",
    "gameUI/ziti_fangyu.png",
    "gameUI/ziti_fenliegongji.png",
    "gameUI/ziti_gongji.png",
    "gameUI/ziti_gongjian.png",
    "gameUI/ziti_hanbingjian.png",
    "gameUI/ziti_heixiazi.png",
    "gameUI/ziti_huihe.png",
    "gameUI/ziti_huodejifen.png",
    "gameUI/ziti_huodejinbi.png",
    "gameUI/ziti_jiabei.png",
    "gameUI/ziti_jiaodu.png",
    "gameUI/ziti_jiaxue.png",
    "gameUI/ziti_jifen.png",
    "gameUI/ziti_jifenpaihang.png",
    "gameUI/ziti_jishashuliang.png",
    "gameUI/ziti_juese1.png",
    "gameUI/ziti_juese2.png",
    "gameUI/ziti_juese3.png",
    "gameUI/ziti_juese4.png",
    "gameUI/ziti_jueseshuxing.png",
    "gameUI/ziti_luoxuanjian.png",
    "gameUI/ziti_poyuejian.png",
    "gameUI/ziti_qianghua.png",
    "gameUI/ziti_qianghuafangyu.png",
    "gameUI/ziti_qianghuagongji.png",
    "gameUI/ziti_qianghuashengming.png",
    "gameUI/ziti_qianghuasudu.png",
    "gameUI/ziti_queren.png",
    "gameUI/ziti_querengoumai.png",
    "gameUI/ziti_shengming.png",
    "gameUI/ziti_sudu.png",
    "gameUI/ziti_tielingdang.png",
    "gameUI/ziti_tieshanzi.png",
    "gameUI/ziti_tongguanjiesuan.png",
    "gameUI/ziti_wudi.png",
    "gameUI/ziti_wuqishuxing.png",
    "gameUI/ziti_xiayiguan.png",
    "gameUI/ziti_yinlingdang.png",
    "gameUI/ziti_yiwangcheng.png",
    "gameUI/ziti_yizhuangbei.png",
    "gameUI/ziti_zhanli.png",
    "gameUI/ziti_zhanlipaihang.png",
    "gameUI/ziti_zhedienu.png",
    "gameUI/ziti_zhuangbei.png",
    "gameUI/ziti_zhuqingting.png",
    "zhuCeUI/anniu_querendenglu.png",
    "zhuCeUI/anniu_querenzhuce.png",
    "zhuCeUI/kuangti_jindutiao1.png",
    "zhuCeUI/kuangti_jindutiaowaikuang1.png",
    "zhuCeUI/ziti_mima.png",
    "zhuCeUI/ziti_nicheng.png",
    "zhuCeUI/ziti_pipei.png",
    "zhuCeUI/ziti_querenmima.png",
    "zhuCeUI/ziti_wanjiadenglu.png",
    "zhuCeUI/ziti_zhanghao.png",
};

// Expected names have the form "what:name", the part before the colon telling which sort of
// element is meant. Six figures with seven names each give 42, the shared weapon armature adds 4
// and the weapon displays 10, so 56 in all. Repeats are kept: "slot:weapon" occurs seven times,
// once after each armature.
std::vector<std::string> figureExpect() {
    std::vector<std::string> e;
    // The figure number goes into the armature name and also leads the animation and aim names:
    // figure 3 gives "armature:juese3", "anim:3_stand" and "aim:3_aim". The bone and slot names
    // are the same for each figure, so they follow the armature they were listed with.
    for (int i = 1; i <= 6; ++i) {
        std::string n = std::to_string(i);
        e.insert(e.end(),
                 {"armature:juese" + n, "bone:firepoint", "slot:weapon", "anim:" + n + "_stand",
                  "anim:" + n + "_move", "anim:" + n + "_attack", "aim:" + n + "_aim"});
    }
    e.insert(e.end(), {"armature:weaponALL", "slot:weapon", "anim:weapon", "anim:weapon_attack"});
    // Ten weapons here, against nine in the ammo pictures of `build()`, where `tieshanzi` has no
    // entry. A new weapon therefore needs a decision in both lists, besides its boom and shoot
    // frames.
    for (const char* w : {"tielingdang", "yinlingdang", "canhongjian", "zhedienu", "poyuejian",
                          "hanbingjian", "luoxuannu", "gongjian", "heixiazi", "tieshanzi"}) {
        e.push_back(std::string("display:weapon_") + w);
    }
    return e;
}

// Each armature is followed by its own animations. Most have one, but `tongyong1` and `tongyong2`
// have two each, so 10 armatures come with 12 animations. The animation names carry a TX prefix
// that the armature names lack, and for the `tongyong` pair they cannot be derived from the
// armature at all, which is why the list is written out.
std::vector<std::string> effectsExpect() {
    return {"armature:shengli",     "anim:TXshengli",     "armature:shibai",    "anim:TXshibai",
            "armature:siwang",      "anim:TXsiwang",      "armature:tongyong1", "anim:TXchuansong1",
            "anim:TXfanguang1",     "armature:tongyong2", "anim:TXchuansong2",  "anim:TXfanguang2",
            "armature:huixue",      "anim:TXhuixue",      "armature:wudi",      "anim:TXwudi",
            "armature:zhiling",     "anim:TXzhiling",     "armature:baoqi",     "anim:TXbaoqi",
            "armature:zhuqingting", "anim:TXzhuqingting"};
}

// An entry is filled in the order path, kind, expected names, then two size figures; where the
// figures are left out, the defaults of `AssetEntry` apply. The kind has to be given each time
// because the extension does not settle it: a .plist here may be a sprite sheet, a particle effect
// or a string table, and a .json has five possible kinds. Nothing removes duplicates, so a path
// put into two groups is listed twice.
std::vector<AssetEntry> build() {
    std::vector<AssetEntry> m;
    // Three pictures per terrain key, so a key added to the game's table calls for a _d_, a _u_
    // and a _t_ picture without a change here. The _d_ picture is a JPEG and carries its size
    // figures with a minus sign, as the menu background further down does; the PNG sizes are
    // positive. Keep the signs when copying an entry.
    for (const char* f : kMapTerrainKeys) {
        m.push_back(
            {std::string("ingame/map_") + f + "_d_001.jpg", AssetKind::Jpeg, {}, -1920, -1080});
        m.push_back(
            {std::string("ingame/map_") + f + "_u_001.png", AssetKind::Png, {}, 1920, 1080});
        m.push_back({std::string("ingame/map_") + f + "_t_001.png", AssetKind::Png, {}, 300, 90});
    }
    for (const char* a : {"tielingdang", "yinlingdang", "canhongjian", "zhedienu", "poyuejian",
                          "hanbingjian", "luoxuannu", "gongjian", "heixiazi"}) {
        m.push_back({std::string("ingame/ammo_") + a + ".png", AssetKind::Png, {}});
    }
    m.push_back({"ingame/lang.png", AssetKind::Png, {}});
    m.push_back({"ingame/jiantou.png", AssetKind::Png, {}});
    // The frame counts differ from clip to clip, so each range stands on its own line and must
    // match the files of that folder: `tieLingDang` ends at 6, `yinLingDang` at 7.
    frames(m, "wuQiTeXiao/boom_tieLingDang/%d.png", 1, 6);
    frames(m, "wuQiTeXiao/boom_yinLingDang/%d.png", 1, 7);
    frames(m, "wuQiTeXiao/boom_canHongJian/%d.png", 1, 7);
    frames(m, "wuQiTeXiao/boom_zheDieNu/%d.png", 1, 7);
    // The only range that starts at 0, giving eight frames. Its folder is numbered instead of
    // named after a weapon, and it stands fifth, where `poYueJian` stands among the shoot clips.
    frames(m, "wuQiTeXiao/boom5/%d.png", 0, 7);
    frames(m, "wuQiTeXiao/boom_hanBingJian/%d.png", 1, 7);
    frames(m, "wuQiTeXiao/boom_luoXuanNu/%d.png", 1, 7);
    frames(m, "wuQiTeXiao/boom_gongJian/%d.png", 1, 6);
    frames(m, "wuQiTeXiao/boom_heiXiaZi/%d.png", 1, 6);
    frames(m, "wuQiTeXiao/boom_tieShanZi/%d.png", 1, 7);
    // The zeros are literal text and not padding, so 1 becomes 001.png but 10 would become
    // 0010.png. These patterns give three digits only while the last frame stays below 10.
    frames(m, "wuQiTeXiao/shoot_tieLingDang/00%d.png", 1, 6);
    frames(m, "wuQiTeXiao/shoot_yinLingDang/00%d.png", 1, 7);
    frames(m, "wuQiTeXiao/shoot_canHongJian/00%d.png", 1, 6);
    frames(m, "wuQiTeXiao/shoot_zheDieNu/00%d.png", 1, 6);
    // One literal zero instead of two: these files are 01.png to 05.png.
    frames(m, "wuQiTeXiao/shoot_poYueJian/0%d.png", 1, 5);
    frames(m, "wuQiTeXiao/shoot_hanBingJian/00%d.png", 1, 6);
    frames(m, "wuQiTeXiao/shoot_luoXuanNu/00%d.png", 1, 6);
    frames(m, "wuQiTeXiao/shoot_gongJian/00%d.png", 1, 3);
    frames(m, "wuQiTeXiao/shoot_heiXiaZi/00%d.png", 1, 6);
    frames(m, "wuQiTeXiao/shoot_tieShanZi/00%d.png", 1, 7);
    // Here the precision does the padding, since this range passes 9: 1 gives 01 and 14 stays 14.
    frames(m, "biaoqingbao/biaoqingbao_%.2d.png", 1, 14);
    // The expected names are the frames inside the sheet, not files of their own. The sheet's
    // picture is a separate file and has its own entry after this one.
    m.push_back({"ingame/ingameUI.plist",
                 AssetKind::SpriteSheet,
                 {"bisha_kuang.png",
                  "bisha_tubiao.png",
                  "fanweiquan_gongjikedu.png",
                  "fanweiquan_caokong.png",
                  "fanweiquan_gongji.png",
                  "jineng_sanshe.png",
                  "jineng_zengshe.png",
                  "jineng_huixue.png",
                  "jineng_wudi.png",
                  "jineng_zhuqingting.png",
                  "kuangti_jinengkuang.png",
                  "kuangti_xuecao.png",
                  "kuangti_xutiao.png",
                  "kuangti_nengliang.png",
                  "tubiao_xueliang.png",
                  "tubiao_nengliang.png",
                  "kuangti_yidong.png",
                  "kuangti_yidongjiantou.png",
                  "tubiao_VS.png",
                  "tubiao_tongyongdian.png",
                  "tubiao_zhandoutouxiang.png",
                  "tubiao_zhandoutouxiang2.png",
                  "tubiao_zhandoutouxiang3.png",
                  "tubiao_zhandoutouxiang4.png",
                  "tubiao_zhandoutouxiang5.png",
                  "tubiao_zhandoutouxiang6.png",
                  "tubiao_zhandoutouxiang_lang.png",
                  "map_slc_t_001.png"}});
    m.push_back({"ingame/ingameUI.png", AssetKind::Png, {}});
    // A skeleton takes three entries: the _ske.json with the expected names, the _tex.json atlas
    // and the _tex.png picture. Only the first lists names.
    m.push_back({"player/juese_ske.json", AssetKind::Skeleton, figureExpect()});
    m.push_back({"player/juese_tex.json", AssetKind::SkeletonAtlas, {}});
    m.push_back({"player/juese_tex.png", AssetKind::Png, {}});
    // Uses the same armature and animation names as figure 1 of `figureExpect()`, but without a
    // weapon slot.
    m.push_back({"player/moster_l_stand_001_ske.json",
                 AssetKind::Skeleton,
                 {"armature:juese1", "bone:firepoint", "anim:1_stand", "anim:1_move",
                  "anim:1_attack", "aim:1_aim"}});
    m.push_back({"player/moster_l_stand_001_tex.json", AssetKind::SkeletonAtlas, {}});
    m.push_back({"player/moster_l_stand_001_tex.png", AssetKind::Png, {}});
    m.push_back({"teXiao/jinengtexiao_ske.json", AssetKind::Skeleton, effectsExpect()});
    m.push_back({"teXiao/jinengtexiao_tex.json", AssetKind::SkeletonAtlas, {}});
    m.push_back({"teXiao/jinengtexiao_tex.png", AssetKind::Png, {}});
    // Each pair is the file stem and the animation inside, which can differ: `mubiao1` gives
    // teXiao/mubiao1_ske.json with "anim:mubiaodingwei". The armature is called `MovieClip` in all
    // three.
    const char* clips[][2] = {
        {"bisha", "bisha"}, {"bishashandian", "leiguang"}, {"mubiao1", "mubiaodingwei"}};
    for (auto& c : clips) {
        m.push_back({std::string("teXiao/") + c[0] + "_ske.json",
                     AssetKind::Skeleton,
                     {"armature:MovieClip", std::string("anim:") + c[1]}});
        m.push_back({std::string("teXiao/") + c[0] + "_tex.json", AssetKind::SkeletonAtlas, {}});
        m.push_back({std::string("teXiao/") + c[0] + "_tex.png", AssetKind::Png, {}});
    }
    for (const char* p : kMenuPictures) {
        m.push_back({p, AssetKind::Png, {}});
    }
    for (int i = 1; i <= 7; ++i) {
        m.push_back({numbered("gameUI/touxiang_%d.png", i), AssetKind::Png, {}});
    }
    m.push_back({"gameUI/beijing_jiemianbeijing.jpg", AssetKind::Jpeg, {}, -1920, -1080});
    // The width is 31 * 19 = 589.
    m.push_back({"gameUI/ziti_shuzi.png", AssetKind::Png, {}, 31 * 19, 42});
    // A `std::string` so that the comparison in the loop looks at the characters; two plain `const
    // char*` values would compare addresses.
    const std::string giftDigits = "libao/xinzeng_ziti_shuzi.png";
    for (const char* p : kLiBaoTextureNames) {
        // The digits picture is left out here because it is added after the loop with its size, 70
        // * 10 = 700 by 91. Without this test a name table containing it would list it twice, once
        // without the size.
        if (p != giftDigits) {
            m.push_back({p, AssetKind::Png, {}});
        }
    }
    m.push_back({giftDigits, AssetKind::Png, {}, 70 * 10, 91});
    m.push_back({"fonts/gameFont.fnt", AssetKind::BitmapFont, {}});
    m.push_back({"fonts/gameFont.png", AssetKind::Png, {}});
    for (const char* p : {"teXiao/shengji.plist", "teXiao/huaban.plist", "teXiao/suduxian.plist",
                          "teXiao/NewParticle_1.plist", "wuQiTeXiao/jiantou.plist"}) {
        m.push_back({p, AssetKind::Particle, {}});
    }
    // The particle pictures are not named after the .plist files above, so they cannot be derived
    // from them and are listed separately.
    for (const char* p :
         {"teXiao/particle_dot.png", "teXiao/particle_petal.png", "teXiao/particle_streak.png",
          "teXiao/particle_sparkle.png", "wuQiTeXiao/particle_trail.png"}) {
        m.push_back({p, AssetKind::Png, {}});
    }
    for (const char* s : {"button", "baozha", "gongji", "dazhaogongji", "dazhaodianji",
                          "shiyongdaoju", "siwang", "shengli", "gameover"}) {
        m.push_back({std::string("sound/") + s + ".ogg", AssetKind::Ogg, {}});
    }
    m.push_back({"sound/menuBG.mp3", AssetKind::Mp3, {}});
    m.push_back({"sound/gameBG.mp3", AssetKind::Mp3, {}});
    // Story files count from 1. The 20 is a plain number here and has to agree with
    // `LevelDesigner::kStoryLevels`.
    for (int i = 1; i <= 20; ++i) {
        m.push_back({numbered("mapData/level%d.json", i), AssetKind::StoryLevel, {}});
    }
    // Likewise tied to `LevelDesigner::kFreeMaps`, which is 8.
    for (int i = 1; i <= 8; ++i) {
        m.push_back({numbered("mapData/luanDou%d.json", i), AssetKind::FreeMap, {}});
    }
    // Most of these are bare keys. Some add an equals sign and a printf conversion, %d for an
    // integer or %s for a string, as in "IDString=%s". The conversion is kept as literal text here
    // and is never filled in by `numbered()`.
    m.push_back({"strings/strings_CN.plist",
                 AssetKind::StringTable,
                 {"zhengZaiDengLu",
                  "WarnningIDNull",
                  "ZhangHaoFeiFa",
                  "WarnningNiChengNull",
                  "WarnningNiChengFeiFa",
                  "WarnningMiMaBuYiZhi",
                  "WarnningIDMiMaError",
                  "WarnningZhuCeYongHuYiCunZai",
                  "WarnningNetwork",
                  "WarnningConnectError",
                  "WarnningServerBusy",
                  "WarnningZhuCeFeiFa",
                  "banQuan",
                  "WanJia=%d",
                  "guanKa=%d",
                  "IDString=%s",
                  "StarLevelString_1",
                  "StarLevelString_2=%d",
                  "StarLevelString_3=%d",
                  "GuoGuanTiShi",
                  "luanDouKaiQiTiShi",
                  "GongJiTiShi",
                  "tuiChuQueRen",
                  "queRen",
                  "quXiao",
                  "GouMaiJinBiBuZhu",
                  "luanDouSuoDingTiShi=%d",
                  "guanKaSunHuaiTiShi",
                  "baoCunShiBaiTiShi",
                  "jiangLiWeiBaoCun",
                  "gouMaiBaoCunShiBai",
                  "LeaderString_1",
                  "LeaderString_2",
                  "LeaderString_3",
                  "LeaderString_4",
                  "LeaderString_5",
                  "LeaderString_6",
                  "LeaderString_7",
                  "LeaderString_8",
                  "WeaponInfo_1",
                  "WeaponInfo_2",
                  "WeaponInfo_3",
                  "WeaponInfo_4",
                  "WeaponInfo_5",
                  "WeaponInfo_6",
                  "WeaponInfo_7",
                  "WeaponInfo_8",
                  "WeaponInfo_9",
                  "WeaponInfo_10",
                  "WeaponInfo_11"}});
    m.push_back({"strings/pingbi.txt", AssetKind::Text, {}});
    m.push_back({"strings/fenGeFu.txt", AssetKind::Text, {}});
    m.push_back({"strings/gameData.json", AssetKind::Json, {"names"}});
    return m;
}

}  // namespace

// The local static is initialised on the first call, once even if several threads arrive together,
// and lives until the program ends, so callers may keep the reference. It is const because all
// callers share the one list.
const std::vector<AssetEntry>& manifest() {
    static const std::vector<AssetEntry> m = build();
    return m;
}

}  // namespace assetgen
