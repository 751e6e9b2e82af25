/*
 * Turns the JSON text of a skeleton file into a SkeletonData tree with indexes resolved, lengths
 * scaled and key times accumulated. The static parse creates a short-lived parser that carries the
 * length scale and the first error, and parseRoot descends from it into the armatures. Within an
 * armature the order matters: slots look up bones, animations look up both, and the default action
 * looks up animations. Structural faults such as an unknown parent bone end the whole parse with a
 * reason, while odd or unsupported details fall back to a default or are dropped. Older combined
 * key frames are split into the same separate timelines as the newer form.
 */
#include "skeleton/SkeletonParser.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>

#include "base/JsonRead.h"
#include "base/Log.h"

namespace ax {

namespace {

using J = JsonRead;
using Value = rapidjson::Value;

// Caps one duration, of a key or a whole animation. Floats hold whole numbers exactly up to
// 16,777,216, so a duration at this cap survives the cast to float unchanged.
constexpr int kMaxFrames = 10'000'000;
// Caps display indexes, play counts and the number of extra turns a rotation key may ask for.
constexpr int kMaxCount = 1'000'000;

// For enum-like names, which exporters write in any case.
bool equalsIgnoreCase(const std::string& a, const char* b) {
    // Lengths are compared first, so the loop can index both strings up to n, and a mere prefix
    // such as "arm" does not match "armature".
    size_t n = std::strlen(b);
    if (a.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for non-ASCII bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Out-of-scope content is dropped; say so once per kind rather than once per file.
void ignoredOnce(const std::string& what) {
    // The set is shared by all parses in the process, and the mutex lets parses on several threads
    // report through it.
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports true just for a text not seen before, so the wording itself is the key: the
    // same kind must be passed with the same words or it is logged again.
    if (said.insert(what).second) {
        ax::log("skeleton: %s is not supported and is ignored", what.c_str());
    }
}

bool supportedVersion(const std::string& v) {
    if (v.empty()) {
        return false;
    }
    char* end = nullptr;
    double n = std::strtod(v.c_str(), &end);
    // strtod leaves end at the start when the text does not begin with a number.
    if (end == v.c_str()) {
        return false;
    }
    for (double ok : {4.0, 4.5, 5.0, 5.5, 5.6}) {
        if (std::fabs(n - ok) < 1e-6) {
            return true;
        }
    }
    return false;
}

// A curve takes precedence over tweenEasing, but needs at least four numbers. A shorter one is
// disregarded and the easing decides.
Tween readTween(const Value& key) {
    if (const Value* curve = J::array(key, "curve")) {
        std::vector<float> points;
        for (const Value& p : curve->GetArray()) {
            // An unreadable entry becomes 0 instead of being skipped, so the later control values
            // keep their positions.
            points.push_back(J::finiteFloat(&p, 0));
        }
        if (points.size() >= 4) {
            return Tween::fromCurve(points);
        }
    }
    // NaN marks an absent easing. It has to differ from 0, which is a real easing value and yields
    // a tween, whereas absence yields none.
    float easing = J::finiteFloat(J::member(key, "tweenEasing"), NAN);
    return std::isnan(easing) ? Tween::none() : Tween::fromEasing(easing);
}

ColorTransform readColor(const Value* json) {
    ColorTransform c;
    if (!json || !json->IsObject()) {
        return c;
    }
    c.alphaMultiplier = J::finiteFloat(J::member(*json, "aM"), 100) / 100.0f;
    c.redMultiplier = J::finiteFloat(J::member(*json, "rM"), 100) / 100.0f;
    c.greenMultiplier = J::finiteFloat(J::member(*json, "gM"), 100) / 100.0f;
    c.blueMultiplier = J::finiteFloat(J::member(*json, "bM"), 100) / 100.0f;
    c.alphaOffset = J::finiteFloat(J::member(*json, "aO"), 0);
    c.redOffset = J::finiteFloat(J::member(*json, "rO"), 0);
    c.greenOffset = J::finiteFloat(J::member(*json, "gO"), 0);
    c.blueOffset = J::finiteFloat(J::member(*json, "bO"), 0);
    return c;
}

// Collects the targets of the "actions" list first and the single "action" string last. The order
// counts for parseDisplay, which takes the front one as the child's animation.
std::vector<std::string> readPlayActions(const Value& json) {
    std::vector<std::string> out;
    if (const Value* actions = J::array(json, "actions")) {
        for (const Value& a : actions->GetArray()) {
            std::string target = J::stringOf(a, "gotoAndPlay", "");
            if (!target.empty()) {
                out.push_back(target);
            }
        }
    }
    std::string single = J::stringOf(json, "action", "");
    if (!single.empty()) {
        out.push_back(single);
    }
    return out;
}

// Brings an angle into the range -180 to 180, with 180 itself becoming -180. For 350: 530 mod 360
// is 170, less 180 gives -10.
float normalizeDegrees(float d) {
    float r = std::fmod(d + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument: -190 gives -10 here, which must become 350 before
    // the final subtraction yields 170.
    if (r < 0) {
        r += 360.0f;
    }
    return r - 180.0f;
}

// Turns raw key angles (degrees) into accumulated ones so that a linear blend takes the turn
// each key's `clockwise` asks for.
void unwrapRotation(Timeline<Vec2>& timeline, const std::vector<int>& clockwise) {
    // The list must hold one turn count per key, in key order. Differences are taken between raw
    // angles, and the accumulated value may leave the 0..360 range freely.
    float previousRaw = 0;
    float accumulated = 0;
    for (size_t i = 0; i < timeline.keys.size(); ++i) {
        float raw = timeline.keys[i].value.x;
        if (i == 0) {
            accumulated = raw;
        } else {
            float d = raw - previousRaw;
            // The turn count belongs to the key a step leaves from, so the step into key i uses
            // entry i - 1 and the last key's count has no effect.
            int n = clockwise[i - 1];
            if (n == 0) {
                // Zero means the shorter way round: from 170 to -170 the raw step is -340, which
                // becomes 20, so the second key ends up at 190.
                d = normalizeDegrees(d);
            } else if (n > 0) {
                // A positive count forces an increasing angle. A step that already increases uses
                // up one of the turns: with a count of 1, 10 to 50 stays at 40, while 50 to 10
                // becomes -40 + 360 = 320.
                if (d >= 0) {
                    --n;
                }
                d += 360.0f * static_cast<float>(n);
            } else {
                // The mirror case for decreasing angles: with a count of -1, 50 to 10 stays at
                // -40, while 10 to 50 becomes 40 - 360 = -320.
                if (d <= 0) {
                    ++n;
                }
                d += 360.0f * static_cast<float>(n);
            }
            accumulated += d;
        }
        // Saved before the key's value is overwritten, because the next step needs the original
        // degrees. Skew is merely converted to radians, without unwrapping.
        previousRaw = raw;
        timeline.keys[i].value.x = accumulated * kDegToRad;
        timeline.keys[i].value.y *= kDegToRad;
    }
}

// Calls fn(key, start) for each key of a keyframe list, with starts accumulated from durations.
template <typename Fn>
void forEachKey(const Value& frames, Fn fn) {
    // Summed as a double, where whole frame counts add up without rounding, and narrowed to float
    // just for the callback.
    double start = 0;
    for (const Value& key : frames.GetArray()) {
        // A skipped entry adds no time, so the following key starts where this one would have.
        if (!key.IsObject()) {
            continue;
        }
        // A key without a duration lasts one frame. Zero is allowed and makes the next key share
        // this key's start: durations 5, 0, 3 give starts 0, 5, 5.
        int duration = J::clampedInt(J::member(key, "duration"), 1, 0, kMaxFrames);
        fn(key, static_cast<float>(start), static_cast<float>(duration));
        start += duration;
    }
}

// Takes the tween from the key's own JSON, whatever the value type, so callers just supply the
// value.
template <typename T>
Keyframe<T> makeKey(const Value& key, float start, float duration, T value) {
    Keyframe<T> k;
    k.start = start;
    k.duration = duration;
    k.tween = readTween(key);
    k.value = value;
    return k;
}

}  // namespace

// Returns null on failure and, if the caller passed an error string, stores the reason there. On
// success that string is left as it was.
std::shared_ptr<SkeletonData> SkeletonParser::parse(const char* data, size_t size, float scale,
                                                    std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) {
            *error = reason;
        }
        return nullptr;
    };
    if (!data || size == 0) {
        return fail("empty skeleton file");
    }
    // Written as a negated comparison so that NaN, which fails every comparison, also falls back
    // to 1 along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale)) {
        scale = 1;
    }
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested input off the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(data, size);
    if (doc.HasParseError()) {
        return fail(std::string("not valid JSON: ") +
                    rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                    std::to_string(doc.GetErrorOffset()));
    }
    SkeletonParser parser(scale);
    // Filled in place but handed out just after parseRoot succeeds, so callers do not get a
    // half-read skeleton.
    auto out = std::make_shared<SkeletonData>();
    if (!parser.parseRoot(doc, *out)) {
        return fail(parser.error_);
    }
    return out;
}

// Returns false so that a parse step can record the reason and stop in one statement. Callers pass
// that false upwards without calling this again, which keeps the original reason.
bool SkeletonParser::fail(const std::string& reason) {
    error_ = reason;
    return false;
}

bool SkeletonParser::parseRoot(const Value& root, SkeletonData& out) {
    if (!root.IsObject()) {
        return fail("the top level is not an object");
    }
    out.name = J::stringOf(root, "name", "");
    out.version = J::stringOf(root, "version", "");
    std::string compatible = J::stringOf(root, "compatibleVersion", "");
    // Either field may qualify the file: a version of "5.7" still loads when compatibleVersion is
    // "5.5".
    if (!supportedVersion(out.version) && !supportedVersion(compatible)) {
        return fail("unsupported format version '" + out.version + "'");
    }
    out.frameRate = J::finiteFloat(J::member(root, "frameRate"), 24);
    // The rate must end up positive, as it is the fallback for armatures that give none of their
    // own.
    if (!(out.frameRate > 0)) {
        out.frameRate = 24;
    }
    out.stage = J::stringOf(root, "stage", "");
    const Value* armatures = J::array(root, "armature");
    if (!armatures || armatures->Empty()) {
        return fail("no armature in the file");
    }
    for (const Value& a : armatures->GetArray()) {
        if (!a.IsObject()) {
            return fail("an armature entry is not an object");
        }
        // The entry is created first and filled through a reference to it. parseArmature must not
        // touch the armatures list, since growth could move the element. A single bad armature
        // fails the whole file.
        out.armatures.emplace_back();
        if (!parseArmature(a, out.frameRate, out.armatures.back())) {
            return false;
        }
    }
    return true;
}

bool SkeletonParser::parseArmature(const Value& json, float defaultFrameRate, ArmatureData& out) {
    out.name = J::stringOf(json, "name", "");
    // A type that is absent or not a string leaves the struct's default of "Armature".
    if (const Value* type = J::given(json, "type"); type && type->IsString()) {
        out.type = type->GetString();
    }
    out.frameRate = J::finiteFloat(J::member(json, "frameRate"), defaultFrameRate);
    if (!(out.frameRate > 0)) {
        out.frameRate = defaultFrameRate;
    }
    if (const Value* aabb = J::object(json, "aabb")) {
        out.aabb = Rect(J::finiteFloat(J::member(*aabb, "x"), 0) * scale_,
                        J::finiteFloat(J::member(*aabb, "y"), 0) * scale_,
                        J::finiteFloat(J::member(*aabb, "width"), 0) * scale_,
                        J::finiteFloat(J::member(*aabb, "height"), 0) * scale_);
    }
    // Bones come first because each slot stores the index of its bone. The || skips the slots once
    // the bones have failed, so the bone error stands.
    if (!parseBones(json, out) || !parseSlots(json, out)) {
        return false;
    }
    parseSkins(json, out);
    if (J::given(json, "ik")) {
        ignoredOnce("inverse kinematics (ik)");
    }
    if (const Value* anims = J::array(json, "animation")) {
        for (const Value& a : anims->GetArray()) {
            if (!a.IsObject()) {
                continue;
            }
            // parseAnimation writes into this new element while reading the same armature, so it
            // may use bones, slots and frame rate but must not add animations.
            out.animations.emplace_back();
            parseAnimation(a, out, out.animations.back());
        }
    }
    // Done after the animations are read, because a target counts just when it names one of them.
    // The first such target wins and also makes the armature play on build.
    if (const Value* actions = J::array(json, "defaultActions")) {
        for (const Value& a : actions->GetArray()) {
            std::string target = J::stringOf(a, "gotoAndPlay", "");
            if (!target.empty() && out.animation(target)) {
                out.defaultAnimation = target;
                out.playsOnBuild = true;
                break;
            }
        }
    }
    // With no usable default action the first animation becomes the default, but playsOnBuild
    // stays false, so it is merely the one to play on request.
    if (out.defaultAnimation.empty() && !out.animations.empty()) {
        out.defaultAnimation = out.animations.front().name;
    }
    return true;
}

bool SkeletonParser::parseBones(const Value& json, ArmatureData& out) {
    const Value* bones = J::array(json, "bone");
    if (!bones) {
        return true;
    }
    // First pass: bones are collected in file order with parents still known by name, since a
    // parent may be listed later.
    std::vector<BoneData> raw;
    std::unordered_map<std::string, size_t> byName;
    for (const Value& b : bones->GetArray()) {
        if (!b.IsObject()) {
            continue;
        }
        BoneData bone;
        bone.name = J::stringOf(b, "name", "");
        bone.parentName = J::stringOf(b, "parent", "");
        bone.length = J::finiteFloat(J::member(b, "length"), 0) * scale_;
        bone.transform = parseTransform(J::object(b, "transform"));
        bone.inheritTranslation = J::boolOf(b, "inheritTranslation", true);
        bone.inheritRotation = J::boolOf(b, "inheritRotation", true);
        bone.inheritScale = J::boolOf(b, "inheritScale", true);
        bone.inheritReflection = J::boolOf(b, "inheritReflection", true);
        // emplace keeps the first entry for a repeated name. Both bones stay in the armature, but
        // children attach to the first.
        byName.emplace(bone.name, raw.size());
        raw.push_back(std::move(bone));
    }
    // Files may list children before parents: order parent-first, refusing loops and orphans.
    enum State : char { Unplaced, Visiting, Placed };
    // Indexed by file position, as is placedAt, whose values are positions in out.bones (-1 until
    // placed).
    std::vector<State> state(raw.size(), Unplaced);
    std::vector<int> placedAt(raw.size(), -1);
    out.bones.reserve(raw.size());
    // Each round climbs from one bone to its nearest placed ancestor or root, then places the
    // climbed bones top down. For a file listing hand, arm, root, the first chain is hand, arm,
    // root and the output is root 0, arm 1, hand 2; the later rounds find their bones placed and
    // do nothing.
    for (size_t i = 0; i < raw.size(); ++i) {
        std::vector<size_t> chain;
        for (size_t cur = i; state[cur] != Placed;) {
            // A finished chain is wholly marked Placed, so a Visiting bone can only be on the
            // current chain. Meeting one means the climb has come full circle, which would
            // otherwise never end. A bone naming itself as parent is caught here too.
            if (state[cur] == Visiting) {
                return fail("bone '" + raw[cur].name + "' is its own ancestor");
            }
            state[cur] = Visiting;
            chain.push_back(cur);
            if (raw[cur].parentName.empty()) {
                break;
            }
            auto it = byName.find(raw[cur].parentName);
            if (it == byName.end()) {
                return fail("bone '" + raw[cur].name + "' has an unknown parent '" +
                            raw[cur].parentName + "'");
            }
            cur = it->second;
        }
        // The end of the chain is a root or a child of a placed bone: place it first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            BoneData& bone = raw[*it];
            // The parent was placed either in an earlier round or one step ago in this loop, so
            // its output index is already known.
            bone.parent = bone.parentName.empty() ? -1 : placedAt[byName.at(bone.parentName)];
            placedAt[*it] = static_cast<int>(out.bones.size());
            state[*it] = Placed;
            out.bones.push_back(bone);
        }
    }
    return true;
}

bool SkeletonParser::parseSlots(const Value& json, ArmatureData& out) {
    const Value* slots = J::array(json, "slot");
    if (!slots) {
        return true;
    }
    for (const Value& s : slots->GetArray()) {
        if (!s.IsObject()) {
            continue;
        }
        SlotData slot;
        slot.name = J::stringOf(s, "name", "");
        std::string parent = J::stringOf(s, "parent", "");
        slot.bone = out.boneIndex(parent);
        // Slots need a bone, because the armature indexes its bones with this value when it
        // creates them. An empty or missing parent name therefore fails as well unless a bone has
        // that name.
        if (slot.bone < 0) {
            return fail("slot '" + slot.name + "' is attached to an unknown bone '" + parent + "'");
        }
        // -1 is kept as a valid value, and anything lower is clamped to it. The index is not
        // compared with the skin's displays, which are read later.
        slot.displayIndex = J::clampedInt(J::member(s, "displayIndex"), 0, -1, kMaxCount);
        if (const Value* mode = J::given(s, "blendMode"); mode && mode->IsString()) {
            slot.blendMode = mode->GetString();
        }
        slot.color = readColor(J::object(s, "color"));
        out.slots.push_back(std::move(slot));
    }
    return true;
}

void SkeletonParser::parseSkins(const Value& json, ArmatureData& out) {
    const Value* skins = J::array(json, "skin");
    if (!skins) {
        return;
    }
    for (const Value& s : skins->GetArray()) {
        if (!s.IsObject()) {
            continue;
        }
        SkinData skin;
        std::string name = J::stringOf(s, "name", "");
        // Unnamed skins get the name that a lookup of "" prefers.
        skin.name = name.empty() ? "default" : name;
        if (const Value* slots = J::array(s, "slot")) {
            for (const Value& slot : slots->GetArray()) {
                std::string slotName = J::stringOf(slot, "name", "");
                std::vector<DisplayData> displays;
                if (const Value* list = J::array(slot, "display")) {
                    for (const Value& d : list->GetArray()) {
                        // An entry that is not an object still takes a place as an empty display,
                        // since slots and timelines refer to displays by position.
                        displays.push_back(d.IsObject() ? parseDisplay(d) : DisplayData());
                    }
                }
                // A slot listed twice in one skin keeps its last list.
                skin.slots[slotName] = std::move(displays);
            }
        }
        out.skins.push_back(std::move(skin));
    }
}

DisplayData SkeletonParser::parseDisplay(const Value& json) {
    DisplayData d;
    // An entry with no type at all is an image, whereas an unknown type ends up as Empty further
    // down.
    d.type = DisplayType::Image;
    if (const Value* type = J::given(json, "type")) {
        // The two tables run in parallel, and a position in them is also the numeric code a file
        // may use. Reordering them would change what numbers mean: 1 has to stay "armature".
        static const char* const kNames[] = {"image", "armature", "mesh", "boundingBox", "path"};
        static const DisplayType kTypes[] = {DisplayType::Image, DisplayType::Armature,
                                             DisplayType::Mesh, DisplayType::BoundingBox,
                                             DisplayType::Path};
        int index = -1;
        if (type->IsString()) {
            for (int i = 0; i < 5; ++i) {
                if (equalsIgnoreCase(type->GetString(), kNames[i])) {
                    index = i;
                }
            }
        } else {
            // Numbers out of range are clamped to -1 or 5, both of which the next check turns into
            // Empty.
            index = J::clampedInt(type, -1, -1, 5);
        }
        d.type = index >= 0 && index < 5 ? kTypes[index] : DisplayType::Empty;
    }
    d.name = J::stringOf(json, "name", "");
    // Without a path of its own, a display is looked up under its name.
    d.path = J::stringOf(json, "path", d.name);
    d.transform = parseTransform(J::object(json, "transform"));
    // With no pivot object the default of (0.5, 0.5), the centre, stays.
    if (const Value* pivot = J::object(json, "pivot")) {
        // A pivot that is present but partial means 0 for the missing coordinate.
        d.pivot = Vec2(J::finiteFloat(J::member(*pivot, "x"), 0),
                       J::finiteFloat(J::member(*pivot, "y"), 0));
    }
    if (d.type == DisplayType::Armature) {
        std::vector<std::string> plays = readPlayActions(json);
        if (!plays.empty()) {
            d.childAnimation = plays.front();
        }
    } else if (d.type == DisplayType::Mesh) {
        if (const Value* weights = J::array(json, "weights"); weights && !weights->Empty()) {
            ignoredOnce("weighted meshes");
            // Emptied rather than removed, so the displays after it keep their indexes. Unweighted
            // meshes keep their type and are drawn as a quad.
            d.type = DisplayType::Empty;
        } else {
            ignoredOnce("mesh deformation (meshes are drawn as their texture's quad)");
        }
    } else if (d.type == DisplayType::BoundingBox) {
        ignoredOnce("bounding box displays");
    } else if (d.type == DisplayType::Path) {
        ignoredOnce("path displays");
    }
    return d;
}

// The length scale applies to the position alone; angles and scale factors do not depend on it. A
// missing object gives the default transform, and missing scale factors count as 1, not 0.
SkeletonTransform SkeletonParser::parseTransform(const Value* json) const {
    if (!json) {
        return {};
    }
    return SkeletonTransform::fromFile(
        J::finiteFloat(J::member(*json, "x"), 0) * scale_,
        J::finiteFloat(J::member(*json, "y"), 0) * scale_,
        J::finiteFloat(J::member(*json, "skX"), 0), J::finiteFloat(J::member(*json, "skY"), 0),
        J::finiteFloat(J::member(*json, "scX"), 1), J::finiteFloat(J::member(*json, "scY"), 1));
}

// Expects the armature's bones and slots to be complete, since timelines are tied to them by index
// and the lookup tables are sized from them.
void SkeletonParser::parseAnimation(const Value& json, const ArmatureData& armature,
                                    AnimationData& out) {
    out.name = J::stringOf(json, "name", "default");
    out.duration = static_cast<float>(J::clampedInt(J::member(json, "duration"), 0, 0, kMaxFrames));
    // An absent count plays once, while an explicit 0 is kept because it means looping forever.
    out.playTimes = J::clampedInt(J::member(json, "playTimes"), 1, 0, kMaxCount);
    out.fadeInTime = std::max(0.0f, J::finiteFloat(J::member(json, "fadeInTime"), 0));
    out.frameRate = armature.frameRate;
    // -1 marks a bone or slot without a timeline; entries are replaced below as timelines are
    // added.
    out.boneTimelineOf.assign(armature.bones.size(), -1);
    out.slotTimelineOf.assign(armature.slots.size(), -1);
    for (const char* ignored : {"zOrder", "ffd", "ik"}) {
        if (J::given(json, ignored)) {
            ignoredOnce(std::string("'") + ignored + "' animation timelines");
        }
    }
    if (const Value* frames = J::array(json, "frame")) {
        parseEventTimeline(*frames, out);
    }
    if (const Value* bones = J::array(json, "bone")) {
        for (const Value& b : bones->GetArray()) {
            int index = armature.boneIndex(J::stringOf(b, "name", ""));
            // Names the armature does not have are skipped, and so is a second entry for the same
            // bone, along with any events in its frames. The first one wins.
            if (index < 0 || out.boneTimelineOf[index] >= 0) {
                continue;
            }
            BoneTimelineData timeline;
            timeline.bone = index;
            parseBoneTimeline(b, timeline, out);
            // The size before the push is the position the timeline is about to take.
            out.boneTimelineOf[index] = static_cast<int>(out.bones.size());
            out.bones.push_back(std::move(timeline));
        }
    }
    if (const Value* slots = J::array(json, "slot")) {
        for (const Value& s : slots->GetArray()) {
            int index = armature.slotIndex(J::stringOf(s, "name", ""));
            if (index < 0 || out.slotTimelineOf[index] >= 0) {
                continue;
            }
            SlotTimelineData timeline;
            timeline.slot = index;
            parseSlotTimeline(s, timeline);
            out.slotTimelineOf[index] = static_cast<int>(out.slots.size());
            out.slots.push_back(std::move(timeline));
        }
    }
    // Events arrive as the animation's own list followed by those of each bone, so frames 0, 10
    // and then 5 must become 0, 5, 10. The stable sort keeps that arrival order for keys on the
    // same frame, with the animation's own events first.
    std::stable_sort(
        out.events.begin(), out.events.end(),
        [](const EventKeyData& a, const EventKeyData& b) { return a.frame < b.frame; });
}

void SkeletonParser::parseBoneTimeline(const Value& json, BoneTimelineData& out,
                                       AnimationData& anim) {
    if (const Value* frames = J::array(json, "translateFrame")) {
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            out.translate.keys.push_back(
                makeKey(k, start, duration,
                        Vec2(J::finiteFloat(J::member(k, "x"), 0) * scale_,
                             J::finiteFloat(J::member(k, "y"), 0) * scale_)));
        });
    }
    if (const Value* frames = J::array(json, "rotateFrame")) {
        // Filled in the same callback as the keys, so both lists skip the same entries and stay
        // aligned for unwrapRotation. Until that call the keys hold degrees.
        std::vector<int> clockwise;
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            out.rotate.keys.push_back(makeKey(k, start, duration,
                                              Vec2(J::finiteFloat(J::member(k, "rotate"), 0),
                                                   J::finiteFloat(J::member(k, "skew"), 0))));
            clockwise.push_back(J::clampedInt(J::member(k, "clockwise"), 0, -kMaxCount, kMaxCount));
        });
        unwrapRotation(out.rotate, clockwise);
    }
    if (const Value* frames = J::array(json, "scaleFrame")) {
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            out.scale.keys.push_back(makeKey(
                k, start, duration,
                Vec2(J::finiteFloat(J::member(k, "x"), 1), J::finiteFloat(J::member(k, "y"), 1))));
        });
    }
    // Must come after the separate lists, because the combined form fills just those timelines
    // that are still empty.
    if (const Value* frames = J::array(json, "frame")) {
        parseLegacyBoneFrames(*frames, J::stringOf(json, "name", ""), out, anim);
    }
}

void SkeletonParser::parseLegacyBoneFrames(const Value& frames, const std::string& bone,
                                           BoneTimelineData& out, AnimationData& anim) {
    // The combined form feeds all three timelines; skip it where the 5.x form already did.
    bool translate = out.translate.empty(), rotate = out.rotate.empty(), scale = out.scale.empty();
    std::vector<int> clockwise;
    forEachKey(frames, [&](const Value& k, float start, float duration) {
        const Value* t = J::object(k, "transform");
        // A key without a transform stands for no offset from the setup pose; it does not repeat
        // the previous key.
        float x = 0, y = 0, skX = 0, skY = 0, scX = 1, scY = 1;
        if (t) {
            x = J::finiteFloat(J::member(*t, "x"), 0) * scale_;
            y = J::finiteFloat(J::member(*t, "y"), 0) * scale_;
            skX = J::finiteFloat(J::member(*t, "skX"), 0);
            skY = J::finiteFloat(J::member(*t, "skY"), 0);
            scX = J::finiteFloat(J::member(*t, "scX"), 1);
            scY = J::finiteFloat(J::member(*t, "scY"), 1);
        }
        // The flags were taken before the loop on purpose: testing the timelines here would find
        // them non-empty after the first key and drop the rest.
        if (translate) {
            out.translate.keys.push_back(makeKey(k, start, duration, Vec2(x, y)));
        }
        if (rotate) {
            // Rotation is skY and skew is the difference, brought to its shortest form: skX 170
            // and skY -170 differ by 340, which becomes a skew of -20. Here tweenRotate plays the
            // part of clockwise.
            out.rotate.keys.push_back(
                makeKey(k, start, duration, Vec2(skY, normalizeDegrees(skX - skY))));
            clockwise.push_back(
                J::clampedInt(J::member(k, "tweenRotate"), 0, -kMaxCount, kMaxCount));
        }
        if (scale) {
            out.scale.keys.push_back(makeKey(k, start, duration, Vec2(scX, scY)));
        }
        // Runs even if all three timelines were already filled, since the events of these frames
        // have no other source.
        addKeyEvents(k, start, bone, anim);
    });
    // Without this check, keys read from rotateFrame would be converted to radians a second time,
    // and the empty turn list would be read past its end.
    if (rotate) {
        unwrapRotation(out.rotate, clockwise);
    }
}

void SkeletonParser::parseSlotTimeline(const Value& json, SlotTimelineData& out) {
    if (const Value* frames = J::array(json, "displayFrame")) {
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            // Display indexes are not blended, so no tween is read and the key keeps its default
            // one.
            Keyframe<int> key;
            key.start = start;
            key.duration = duration;
            key.value = J::clampedInt(J::member(k, "value"), 0, -1, kMaxCount);
            out.display.keys.push_back(key);
        });
    }
    if (const Value* frames = J::array(json, "colorFrame")) {
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            // The colour may sit under "value" or "color", with "value" preferred. If neither is
            // an object the key holds the identity colour.
            const Value* c = J::object(k, "value");
            out.color.keys.push_back(
                makeKey(k, start, duration, readColor(c ? c : J::object(k, "color"))));
        });
    }
    if (const Value* frames = J::array(json, "frame")) {
        // Decided once, before keys are added, so that the combined frames fill a timeline
        // completely or not at all.
        bool display = out.display.empty(), color = out.color.empty();
        forEachKey(*frames, [&](const Value& k, float start, float duration) {
            if (display) {
                Keyframe<int> key;
                key.start = start;
                key.duration = duration;
                key.value = J::clampedInt(J::member(k, "displayIndex"), 0, -1, kMaxCount);
                out.display.keys.push_back(key);
            }
            if (color) {
                out.color.keys.push_back(
                    makeKey(k, start, duration, readColor(J::object(k, "color"))));
            }
        });
    }
}

// These keys belong to no bone, so their events carry an empty bone name unless they give one
// themselves.
void SkeletonParser::parseEventTimeline(const Value& frames, AnimationData& anim) {
    forEachKey(frames,
               [&](const Value& k, float start, float) { addKeyEvents(k, start, "", anim); });
}

// Gathers what one key triggers from several spellings, in a fixed order: the "events" list,
// "event", "sound", then typed actions. The bone argument is the default for events that name
// none.
void SkeletonParser::addKeyEvents(const Value& key, float frame, const std::string& bone,
                                  AnimationData& anim) {
    EventKeyData out;
    out.frame = frame;
    if (const Value* events = J::array(key, "events")) {
        for (const Value& e : events->GetArray()) {
            FrameEventData ev;
            ev.type = "frameEvent";
            ev.name = J::stringOf(e, "name", "");
            ev.bone = J::stringOf(e, "bone", bone);
            ev.slot = J::stringOf(e, "slot", "");
            if (const Value* ints = J::array(e, "ints")) {
                for (const Value& v : ints->GetArray()) {
                    ev.ints.push_back(J::clampedInt(&v, 0, -2147483647, 2147483647));
                }
            }
            if (const Value* floats = J::array(e, "floats")) {
                for (const Value& v : floats->GetArray()) {
                    ev.floats.push_back(J::finiteFloat(&v, 0));
                }
            }
            if (const Value* strings = J::array(e, "strings")) {
                for (const Value& v : strings->GetArray()) {
                    // Entries that are not strings become empty ones, so the listener still finds
                    // the later parameters at their positions.
                    ev.strings.push_back(v.IsString() ? v.GetString() : "");
                }
            }
            out.events.push_back(std::move(ev));
        }
    }
    std::string legacyEvent = J::stringOf(key, "event", "");
    if (!legacyEvent.empty()) {
        out.events.push_back({"frameEvent", legacyEvent, bone, "", {}, {}, {}});
    }
    std::string sound = J::stringOf(key, "sound", "");
    if (!sound.empty()) {
        out.events.push_back({"soundEvent", sound, bone, "", {}, {}, {}});
    }
    if (const Value* actions = J::array(key, "actions")) {
        for (const Value& a : actions->GetArray()) {
            // A missing type gives -1 and large ones stop at 100, so neither can be mistaken for
            // 10 or 11.
            int type = J::clampedInt(J::member(a, "type"), -1, -1, 100);
            if (type == 10 || type == 11) {
                out.events.push_back({type == 10 ? "frameEvent" : "soundEvent",
                                      J::stringOf(a, "name", ""),
                                      J::stringOf(a, "bone", bone),
                                      J::stringOf(a, "slot", ""),
                                      {},
                                      {},
                                      {}});
            }
        }
    }
    // Goes through the same "actions" list again, this time for gotoAndPlay targets, so one list
    // can yield both events and animations to start.
    out.playActions = readPlayActions(key);
    // Most keys of a combined bone timeline may carry no event at all; storing those would fill
    // the list with keys that do nothing.
    if (!out.events.empty() || !out.playActions.empty()) {
        anim.events.push_back(std::move(out));
    }
}

}  // namespace ax
