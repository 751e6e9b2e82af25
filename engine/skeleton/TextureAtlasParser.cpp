/*
 * Builds an atlas from JSON text by rejecting unusable input, reading the header fields and then
 * collecting the regions. A bad top level or a missing SubTexture list fails the whole file, while
 * list entries that are not objects are skipped.
 */
#include "skeleton/TextureAtlasParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <algorithm>

#include "skeleton/JsonFields.h"

namespace ax {

std::shared_ptr<TextureAtlasData> TextureAtlasParser::parse(const char* data, size_t size,
                                                            std::string* error) {
    using J = JsonFields;
    // Lets each early exit store its reason and return null in one statement; callers may pass a
    // null `error`.
    auto fail = [error](const std::string& reason) {
        if (error) {
            *error = reason;
        }
        return nullptr;
    };
    if (!data || size == 0) {
        return fail("empty atlas file");
    }
    rapidjson::Document doc;
    // The iterative parser keeps its nesting state on the heap, so deeply nested input does not
    // use up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(data, size);
    if (doc.HasParseError()) {
        return fail(std::string("not valid JSON: ") +
                    rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                    std::to_string(doc.GetErrorOffset()));
    }
    if (!doc.IsObject()) {
        return fail("the top level is not an object");
    }
    const rapidjson::Value* subs = J::array(doc, "SubTexture");
    if (!subs) {
        return fail("no SubTexture list in the atlas");
    }
    auto out = std::make_shared<TextureAtlasData>();
    out->name = J::string(doc, "name", "");
    out->imagePath = J::string(doc, "imagePath", "");
    out->width = std::max(0.0f, J::number(doc, "width", 0));
    out->height = std::max(0.0f, J::number(doc, "height", 0));
    out->scale = J::number(doc, "scale", 1);
    // The negated test also catches NaN, so drawn sizes can be divided by the scale.
    if (!(out->scale > 0)) {
        out->scale = 1;
    }
    for (const rapidjson::Value& s : subs->GetArray()) {
        if (!s.IsObject()) {
            continue;
        }
        SubTextureData t;
        t.name = J::string(s, "name", "");
        t.region = Rect(J::number(s, "x", 0), J::number(s, "y", 0),
                        std::max(0.0f, J::number(s, "width", 0)),
                        std::max(0.0f, J::number(s, "height", 0)));
        t.rotated = J::boolean(s, "rotated", false);
        float fw = J::number(s, "frameWidth", 0), fh = J::number(s, "frameHeight", 0);
        // Both sides must be positive; otherwise the region counts as untrimmed and its own size
        // is used.
        if (fw > 0 && fh > 0) {
            t.trimmed = true;
            t.frame = Rect(J::number(s, "frameX", 0), J::number(s, "frameY", 0), fw, fh);
        }
        // emplace keeps the first region when a name repeats.
        out->textures.emplace(t.name, t);
    }
    return out;
}

}  // namespace ax
