/*
 * Draws 20 story maps and 8 free-for-all maps into one PNG, four to a row. TerrainSheet::write
 * reads each map's JSON and hands it to Sheet::tile, which paints ground, platforms and dots in
 * map units scaled down to the cell and then writes the label below. Map heights count from the
 * bottom and cairo's from the top, so y is flipped against kMapH. A map or picture that cannot be
 * read ends the work before the output file is written.
 */
#include "TerrainSheet.h"

#include <cairo.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "game/data/MapTerrains.h"

namespace {

constexpr int kMapW = 1920, kMapH = 1080;
constexpr double kScale = 0.2;
// A tile is 384 by 216 pixels, and with its label strip a row is 240 high.
constexpr int kTileW = static_cast<int>(kMapW * kScale), kTileH = static_cast<int>(kMapH * kScale);
constexpr int kLabelH = 24, kCols = 4;

// The stream tests false when the file could not be opened, and an empty file fails the parse. The
// root must be an object because callers use HasMember on it.
bool readJson(const std::string& file, rapidjson::Document& d) {
    std::ifstream f(file);
    std::stringstream s;
    s << f.rdbuf();
    d.Parse(s.str().c_str());
    return f && !d.HasParseError() && d.IsObject();
}

// A missing key and a value that is not an integer both give 0, so 12.5 reads as 0 as well. v
// itself must be an object.
int intOf(const rapidjson::Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsInt() ? v[key].GetInt() : 0;
}

class Sheet {
public:
    Sheet(std::string res, int tiles) : res_(std::move(res)) {
        // Rounds up, so a part-filled row still gets its space: 28 tiles give 31 / 4 = 7 rows and
        // a sheet of 1536 by 1680 pixels.
        int rows = (tiles + kCols - 1) / kCols;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCols * kTileW,
                                              rows * (kTileH + kLabelH));
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 0.15, 0.15, 0.18);
        cairo_paint(cr_);
    }
    ~Sheet() {
        for (auto& [name, s] : pictures_) {
            cairo_surface_destroy(s);
        }
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Returns false with nothing drawn when the map type's ground or platform picture is
    // unavailable, even if the map has no platforms.
    bool tile(int index, const std::string& label, const rapidjson::Value& map, bool story) {
        int mapType = intOf(map, "mapType");
        cairo_surface_t* ground = picture(MapTerrains::ground(mapType));
        cairo_surface_t* platform = picture(MapTerrains::platform(mapType));
        if (!ground || !platform) {
            return false;
        }
        // Index 5 is column 1 of row 1, so its corner lies at 384, 240.
        double x0 = (index % kCols) * kTileW, y0 = (index / kCols) * (kTileH + kLabelH);
        // The save pairs with the restore before the label and undoes clip, shift and scale
        // together. The clip keeps platforms and dots near the edge out of neighbouring cells.
        cairo_save(cr_);
        cairo_rectangle(cr_, x0, y0, kTileW, kTileH);
        cairo_clip(cr_);
        cairo_set_source_rgb(cr_, 0.62, 0.78, 0.92);
        cairo_paint(cr_);
        cairo_translate(cr_, x0, y0);
        cairo_scale(cr_, kScale, kScale);
        cairo_set_source_surface(cr_, ground, 0, 0);
        cairo_paint(cr_);
        if (map.HasMember("pingTai") && map["pingTai"].IsArray()) {
            for (const auto& p : map["pingTai"].GetArray()) {
                cairo_save(cr_);
                // The origin moves to the platform's point first, so the rotation turns about that
                // point. A platform at y 300 lands 780 below the top. The angle is in degrees,
                // turned into radians by pi / 180, and positive values turn clockwise on the
                // sheet.
                cairo_translate(cr_, intOf(p, "x"), kMapH - intOf(p, "y"));
                cairo_rotate(cr_, intOf(p, "angle") * 0.017453292);
                // This offset lays the picture's pixel 150, 45 on the platform's point.
                cairo_set_source_surface(cr_, platform, -150, -45);
                cairo_paint(cr_);
                cairo_restore(cr_);
            }
        }
        auto dots = [&](const char* key, double r, double g, double b) {
            if (!map.HasMember(key) || !map[key].IsArray()) {
                return;
            }
            for (const auto& p : map[key].GetArray()) {
                dot(intOf(p, "x"), intOf(p, "y"), r, g, b);
            }
        };
        auto enemies = [&](const rapidjson::Value& list, double r, double g, double b) {
            for (const auto& e : list.GetArray()) {
                dot(intOf(e, "posX"), intOf(e, "posY"), r, g, b);
            }
        };
        if (story) {
            dots("playerBornPonits", 0.1, 0.8, 0.2);
            if (map.HasMember("enemyDatas")) {
                enemies(map["enemyDatas"], 0.9, 0.1, 0.1);
            }
            // Later waves are drawn last, so an orange dot covers a red one at the same place.
            if (map.HasMember("waitCreateEnemyDatas")) {
                for (const auto& w : map["waitCreateEnemyDatas"].GetArray()) {
                    enemies(w["enemyDatas"], 1.0, 0.6, 0.1);
                }
            }
        } else {
            dots("playerBornPonits", 0.15, 0.35, 0.95);
        }
        // The label is placed in sheet pixels and lies below the clipped area, so the map's state
        // must be undone first.
        cairo_restore(cr_);
        cairo_set_source_rgb(cr_, 0.95, 0.95, 0.95);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr_, 14);
        cairo_move_to(cr_, x0 + 6, y0 + kTileH + 17);
        // The label shows three characters of the ground picture's path, from position 11; substr
        // throws if the path is shorter than that.
        std::string text = label + "  (" + MapTerrains::ground(mapType).substr(11, 3) + ")";
        cairo_show_text(cr_, text.c_str());
        return true;
    }

    bool save(const std::string& file) {
        return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    // Takes map coordinates and relies on the scale tile has set: radius 22 becomes 4.4 pixels.
    // The fill keeps the path so that the outline can be stroked on it.
    void dot(int x, int y, double r, double g, double b) {
        cairo_arc(cr_, x, kMapH - y, 22, 0, 6.2832);
        cairo_set_source_rgb(cr_, r, g, b);
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 5);
        cairo_stroke(cr_);
    }

    // The returned surface belongs to pictures_ and must not be destroyed by the caller. Failures
    // give null and are not stored, so the destructor meets only loaded surfaces.
    cairo_surface_t* picture(const std::string& name) {
        if (name.empty()) {
            return nullptr;
        }
        auto it = pictures_.find(name);
        if (it != pictures_.end()) {
            return it->second;
        }
        cairo_surface_t* s = cairo_image_surface_create_from_png((res_ + name).c_str());
        // Cairo reports a failed load through the surface's status, not a null pointer, and the
        // error surface is released like any other.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        pictures_[name] = s;
        return s;
    }

    std::string res_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> pictures_;
};

}  // namespace

bool TerrainSheet::write(const std::string& resDir, const std::string& file) {
    constexpr int kStory = 20, kFree = 8;
    Sheet sheet(resDir + "/", kStory + kFree);
    for (int n = 1; n <= kStory + kFree; ++n) {
        bool story = n <= kStory;
        // Free-for-all maps count from 1 again: n = 21 gives k = 1, file luanDou1.json and tile
        // index 20.
        int k = story ? n : n - kStory;
        std::string name = story ? "mapData/level" + std::to_string(k) + ".json"
                                 : "mapData/luanDou" + std::to_string(k) + ".json";
        rapidjson::Document d;
        if (!readJson(resDir + "/" + name, d) || !d.HasMember("map")) {
            return false;
        }
        // Free-for-all files hold the map one level deeper. m refers into d, so d must live until
        // the tile is drawn.
        const rapidjson::Value& m = story ? d["map"] : d["map"]["mapdata"];
        std::string label = (story ? "level " : "free-for-all ") + std::to_string(k);
        if (!sheet.tile(n - 1, label, m, story)) {
            return false;
        }
    }
    return sheet.save(file);
}
