// Every name the game reads exists in the generated folder, decodes, and has the promised shape.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Manifest.h"
#include "ResFiles.h"

using assetgen::AssetEntry;
using assetgen::AssetKind;
using assetgen::manifest;

namespace {

// Keeps the trailing slash, so the result can be put straight before a sibling's file name:
// "gameUI/ziti_shuzi.png" gives "gameUI/", and a name without a slash gives an empty prefix.
std::string folderOf(const std::string& name) {
    auto p = name.find_last_of('/');
    return p == std::string::npos ? "" : name.substr(0, p + 1);
}

// The sign of the manifest's number picks the test: positive asks for exactly that size, negative
// for at least its absolute value, and zero leaves the dimension unchecked. A width of -100
// accepts 100 or 640 but not 99. Width and height are judged independently, so one may be exact
// while the other is a minimum.
void checkSize(const AssetEntry& e, int w, int h) {
    if (e.width > 0) {
        EXPECT_EQ(w, e.width) << e.name;
    }
    if (e.height > 0) {
        EXPECT_EQ(h, e.height) << e.name;
    }
    if (e.width < 0) {
        EXPECT_GE(w, -e.width) << e.name;
    }
    if (e.height < 0) {
        EXPECT_GE(h, -e.height) << e.name;
    }
}

// Lookup tables for one armature. The pointers in anims lead into the parsed JSON document, so
// that document has to outlive this struct and stay unmodified. A root bone has no entry in
// parent.
struct ArmatureInfo {
    std::set<std::string> bones, slots, displays;
    std::map<std::string, const rapidjson::Value*> anims;
    std::map<std::string, std::string> parent;
};

// Flattens each armature into sets, so that later checks are plain lookups by name. Displays of
// all skins land in one set, without a record of the slot or skin they came from. Armatures with
// the same name would share one entry. The bone, slot, skin and animation arrays have to be
// present, because RapidJSON's operator[] requires the member to exist.
std::map<std::string, ArmatureInfo> armatures(const rapidjson::Document& d) {
    std::map<std::string, ArmatureInfo> out;
    for (const auto& a : d["armature"].GetArray()) {
        ArmatureInfo& info = out[a["name"].GetString()];
        for (const auto& b : a["bone"].GetArray()) {
            info.bones.insert(b["name"].GetString());
            if (b.HasMember("parent")) {
                info.parent[b["name"].GetString()] = b["parent"].GetString();
            }
        }
        for (const auto& s : a["slot"].GetArray()) {
            info.slots.insert(s["name"].GetString());
        }
        for (const auto& skin : a["skin"].GetArray()) {
            for (const auto& s : skin["slot"].GetArray()) {
                for (const auto& disp : s["display"].GetArray()) {
                    info.displays.insert(disp["name"].GetString());
                }
            }
        }
        for (const auto& an : a["animation"].GetArray()) {
            // The loop variable is a reference, so this is the address of the element inside the
            // document and not of a temporary copy.
            info.anims[an["name"].GetString()] = &an;
        }
    }
    return out;
}

// Climbs the parent links from bone, using the by-value argument as a cursor, until it meets
// ancestor or a root. The first step already moves to the parent, so a bone does not count as its
// own descendant. The links must not form a loop, since only a bone without a parent ends an
// unsuccessful climb.
bool descends(const ArmatureInfo& a, std::string bone, const std::string& ancestor) {
    while (a.parent.count(bone)) {
        bone = a.parent.at(bone);
        if (bone == ancestor) {
            return true;
        }
    }
    return false;
}

// The aim animation turns one bone linearly by 85 degrees, and firepoint rides on that bone.
void checkAim(const ArmatureInfo& a, const rapidjson::Value& anim, const std::string& name) {
    EXPECT_GT(anim["duration"].GetInt(), 0) << name;
    // One matching bone track is enough. Tracks of another shape are passed over rather than
    // reported, because an aim animation may move other bones too.
    bool found = false;
    for (const auto& t : anim["bone"].GetArray()) {
        if (!t.HasMember("rotateFrame")) {
            continue;
        }
        const auto& keys = t["rotateFrame"].GetArray();
        // Only a track with exactly a start key and an end key can be one uninterrupted turn.
        if (keys.Size() != 2) {
            continue;
        }
        // The inner fabs accepts both directions: from 10 to -75 the turn is -85, which passes
        // like +85. The first key must also last as long as the whole animation, so the turn fills
        // it with no pause at the end. The key's easing and duration are read only once the angle
        // has matched.
        double turn = keys[1]["rotate"].GetDouble() - keys[0]["rotate"].GetDouble();
        if (std::fabs(std::fabs(turn) - 85) < 1e-6 && keys[0]["tweenEasing"].GetInt() == 0 &&
            keys[0]["duration"].GetInt() == anim["duration"].GetInt() &&
            descends(a, "firepoint", t["name"].GetString())) {
            found = true;
        }
    }
    EXPECT_TRUE(found) << name << ": no linear 85-degree turn carrying firepoint";
}

// Reads the expectations in order as "kind:value" pairs. An "armature:" entry selects the armature
// that the entries after it are checked against, so it has to come before them. Afterwards the
// displays are compared with the neighbouring atlas.
void checkSkeleton(const AssetEntry& e) {
    rapidjson::Document d;
    ASSERT_TRUE(resfiles::readJson(e.name, d)) << e.name;
    ASSERT_TRUE(d.IsObject() && d.HasMember("armature")) << e.name;
    auto arms = armatures(d);
    const ArmatureInfo* cur = nullptr;
    std::string curName;
    for (const std::string& x : e.expect) {
        // Splits at the first colon only, so a value may contain colons itself: "anim:a:b" becomes
        // "anim" and "a:b".
        auto colon = x.find(':');
        std::string what = x.substr(0, colon), v = x.substr(colon + 1);
        if (what == "armature") {
            ASSERT_TRUE(arms.count(v)) << e.name << " lacks armature " << v;
            cur = &arms.at(v);
            curName = v;
            continue;
        }
        // Stops on a list that names a bone, slot, display or animation before any armature, since
        // cur would be dereferenced next.
        ASSERT_NE(cur, nullptr);
        if (what == "bone") {
            EXPECT_TRUE(cur->bones.count(v)) << curName << " lacks bone " << v;
        }
        if (what == "slot") {
            EXPECT_TRUE(cur->slots.count(v)) << curName << " lacks slot " << v;
        }
        if (what == "display") {
            EXPECT_TRUE(cur->displays.count(v)) << curName << " lacks display " << v;
        }
        // An "aim" entry is an ordinary animation with an extra demand, so it passes the same
        // existence and duration checks before checkAim looks at its motion. The existence check
        // is fatal because at() below throws for an absent key.
        if (what == "anim" || what == "aim") {
            ASSERT_TRUE(cur->anims.count(v)) << curName << " lacks animation " << v;
            const rapidjson::Value& an = *cur->anims.at(v);
            EXPECT_GT(an["duration"].GetInt(), 0) << v;
            if (what == "aim") {
                checkAim(*cur, an, v);
            }
        }
    }
    // Every picture a display names is in the atlas next to the skeleton.
    std::string tex =
        e.name.substr(0, e.name.size() - std::string("_ske.json").size()) + "_tex.json";
    // The atlas name comes from replacing the nine-character ending: "hero_ske.json" becomes
    // "hero_tex.json". This relies on the manifest listing skeletons with the "_ske.json" ending.
    rapidjson::Document atlas;
    ASSERT_TRUE(resfiles::readJson(tex, atlas)) << tex;
    std::set<std::string> sub;
    for (const auto& s : atlas["SubTexture"].GetArray()) {
        sub.insert(s["name"].GetString());
    }
    // Goes over all armatures in the file, including those the manifest entry does not mention.
    for (const auto& [name, info] : arms) {
        for (const auto& disp : info.displays) {
            EXPECT_TRUE(sub.count(disp)) << tex << " lacks " << disp;
        }
    }
}

// Ties the atlas description to its picture. The image path is taken relative to the atlas's own
// folder, and each region's right and bottom edges must stay inside the decoded image. The edges
// are exclusive, so x 100 with width 28 still fits a picture 128 wide.
void checkAtlas(const AssetEntry& e) {
    rapidjson::Document d;
    ASSERT_TRUE(resfiles::readJson(e.name, d)) << e.name;
    resfiles::Rgba img;
    std::string png = folderOf(e.name) + d["imagePath"].GetString();
    ASSERT_TRUE(resfiles::readPng(png, img)) << png;
    EXPECT_EQ(d["width"].GetInt(), img.width);
    for (const auto& s : d["SubTexture"].GetArray()) {
        EXPECT_LE(s["x"].GetInt() + s["width"].GetInt(), img.width) << s["name"].GetString();
        EXPECT_LE(s["y"].GetInt() + s["height"].GetInt(), img.height) << s["name"].GetString();
    }
}

// Follows the sheet from its property list to the picture named in the metadata, then checks the
// frames the manifest asks for. All the element pointers used here belong to doc, which therefore
// lives until the function returns.
void checkSheet(const AssetEntry& e) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root;
    ASSERT_TRUE(resfiles::readPlistDict(e.name, doc, root)) << e.name;
    auto top = resfiles::dictEntries(root);
    ASSERT_TRUE(top.count("frames") && top.count("metadata"));
    auto frames = resfiles::dictEntries(top["frames"]);
    auto meta = resfiles::dictEntries(top["metadata"]);
    resfiles::Rgba img;
    ASSERT_TRUE(resfiles::readPng(folderOf(e.name) + meta["textureFileName"]->GetText(), img));
    for (const std::string& f : e.expect) {
        // Has to be fatal: for an unknown name, operator[] on the map would insert a null element,
        // and dictEntries would then dereference it.
        ASSERT_TRUE(frames.count(f)) << e.name << " lacks frame " << f;
        auto fr = resfiles::dictEntries(frames[f]);
        int x, y, w, h;
        // "{{2,4},{30,20}}" yields x 2, y 4, w 30 and h 20, so the right edge is 32. Fewer than
        // four conversions end the check before an unset variable is read.
        ASSERT_EQ(std::sscanf(fr["frame"]->GetText(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
        EXPECT_LE(x + w, img.width) << f;
        EXPECT_LE(y + h, img.height) << f;
    }
}

void checkParticle(const AssetEntry& e) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root;
    ASSERT_TRUE(resfiles::readPlistDict(e.name, doc, root)) << e.name;
    auto d = resfiles::dictEntries(root);
    for (const char* k : {"maxParticles", "particleLifespan", "startParticleSize", "emitterType",
                          "blendFuncSource", "blendFuncDestination", "textureFileName"}) {
        EXPECT_TRUE(d.count(k)) << e.name << " lacks " << k;
    }
    // IntText and DoubleText fall back to 0 when the text is not a number, so a malformed value
    // fails here just as zero does.
    EXPECT_GT(d["maxParticles"]->IntText(), 0);
    EXPECT_GT(d["particleLifespan"]->DoubleText(), 0);
    resfiles::Rgba img;
    EXPECT_TRUE(resfiles::readPng(folderOf(e.name) + d["textureFileName"]->GetText(), img))
        << e.name;
}

// Treats the font description as plain text: it finds each tag by search and scans the number that
// follows.
void checkFont(const AssetEntry& e) {
    std::string fnt = resfiles::read(e.name);
    // Starting from zero turns a failed scan into a failed expectation below, as neither value
    // would then be acceptable.
    int lineHeight = 0, pages = 0;
    ASSERT_NE(fnt.find("common lineHeight="), std::string::npos);
    std::sscanf(fnt.c_str() + fnt.find("common"), "common lineHeight=%d", &lineHeight);
    std::sscanf(fnt.c_str() + fnt.find("pages="), "pages=%d", &pages);
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(pages, 1);
    auto p = fnt.find("file=\"");
    ASSERT_NE(p, std::string::npos);
    // Takes what stands between the quotes; 6 is the length of the opening file=" part. With p at
    // 100 and the closing quote at 118, the name starts at 106 and is 12 characters long.
    std::string page = fnt.substr(p + 6, fnt.find('"', p + 6) - p - 6);
    resfiles::Rgba img;
    EXPECT_TRUE(resfiles::readPng(folderOf(e.name) + page, img));
}

}  // namespace

TEST(GeneratedResources, EveryManifestNameExistsAndDecodes) {
    // Guards the loop below, which would pass without checking anything if the manifest were
    // empty.
    ASSERT_GT(manifest().size(), 300u);
    // A fatal assertion written directly in this loop ends the whole test. One inside a check
    // function only leaves that function, and the loop goes on with the next entry.
    for (const AssetEntry& e : manifest()) {
        // Adds the entry's name to each failure below, including those from helpers that print no
        // name of their own.
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(resfiles::exists(e.name)) << "missing " << e.name;
        switch (e.kind) {
            case AssetKind::Png: {
                resfiles::Rgba img;
                ASSERT_TRUE(resfiles::readPng(e.name, img));
                checkSize(e, img.width, img.height);
                bool visible = false;
                // Steps through the alpha bytes, which sit at offsets 3, 7, 11 and so on, and
                // stops at the first one that is not fully transparent.
                for (size_t i = 3; i < img.px.size() && !visible; i += 4) {
                    visible = img.px[i] > 0;
                }
                EXPECT_TRUE(visible) << "blank picture";
                break;
            }
            case AssetKind::Jpeg: {
                int w = 0, h = 0;
                ASSERT_TRUE(resfiles::readJpegSize(e.name, w, h));
                checkSize(e, w, h);
                break;
            }
            case AssetKind::SpriteSheet:
                checkSheet(e);
                break;
            case AssetKind::Skeleton:
                checkSkeleton(e);
                break;
            case AssetKind::SkeletonAtlas:
                checkAtlas(e);
                break;
            case AssetKind::BitmapFont:
                checkFont(e);
                break;
            case AssetKind::Particle:
                checkParticle(e);
                break;
            case AssetKind::Ogg: {
                // The peak is a fraction of full scale, so 0.3 corresponds to a 16-bit sample of
                // about 9830.
                double secs = 0, peak = 0;
                ASSERT_TRUE(resfiles::readOgg(e.name, secs, peak));
                EXPECT_GT(secs, 0.05);
                EXPECT_LT(secs, 3.0);
                EXPECT_GT(peak, 0.3) << "too quiet";
                break;
            }
            case AssetKind::Mp3: {
                double secs = 0, peak = 0;
                ASSERT_TRUE(resfiles::readMp3(e.name, secs, peak));
                EXPECT_GE(secs, 29.0);
                EXPECT_LE(secs, 61.0);
                EXPECT_GT(peak, 0.3);
                break;
            }
            case AssetKind::StoryLevel:
            case AssetKind::FreeMap:
            case AssetKind::Json: {
                // These kinds share one check: the file must parse to an object, and expect lists
                // the top-level keys it must have. With an empty list only the parse and the
                // object type matter.
                rapidjson::Document d;
                ASSERT_TRUE(resfiles::readJson(e.name, d));
                EXPECT_TRUE(d.IsObject());
                for (const std::string& k : e.expect) {
                    EXPECT_TRUE(d.HasMember(k.c_str())) << k;
                }
                break;
            }
            case AssetKind::StringTable: {
                // Only the structure is tested here; the keys and placeholders are compared in
                // TextsTest.cpp.
                tinyxml2::XMLDocument doc;
                const tinyxml2::XMLElement* root;
                ASSERT_TRUE(resfiles::readPlistDict(e.name, doc, root));
                break;
            }
            case AssetKind::Text:
                EXPECT_FALSE(resfiles::read(e.name).empty());
                break;
        }
    }
}

TEST(GeneratedResources, DigitAtlasesHoldOneGlyphCellPerCharacter) {
    // The numeral labels cut the atlas into fixed cells; every cell must carry its glyph.
    const struct {
        const char* name;
        int cell, count;
    } atlases[] = {{"gameUI/ziti_shuzi.png", 31, 19}, {"libao/xinzeng_ziti_shuzi.png", 70, 10}};
    for (const auto& a : atlases) {
        resfiles::Rgba img;
        ASSERT_TRUE(resfiles::readPng(a.name, img));
        // The width must be an exact multiple of the cell: 31 * 19 = 589 pixels for the first
        // atlas and 70 * 10 = 700 for the second.
        EXPECT_EQ(img.width, a.cell * a.count);
        for (int i = 0; i < a.count; ++i) {
            int ink = 0;
            for (int y = 0; y < img.height; ++y) {
                // Cell i covers the columns from i * cell up to, but not including, the start of
                // the next: with 31-pixel cells, cell 2 spans columns 62 to 92.
                for (int x = i * a.cell; x < (i + 1) * a.cell; ++x) {
                    // Adds one for each pixel more than half opaque, so faint edges do not pass
                    // for a glyph. More than ten such pixels are needed in each cell.
                    ink += img.alpha(x, y) > 128;
                }
            }
            EXPECT_GT(ink, 10) << a.name << " cell " << i;
        }
    }
}

// Ground is fully opaque, air fully clear; the tufts standing on the surface are one step below
// opaque, shown but not ground.
TEST(GeneratedResources, TerrainIsSolidClearOrOrnament) {
    for (const char* f : {"slc", "jyt", "hcc"}) {
        resfiles::Rgba img;
        std::string name = std::string("ingame/map_") + f + "_u_001.png";
        ASSERT_TRUE(resfiles::readPng(name, img));
        int partial = 0, solid = 0;
        for (size_t i = 3; i < img.px.size(); i += 4) {
            // Counts every alpha other than the three permitted levels, so even a single soft edge
            // pixel of, say, 128 fails the map.
            partial += img.px[i] != 0 && img.px[i] != 254 && img.px[i] != 255;
            solid += img.px[i] == 255;
        }
        EXPECT_EQ(partial, 0) << name;
        // Ground must fill more than a fifth of the picture: over 100000 pixels for one of 1000 by
        // 500.
        EXPECT_GT(solid, img.width * img.height / 5) << name;
        // Some column is open to the bottom: a figure can fall off the map there.
        bool chasm = false;
        for (int x = 0; x < img.width && !chasm; ++x) {
            bool open = true;
            for (int y = 0; y < img.height && open; ++y) {
                open = img.alpha(x, y) == 0;
            }
            // The outer loop stops as soon as this is true, so a later closed column cannot
            // overwrite the find.
            chasm = open;
        }
        EXPECT_TRUE(chasm) << name;
    }
}
