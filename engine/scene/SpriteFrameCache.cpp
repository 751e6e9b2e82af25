/*
 * Turns property-list sheets into named sprite frames and keeps them for lookup by name or alias.
 * The loading overloads lead to addSpriteFramesWithDictionary, which picks a reader by the sheet's
 * format, parses the frames into a temporary list and only then fills the maps. Names are also
 * recorded under the sheet's path, and the methods that query or remove a sheet resolve their
 * argument in the same way to find that record. A failed load passes through fail, which stores
 * and logs the reason.
 */
#include "scene/SpriteFrameCache.h"

#include <cstdlib>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/PlistGeometry.h"
#include "scene/SpriteFrame.h"

namespace ax {

namespace {

SpriteFrameCache* instance = nullptr;

// Keeps the trailing slash so that a file name can be appended directly: "ui/main.plist" gives
// "ui/", and a bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory name, so "v1.2/main" is returned whole
    // while "ui/main.plist" becomes "ui/main".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path;
    }
    return path.substr(0, dot);
}

// The result points into the map, so it must not be used after the map is gone or the entry is
// erased.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// One frame's description in whichever format, or an error naming what is wrong.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

bool readString(const ValueMap& m, const char* key, std::string& out) {
    const Value* v = find(m, key);
    if (!v || v->getType() != Value::Type::STRING) {
        return false;
    }
    out = v->asString();
    return true;
}

bool readNumber(const ValueMap& m, const char* key, float& out) {
    const Value* v = find(m, key);
    if (!v) {
        return false;
    }
    switch (v->getType()) {
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            out = v->asFloat();
            return true;
        case Value::Type::STRING: {
            std::string s = v->asString();
            char* end = nullptr;
            out = std::strtof(s.c_str(), &end);
            // The text must be a number to its very end: "12.5" is accepted, while "12px" and an
            // empty string are refused.
            return end && end != s.c_str() && *end == 0;
        }
        default:
            return false;
    }
}

bool readFormat0(const ValueMap& m, FrameFields& f, std::string& error) {
    float x, y, w, h, ox = 0, oy = 0, ow, oh;
    if (!readNumber(m, "x", x) || !readNumber(m, "y", y) || !readNumber(m, "width", w) ||
        !readNumber(m, "height", h)) {
        error = "missing x, y, width or height";
        return false;
    }
    // Offsets are optional here and stay 0 when their keys are absent, so the results are not
    // checked.
    readNumber(m, "offsetX", ox);
    readNumber(m, "offsetY", oy);
    if (!readNumber(m, "originalWidth", ow) || !readNumber(m, "originalHeight", oh)) {
        // The original size counts only as a pair: if either dimension is missing, both fall back
        // to the frame's own size.
        ow = w, oh = h;
    }
    f.rect = Rect(x, y, w, h);
    f.offset = Vec2(ox, oy);
    // The sign of an original dimension is dropped, so -64 is kept as 64.
    f.originalSize = Size(std::abs(ow), std::abs(oh));
    return true;
}

bool readFormat1To2(const ValueMap& m, int format, FrameFields& f, std::string& error) {
    std::string frame, offset, source;
    if (!readString(m, "frame", frame) || !PlistGeometry::parseRect(frame, f.rect)) {
        error = "missing or malformed 'frame'";
        return false;
    }
    if (!readString(m, "offset", offset) || !PlistGeometry::parsePoint(offset, f.offset)) {
        error = "missing or malformed 'offset'";
        return false;
    }
    if (!readString(m, "sourceSize", source) || !PlistGeometry::parseSize(source, f.originalSize)) {
        error = "missing or malformed 'sourceSize'";
        return false;
    }
    // The rotated key is read for format 2 only. Format 1 frames stay unrotated even if the key is
    // present, and so do format 2 frames without it.
    if (format == 2) {
        const Value* rotated = find(m, "rotated");
        f.rotated = rotated && rotated->asBool();
    }
    return true;
}

bool readFormat3(const ValueMap& m, FrameFields& f, std::string& error) {
    std::string rect, offset, source, size;
    if (!readString(m, "textureRect", rect) || !PlistGeometry::parseRect(rect, f.rect)) {
        error = "missing or malformed 'textureRect'";
        return false;
    }
    if (!readString(m, "spriteOffset", offset) || !PlistGeometry::parsePoint(offset, f.offset)) {
        error = "missing or malformed 'spriteOffset'";
        return false;
    }
    if (!readString(m, "spriteSourceSize", source) ||
        !PlistGeometry::parseSize(source, f.originalSize)) {
        error = "missing or malformed 'spriteSourceSize'";
        return false;
    }
    // The optional sprite size replaces the size taken from textureRect but leaves its origin. It
    // is parsed into a separate variable so that a malformed value cannot disturb the rectangle
    // already read.
    Size spriteSize;
    if (readString(m, "spriteSize", size) && PlistGeometry::parseSize(size, spriteSize)) {
        f.rect.size = spriteSize;
    }
    const Value* rotated = find(m, "textureRotated");
    f.rotated = rotated && rotated->asBool();
    const Value* aliases = find(m, "aliases");
    if (aliases && aliases->getType() == Value::Type::VECTOR) {
        for (const Value& a : aliases->asValueVector()) {
            // Entries that are not strings are skipped; they do not make the frame fail.
            if (a.getType() == Value::Type::STRING) {
                f.aliases.push_back(a.asString());
            }
        }
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) {
        instance = new SpriteFrameCache();
    }
    return instance;
}

// Clearing the pointer lets the next getInstance start a new, empty cache. Pointers obtained from
// getInstance before this call are no longer valid.
void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// The result is false in every case, so a caller can report and leave in one statement.
bool SpriteFrameCache::fail(const std::string& plist, const std::string& why) {
    lastError_ = plist + ": " + why;
    ax::log("warning: sprite sheet %s", lastError_.c_str());
    return false;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    // The image is requested before the sheet is read, so this happens even when the sheet then
    // fails to load. Should the result be null, the texture is looked up from the sheet as in the
    // overload without one.
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty() || !files->isFileExist(full)) {
        return fail(plist, "file not found");
    }
    ValueMap sheet = files->getValueMapFromFile(full);
    if (sheet.empty()) {
        return fail(plist, "not a readable property list");
    }
    // The resolved path is passed on, not the name as given, because it becomes the key in
    // namesByFile_ and the base for relative texture names.
    return addSpriteFramesWithDictionary(sheet, texture, full);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sheetPath) {
    const Value* framesValue = find(sheet, "frames");
    if (!framesValue || framesValue->getType() != Value::Type::MAP) {
        return fail(sheetPath, "no 'frames' dictionary");
    }
    // A sheet without metadata, or without a usable format number, is read as format 0.
    int format = 0;
    const Value* meta = find(sheet, "metadata");
    std::string textureName;
    if (meta && meta->getType() == Value::Type::MAP) {
        const ValueMap& m = meta->asValueMap();
        float f = 0;
        if (readNumber(m, "format", f)) {
            format = int(f);
        }
        // The second key is consulted only when the first is absent or not a string.
        if (!readString(m, "textureFileName", textureName)) {
            readString(m, "realTextureFileName", textureName);
        }
    }
    if (format < 0 || format > 3) {
        return fail(sheetPath, "unsupported format " + std::to_string(format));
    }

    // Validate every frame before adding any, so a bad sheet leaves the cache as it was.
    std::vector<std::pair<std::string, FrameFields>> parsed;
    for (const auto& [name, value] : framesValue->asValueMap()) {
        if (value.getType() != Value::Type::MAP) {
            return fail(sheetPath, "frame '" + name + "' is not a dictionary");
        }
        FrameFields fields;
        std::string error;
        const ValueMap& m = value.asValueMap();
        // The range check above leaves only 1 and 2 for the last reader.
        bool ok = format == 0   ? readFormat0(m, fields, error)
                  : format == 3 ? readFormat3(m, fields, error)
                                : readFormat1To2(m, format, fields, error);
        if (!ok) {
            return fail(sheetPath, "frame '" + name + "': " + error);
        }
        if (fields.rect.size.width < 0 || fields.rect.size.height < 0) {
            return fail(sheetPath, "frame '" + name + "': negative size");
        }
        parsed.emplace_back(name, std::move(fields));
    }

    if (!texture) {
        // For "ui/main.plist", a texture name of "atlas.png" gives "ui/atlas.png", and no name
        // gives "ui/main.png". An absolute texture name replaces this result below.
        std::string file = textureName.empty() ? withoutExtension(sheetPath) + ".png"
                                               : directoryOf(sheetPath) + textureName;
        if (!textureName.empty() && FileUtils::isAbsolutePath(textureName)) {
            file = textureName;
        }
        texture = TextureCache::getInstance()->addImage(file);
    }
    // The entry is created even if the sheet holds no frames, so an empty frames dictionary still
    // counts as loaded.
    std::vector<std::string>& names = namesByFile_[sheetPath];
    for (auto& [name, f] : parsed) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        frames_.insert(name, frame);
        names.push_back(name);
        for (const std::string& alias : f.aliases) {
            // An alias stores the frame's name, not the frame itself, so a lookup through it finds
            // whichever frame holds that name at the time.
            aliases_[alias] = name;
        }
    }
    // Only a successful load clears the message; until then the last failure stays readable.
    lastError_.clear();
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    // When the name resolves to no path it is used as given, which matches sheets added from a
    // dictionary under a path of the caller's choosing.
    return namesByFile_.count(full.empty() ? plist : full) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        frames_.insert(name, frame);
    }
}

// A frame's own name wins over an alias with the same spelling. Aliases are followed one step, so
// an alias must name a frame and not another alias.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    if (SpriteFrame* f = frames_.at(name)) {
        return f;
    }
    auto alias = aliases_.find(name);
    return alias == aliases_.end() ? nullptr : frames_.at(alias->second);
}

// Given a name that is only an alias, this drops the alias and leaves its frame in place.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    aliases_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = namesByFile_.find(full.empty() ? plist : full);
    if (it == namesByFile_.end()) {
        return;
    }
    // The loop reads the names from the entry itself, so the entry can be erased only afterwards.
    for (const std::string& name : it->second) {
        frames_.erase(name);
    }
    namesByFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    aliases_.clear();
    namesByFile_.clear();
}

// Returns a copy, which stays usable when the sheet is removed later; an unknown sheet gives an
// empty list.
std::vector<std::string> SpriteFrameCache::getSpriteFrameNamesFromFile(
    const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = namesByFile_.find(full.empty() ? plist : full);
    return it == namesByFile_.end() ? std::vector<std::string>() : it->second;
}

}  // namespace ax
