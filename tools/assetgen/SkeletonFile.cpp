/*
 * Turns skeleton descriptions held in plain structs into one JSON document. A caller builds
 * armatures, can derive flipped or enlarged copies with mirrored() and scaled(), and hands them to
 * the file object; toJson() then walks file, armature and animation through the local helpers,
 * which all write into the same JSON writer. Each helper leaves the writer balanced, closing
 * whatever it opened, so the order of calls is also the order of the output. Values equal to the
 * format's defaults are often left out to keep the file small.
 */
#include "SkeletonFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace assetgen {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Spreads the values evenly so that the first sits at frame 0 and the last at the end. A missing b
// value counts as 0, and an empty a gives an empty list.
std::vector<Key> keys(int duration, const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<Key> out;
    size_t n = a.size();
    int used = 0;
    for (size_t i = 0; i < n; ++i) {
        Key k;
        k.a = a[i];
        k.b = i < b.size() ? b[i] : 0;
        if (i + 1 < n) {
            // Each end is rounded from the full duration and not added up from rounded steps, so
            // the durations always sum to the total. Four values over 10 frames end at 3, 7 and
            // 10, giving durations 3, 4, 3 and 0. A single value never gets here, which avoids
            // dividing by zero.
            int end = static_cast<int>(std::lround(duration * double(i + 1) / double(n - 1)));
            k.duration = end - used;
            used = end;
        }
        out.push_back(k);
    }
    return out;
}

// Works on a copy. Flipping x also reverses the sense of every rotation, so angles change sign
// together with x positions; y values, lengths and scales are the same in a mirror.
ArmatureDef ArmatureDef::mirrored() const {
    ArmatureDef m = *this;
    for (BoneDef& b : m.bones) {
        b.x = -b.x;
        b.rot = -b.rot;
    }
    for (SlotDef& s : m.slots) {
        for (DisplayDef& d : s.displays) {
            d.x = -d.x;
            d.rot = -d.rot;
        }
    }
    for (AnimationDef& an : m.animations) {
        for (BoneTimeline& t : an.bones) {
            for (Key& k : t.translate) {
                k.a = -k.a;
            }
            for (Key& k : t.rotate) {
                k.a = -k.a;
            }
        }
    }
    // The box's right edge becomes its left edge. A box at -30 with width 100 spans -30 to 70, so
    // mirrored it starts at -70 and keeps its width.
    m.aabbX = -(aabbX + aabbW);
    return m;
}

// Scale values, both in the setup pose and in the scale keys, are ratios and must stay as they
// are; multiplying them too would enlarge the figure twice.
ArmatureDef ArmatureDef::scaled(double k) const {
    ArmatureDef m = *this;
    for (BoneDef& b : m.bones) {
        b.x *= k;
        b.y *= k;
        b.length *= k;
    }
    for (SlotDef& s : m.slots) {
        for (DisplayDef& d : s.displays) {
            d.x *= k;
            d.y *= k;
        }
    }
    for (AnimationDef& an : m.animations) {
        for (BoneTimeline& t : an.bones) {
            // Translate keys are distances in pixels, so they grow with the bones or the moves
            // would look too small.
            for (Key& key : t.translate) {
                key.a *= k;
                key.b *= k;
            }
        }
    }
    m.aabbX *= k;
    m.aabbY *= k;
    m.aabbW *= k;
    m.aabbH *= k;
    return m;
}

namespace {

void num(JsonWriter& w, const char* k, double v) {
    w.Key(k);
    // Three decimals are enough for pixels and degrees and keep the text short: 0.12345 becomes
    // 0.123, and 2.0001 becomes a plain 2. The size check keeps the cast inside the range of int.
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e9) {
        w.Int(static_cast<int>(r));
    } else {
        w.Double(r);
    }
}

void transform(JsonWriter& w, double x, double y, double rot, double scale = 1) {
    // An identity transform is left out entirely, and below each part is written only when it
    // differs from its default.
    if (x == 0 && y == 0 && rot == 0 && scale == 1) {
        return;
    }
    w.Key("transform");
    w.StartObject();
    if (x != 0) {
        num(w, "x", x);
    }
    if (y != 0) {
        num(w, "y", y);
    }
    if (rot != 0) {
        // Equal skew on both axes is a plain rotation, which is how this format stores an angle.
        num(w, "skX", rot);
        num(w, "skY", rot);
    }
    if (scale != 1) {
        num(w, "scX", scale);
        num(w, "scY", scale);
    }
    w.EndObject();
}

// Writes one bone channel. ka and kb name the fields that receive a and b; a null kb marks a
// channel with a single value, such as rotation. An empty list writes no key at all.
void frames(JsonWriter& w, const char* name, const std::vector<Key>& ks, const char* ka,
            const char* kb, bool tween) {
    if (ks.empty()) {
        return;
    }
    w.Key(name);
    w.StartArray();
    for (const Key& k : ks) {
        w.StartObject();
        num(w, "duration", k.duration);
        if (tween) {
            // An easing of 0 asks for linear interpolation to the next key.
            num(w, "tweenEasing", 0);
        }
        num(w, ka, k.a);
        if (kb) {
            num(w, kb, k.b);
        }
        w.EndObject();
    }
    w.EndArray();
}

void animation(JsonWriter& w, const AnimationDef& a) {
    w.StartObject();
    w.Key("name");
    w.String(a.name.c_str());
    num(w, "duration", a.duration);
    num(w, "playTimes", a.playTimes);
    num(w, "fadeInTime", 0);
    if (!a.events.empty()) {
        w.Key("frame");
        w.StartArray();
        int at = 0;
        for (const EventKey& e : a.events) {
            // Frames carry durations and not start times, so an eventless frame fills the time
            // before the event. One event at frame 12 of 30 gives a blank frame of 12 and an event
            // frame of 18.
            if (e.frame > at) {
                w.StartObject();
                num(w, "duration", e.frame - at);
                w.EndObject();
                at = e.frame;
            }
            w.StartObject();
            num(w, "duration", a.duration - at);
            w.Key("events");
            w.StartArray();
            w.StartObject();
            w.Key("name");
            w.String(e.name.c_str());
            w.EndObject();
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
    }
    w.Key("bone");
    w.StartArray();
    for (const BoneTimeline& t : a.bones) {
        w.StartObject();
        w.Key("name");
        w.String(t.bone.c_str());
        frames(w, "translateFrame", t.translate, "x", "y", true);
        frames(w, "rotateFrame", t.rotate, "rotate", nullptr, true);
        frames(w, "scaleFrame", t.scale, "x", "y", true);
        w.EndObject();
    }
    w.EndArray();
    w.Key("slot");
    w.StartArray();
    for (const SlotTimeline& t : a.slots) {
        w.StartObject();
        w.Key("name");
        w.String(t.slot.c_str());
        if (!t.display.empty()) {
            w.Key("displayFrame");
            w.StartArray();
            // No easing is written here, because a display index has to jump from one picture to
            // the next and has no values in between.
            for (const Key& k : t.display) {
                w.StartObject();
                num(w, "duration", k.duration);
                num(w, "value", k.a);
                w.EndObject();
            }
            w.EndArray();
        }
        if (!t.alpha.empty()) {
            w.Key("colorFrame");
            w.StartArray();
            for (const Key& k : t.alpha) {
                w.StartObject();
                num(w, "duration", k.duration);
                num(w, "tweenEasing", 0);
                w.Key("value");
                w.StartObject();
                // Only the alpha multiplier is written; the colour channels are left to their
                // defaults.
                num(w, "aM", k.a);
                w.EndObject();
                w.EndObject();
            }
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void armature(JsonWriter& w, const ArmatureDef& a, int frameRate) {
    w.StartObject();
    w.Key("type");
    w.String(a.type.c_str());
    w.Key("name");
    w.String(a.name.c_str());
    num(w, "frameRate", frameRate);
    w.Key("aabb");
    w.StartObject();
    num(w, "x", a.aabbX);
    num(w, "y", a.aabbY);
    num(w, "width", a.aabbW);
    num(w, "height", a.aabbH);
    w.EndObject();
    w.Key("bone");
    w.StartArray();
    for (const BoneDef& b : a.bones) {
        w.StartObject();
        w.Key("name");
        w.String(b.name.c_str());
        // A root bone has an empty parent and gets no parent field.
        if (!b.parent.empty()) {
            w.Key("parent");
            w.String(b.parent.c_str());
        }
        if (b.length > 0) {
            num(w, "length", b.length);
        }
        transform(w, b.x, b.y, b.rot, b.scale);
        w.EndObject();
    }
    w.EndArray();
    w.Key("slot");
    w.StartArray();
    for (const SlotDef& s : a.slots) {
        w.StartObject();
        w.Key("name");
        w.String(s.name.c_str());
        w.Key("parent");
        w.String(s.bone.c_str());
        if (s.displayIndex != 0) {
            num(w, "displayIndex", s.displayIndex);
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("skin");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String("");
    w.Key("slot");
    w.StartArray();
    // Slots are walked a second time. The first list ties each slot to its bone, this one gives it
    // its pictures, and the two are joined by the slot's name. The order of displays matters,
    // since displayIndex and the display keys count into it.
    for (const SlotDef& s : a.slots) {
        w.StartObject();
        w.Key("name");
        w.String(s.name.c_str());
        w.Key("display");
        w.StartArray();
        for (const DisplayDef& d : s.displays) {
            w.StartObject();
            w.Key("name");
            w.String(d.name.c_str());
            transform(w, d.x, d.y, d.rot);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndArray();
    w.Key("animation");
    w.StartArray();
    for (const AnimationDef& an : a.animations) {
        animation(w, an);
    }
    w.EndArray();
    // The first animation in the list is the one that starts by itself, so reordering animations
    // changes what a new figure plays.
    if (!a.animations.empty()) {
        w.Key("defaultActions");
        w.StartArray();
        w.StartObject();
        w.Key("gotoAndPlay");
        w.String(a.animations.front().name.c_str());
        w.EndObject();
        w.EndArray();
    }
    w.EndObject();
}

}  // namespace

std::string SkeletonFile::toJson() const {
    rapidjson::StringBuffer sb;
    JsonWriter w(sb);
    w.StartObject();
    w.Key("name");
    w.String(name_.c_str());
    w.Key("version");
    w.String("5.5");
    w.Key("compatibleVersion");
    w.String("5.5");
    // The same frame rate is written for the file and again in each armature.
    num(w, "frameRate", frameRate_);
    w.Key("armature");
    w.StartArray();
    for (const ArmatureDef& a : armatures_) {
        armature(w, a, frameRate_);
    }
    w.EndArray();
    w.EndObject();
    return std::string(sb.GetString()) + "\n";
}

}  // namespace assetgen
