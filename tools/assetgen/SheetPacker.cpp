/*
 * Lays named pictures out in one atlas image and writes that image with a table of where each
 * picture sits. Pictures come in through add(), pack() gives them positions and sets the atlas
 * size, and the two write methods draw the atlas through render() and list the same positions as a
 * plist or as JSON. Neither write method packs by itself, so pack() has to run after the last
 * add() and before writing; until then the size is zero and new entries sit at 0,0.
 */
#include "SheetPacker.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "PlistWriter.h"
#include "ResourceWriter.h"

namespace assetgen {

namespace {
// Empty pixels kept around and between pictures, so that filtering at a frame's edge does not pick
// up its neighbour.
constexpr int kPad = 2;

std::string leaf(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}
}  // namespace

void SheetPacker::add(const std::string& name, std::shared_ptr<Canvas> image) {
    // Names become keys of the plist's frames dictionary, so a repeat is refused here.
    for (const Entry& e : entries_) {
        if (e.name == name) {
            throw std::logic_error("duplicate sheet frame " + name);
        }
    }
    entries_.push_back({name, std::move(image)});
}

// Only the index list is sorted, tallest first, so shelves waste little height while entries_
// keeps the order of add() for the written tables. The stable sort makes equal heights land the
// same way on every run.
void SheetPacker::pack(int maxWidth) {
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return entries_[a].image->height() > entries_[b].image->height();
    });
    int x = kPad, y = kPad, shelf = 0;
    width_ = 0;
    for (size_t i : order) {
        Entry& e = entries_[i];
        int w = e.image->width(), h = e.image->height();
        // With maxWidth 100, a 60 wide picture takes x = 2 and moves x to 64; a 40 wide one would
        // need 106, so it starts a new shelf. A picture wider than maxWidth is still placed, and
        // width_ grows past the limit.
        if (x + w + kPad > maxWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        e.x = x;
        e.y = y;
        x += w + kPad;
        shelf = std::max(shelf, h);
        // x already includes the padding after the picture, so the right margin is counted.
        width_ = std::max(width_, x);
    }
    height_ = y + shelf + kPad;
}

Canvas SheetPacker::render() const {
    Canvas atlas(width_, height_);
    for (const Entry& e : entries_) {
        atlas.blit(*e.image, e.x, e.y);
    }
    return atlas;
}

void SheetPacker::writeSpriteSheet(ResourceWriter& out, const std::string& base) const {
    Canvas atlas = render();
    out.png(base + ".png", atlas);
    PlistWriter p;
    p.beginDict();
    p.key("frames");
    p.beginDict();
    for (const Entry& e : entries_) {
        int w = e.image->width(), h = e.image->height();
        std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        p.key(e.name);
        p.beginDict();
        p.entry("frame",
                "{{" + std::to_string(e.x) + "," + std::to_string(e.y) + "}," + size + "}");
        // Pictures are packed untrimmed and unturned, hence the zero offset and a source size
        // equal to the frame size.
        p.entry("offset", std::string("{0,0}"));
        p.key("rotated");
        p.boolean(false);
        p.entry("sourceColorRect", "{{0,0}," + size + "}");
        p.entry("sourceSize", size);
        p.endDict();
        out.preview(base + ".plist:" + e.name, *e.image);
    }
    p.endDict();
    p.key("metadata");
    p.beginDict();
    p.entryInt("format", 2);
    // The image is written beside the plist, so only its file name is stored: "a/b" gives "b.png".
    p.entry("realTextureFileName", leaf(base) + ".png");
    p.entry("size", "{" + std::to_string(width_) + "," + std::to_string(height_) + "}");
    p.entry("textureFileName", leaf(base) + ".png");
    p.endDict();
    p.endDict();
    out.text(base + ".plist", p.finish());
}

void SheetPacker::writeSkeletonAtlas(ResourceWriter& out, const std::string& base,
                                     const std::string& atlasName) const {
    Canvas atlas = render();
    out.png(base + "_tex.png", atlas);
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.SetIndent(' ', 1);
    w.StartObject();
    w.Key("name");
    w.String(atlasName.c_str());
    w.Key("imagePath");
    w.String((leaf(base) + "_tex.png").c_str());
    w.Key("width");
    w.Int(width_);
    w.Key("height");
    w.Int(height_);
    w.Key("SubTexture");
    w.StartArray();
    for (const Entry& e : entries_) {
        w.StartObject();
        w.Key("name");
        w.String(e.name.c_str());
        w.Key("x");
        w.Int(e.x);
        w.Key("y");
        w.Int(e.y);
        w.Key("width");
        w.Int(e.image->width());
        w.Key("height");
        w.Int(e.image->height());
        w.EndObject();
        out.preview(base + "_tex:" + e.name, *e.image);
    }
    w.EndArray();
    w.EndObject();
    out.text(base + "_tex.json", std::string(sb.GetString()) + "\n");
}

}  // namespace assetgen
