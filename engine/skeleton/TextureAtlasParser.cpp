/*
 * Turns atlas JSON into a TextureAtlasData, checking the document's structure first and building
 * the result only once a SubTexture list is found. Structural problems end the parse, while
 * missing numbers inside a valid atlas fall back to defaults. The error string is written only on
 * failure, so callers should judge success by the returned pointer.
 */
#include "skeleton/TextureAtlasParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <algorithm>

#include "base/JsonRead.h"

namespace ax {

std::shared_ptr<TextureAtlasData> TextureAtlasParser::parse(const char* data, size_t size,
                                                            std::string* error) {
    using J = JsonRead;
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
    // Iterative parsing keeps deeply nested input from exhausting the call stack.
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
    out->name = J::stringOf(doc, "name", "");
    out->imagePath = J::stringOf(doc, "imagePath", "");
    // A negative size becomes 0, which means the image's own size is used.
    out->width = std::max(0.0f, J::finiteFloat(J::member(doc, "width"), 0));
    out->height = std::max(0.0f, J::finiteFloat(J::member(doc, "height"), 0));
    out->scale = J::finiteFloat(J::member(doc, "scale"), 1);
    // Drawn size is pixel size divided by scale, so zero or a negative value cannot be kept.
    if (!(out->scale > 0)) {
        out->scale = 1;
    }
    for (const rapidjson::Value& s : subs->GetArray()) {
        if (!s.IsObject()) {
            continue;
        }
        SubTextureData t;
        t.name = J::stringOf(s, "name", "");
        t.region = Rect(J::finiteFloat(J::member(s, "x"), 0), J::finiteFloat(J::member(s, "y"), 0),
                        std::max(0.0f, J::finiteFloat(J::member(s, "width"), 0)),
                        std::max(0.0f, J::finiteFloat(J::member(s, "height"), 0)));
        t.rotated = J::boolOf(s, "rotated", false);
        float fw = J::finiteFloat(J::member(s, "frameWidth"), 0),
              fh = J::finiteFloat(J::member(s, "frameHeight"), 0);
        // Both sides must be positive: frameWidth 64 with no frameHeight gives fh = 0, and the
        // region stays untrimmed.
        if (fw > 0 && fh > 0) {
            t.trimmed = true;
            t.frame = Rect(J::finiteFloat(J::member(s, "frameX"), 0),
                           J::finiteFloat(J::member(s, "frameY"), 0), fw, fh);
        }
        // emplace does not overwrite, so the first of several regions with the same name wins.
        out->textures.emplace(t.name, t);
    }
    return out;
}

}  // namespace ax
