/*
 * Keeps parsed skeletons and atlases under names and builds display nodes from them. A build finds
 * the armature, fills its slots from the chosen skin through makeDisplay, and makeDisplay either
 * looks up a texture or calls build again for a nested armature. Depth travels as a parameter,
 * while the total number of nested armatures is limited by the member nestedBudget_, which a
 * public entry point must reset before it starts. Atlases have to be loaded before the build,
 * because textures are looked up at that moment and not later.
 */
#include "skeleton/SkeletonFactory.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "skeleton/SkeletonParser.h"
#include "skeleton/TextureAtlasParser.h"

namespace ax {

namespace {

// Nested armature displays may refer to each other; stop well before the stack is at risk.
constexpr int kMaxNesting = 8;
// Depth alone does not bound the work: armatures with ten nested displays each would reach 100 at
// the second level and 1000 at the third. This caps the total for one build.
constexpr int kMaxNestedArmatures = 256;

// The slash is kept so that a file name can be appended directly: "hero/tex.json" gives "hero/".
// Without a slash the result is empty and the appended name stays relative.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SkeletonFactory* SkeletonFactory::getInstance() {
    static SkeletonFactory shared;
    return &shared;
}

const SkeletonData* SkeletonFactory::loadSkeletonData(const std::string& file,
                                                      const std::string& name, float scale) {
    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        ax::log("skeleton: cannot read '%s'", file.c_str());
        return nullptr;
    }
    std::string error;
    const SkeletonData* data = parseSkeletonData(text, name, scale, &error);
    if (!data) {
        ax::log("skeleton: '%s': %s", file.c_str(), error.c_str());
    }
    return data;
}

// Stores the result under the given name, or under the name inside the file when that is empty. On
// a parse failure nothing is stored, so an earlier entry with the same name survives.
const SkeletonData* SkeletonFactory::parseSkeletonData(const std::string& json,
                                                       const std::string& name, float scale,
                                                       std::string* error) {
    std::shared_ptr<SkeletonData> data =
        SkeletonParser::parse(json.data(), json.size(), scale, error);
    if (!data) {
        return nullptr;
    }
    std::string key = name.empty() ? data->name : name;
    // An existing entry with this key is replaced, so a raw pointer returned for it earlier may
    // dangle.
    skeletons_[key] = data;
    return data.get();
}

const TextureAtlasData* SkeletonFactory::loadTextureAtlasData(const std::string& file,
                                                              const std::string& name,
                                                              float scale) {
    FileUtils* fu = FileUtils::getInstance();
    // The path is resolved first because the image path below is built from the directory where
    // the JSON was actually found.
    std::string full = fu->fullPathForFilename(file);
    std::string text = full.empty() ? std::string() : fu->getStringFromFile(full);
    if (text.empty()) {
        ax::log("skeleton: cannot read atlas '%s'", file.c_str());
        return nullptr;
    }
    // Parse once to learn the image name, which sits next to the JSON.
    std::string error;
    std::shared_ptr<TextureAtlasData> atlas =
        TextureAtlasParser::parse(text.data(), text.size(), &error);
    if (!atlas) {
        ax::log("skeleton: atlas '%s': %s", file.c_str(), error.c_str());
        return nullptr;
    }
    if (!atlas->imagePath.empty()) {
        atlas->imageFullPath = FileUtils::isAbsolutePath(atlas->imagePath)
                                   ? atlas->imagePath
                                   : directoryOf(full) + atlas->imagePath;
    }
    // Zero or a negative scale keeps the scale the atlas already has from parsing.
    if (scale > 0) {
        atlas->scale = scale;
    }
    atlases_[name.empty() ? atlas->name : name] = atlas;
    return atlas.get();
}

const TextureAtlasData* SkeletonFactory::parseTextureAtlasData(const std::string& json,
                                                               const std::string& imageFullPath,
                                                               const std::string& name, float scale,
                                                               std::string* error) {
    std::shared_ptr<TextureAtlasData> atlas =
        TextureAtlasParser::parse(json.data(), json.size(), error);
    if (!atlas) {
        return nullptr;
    }
    // The caller supplies the image path here, as there is no JSON file whose directory could be
    // used. If it is empty, drawing falls back to the atlas's own imagePath.
    atlas->imageFullPath = imageFullPath;
    if (scale > 0) {
        atlas->scale = scale;
    }
    atlases_[name.empty() ? atlas->name : name] = atlas;
    return atlas.get();
}

const SkeletonData* SkeletonFactory::getSkeletonData(const std::string& name) const {
    auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second.get();
}

const TextureAtlasData* SkeletonFactory::getTextureAtlasData(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

void SkeletonFactory::removeSkeletonData(const std::string& name) {
    skeletons_.erase(name);
}

// Slot displays that already use this atlas share ownership of it, so they go on drawing; later
// builds no longer find it.
void SkeletonFactory::removeTextureAtlasData(const std::string& name) {
    atlases_.erase(name);
}

void SkeletonFactory::clear() {
    skeletons_.clear();
    atlases_.clear();
}

// Takes the first match in the container's order. An empty skeleton name searches them all, and an
// empty armature name accepts the first skeleton that can offer a stage or first armature. The key
// is returned too, since it later decides which atlas is preferred.
SkeletonFactory::Found SkeletonFactory::findArmature(const std::string& armatureName,
                                                     const std::string& skeletonName) const {
    Found found;
    for (const auto& [key, data] : skeletons_) {
        if (!skeletonName.empty() && key != skeletonName) {
            continue;
        }
        if (const ArmatureData* a = data->armature(armatureName)) {
            found.skeleton = data;
            found.key = key;
            found.armature = a;
            return found;
        }
    }
    return found;
}

ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armatureName,
                                                       const std::string& skeletonName,
                                                       const std::string& skinName,
                                                       const std::string& atlasName) {
    Found found = findArmature(armatureName, skeletonName);
    if (!found.armature) {
        ax::log("skeleton: no armature '%s' in skeleton '%s'", armatureName.c_str(),
                skeletonName.c_str());
        return nullptr;
    }
    // Reset here and not in build, which calls itself for nested armatures and would otherwise
    // renew the budget at each level.
    nestedBudget_ = kMaxNestedArmatures;
    return build(found, skinName, atlasName, 0);
}

ArmatureDisplay* SkeletonFactory::build(const Found& found, const std::string& skinName,
                                        const std::string& atlasName, int depth) {
    const ArmatureData* data = found.armature;
    const SkinData* skin = data->skin(skinName);
    // An unknown skin name is logged and replaced by the default. The skin can still be null when
    // the armature has none, and then its slots get no displays.
    if (!skin && !skinName.empty()) {
        ax::log("skeleton: armature '%s' has no skin '%s'; using the default", data->name.c_str(),
                skinName.c_str());
        skin = data->skin("");
    }
    auto armature = std::make_unique<Armature>(found.skeleton, data, skin);
    if (skin) {
        for (const auto& slot : armature->getSlots()) {
            const std::vector<DisplayData>* list = skin->displaysFor(slot->getName());
            if (!list) {
                continue;
            }
            // Positions in the skin's list become display indices, so an entry with nothing to
            // draw still has to take its place.
            for (size_t i = 0; i < list->size(); ++i) {
                slot->setDisplay(static_cast<int>(i),
                                 makeDisplay((*list)[i], found.key, atlasName, depth));
            }
        }
    }
    ArmatureDisplay* display = ArmatureDisplay::create(std::move(armature));
    if (display && data->playsOnBuild) {
        display->getAnimation()->play(data->defaultAnimation);
    }
    // The pose is updated last, after the displays are set and a default animation, if wanted, has
    // been started.
    if (display) {
        display->getArmature()->updatePose();
    }
    return display;
}

Slot::Display SkeletonFactory::makeDisplay(const DisplayData& data, const std::string& skeletonKey,
                                           const std::string& atlasName, int depth) {
    Slot::Display d;
    d.data = data;
    if (data.type == DisplayType::Armature) {
        // The skeleton that holds this display is searched first, so when two skeletons have an
        // armature of the same name, the nearer one wins. The others serve as a fallback.
        Found child = findArmature(data.path, skeletonKey);
        if (!child.armature) {
            child = findArmature(data.path, "");
        }
        if (!child.armature) {
            ax::log("skeleton: armature display '%s' has no armature to show", data.path.c_str());
            // The slot keeps its display data but has neither child nor texture, so collectQuads
            // passes over it.
            return d;
        }
        // The outermost armature has depth 0, so the deepest child is built at depth 8. The depth
        // test comes first, and a display refused by it does not use up budget.
        if (depth >= kMaxNesting || --nestedBudget_ < 0) {
            // The 256th nested armature brings the budget to 0 and is still built; the 257th
            // brings it to -1 and is refused. Testing for exactly -1 logs that once, while later
            // refusals at -2 and below stay silent.
            if (depth >= kMaxNesting || nestedBudget_ == -1) {
                ax::log("skeleton: armature '%s' nests armatures too deeply; stopping there",
                        child.armature->name.c_str());
            }
            return d;
        }
        // A child gets its own default skin, since the parent's skin name need not exist there,
        // but the atlas choice is passed on.
        d.child = build(child, "", atlasName, depth + 1);
        if (d.child) {
            // A nested armature plays its default animation even without playsOnBuild; an
            // animation named by the display takes precedence.
            const std::string& anim = data.childAnimation.empty() ? child.armature->defaultAnimation
                                                                  : data.childAnimation;
            if (!anim.empty()) {
                d.child->getAnimation()->play(anim);
            }
        }
    } else if (data.drawsTexture()) {
        resolveTexture(d, skeletonKey, atlasName);
    }
    return d;
}

// Tries the requested atlas, then the one stored under the skeleton's key, then the rest. An atlas
// that exists but lacks the image does not end the search. If none has it, the display keeps no
// texture and is not drawn.
void SkeletonFactory::resolveTexture(Slot::Display& display, const std::string& skeletonKey,
                                     const std::string& atlasName) const {
    const std::string& texture = display.data.path;
    for (const std::string& preferred : {atlasName, skeletonKey}) {
        auto it = preferred.empty() ? atlases_.end() : atlases_.find(preferred);
        if (it != atlases_.end()) {
            if (const SubTextureData* t = it->second->find(texture)) {
                // Texture and atlas are set together: drawing needs both, and the shared atlas
                // pointer keeps the atlas alive after it is removed from the factory.
                display.texture = t;
                display.atlas = it->second;
                return;
            }
        }
    }
    for (const auto& [key, atlas] : atlases_) {
        if (const SubTextureData* t = atlas->find(texture)) {
            display.texture = t;
            display.atlas = atlas;
            return;
        }
    }
}

// Looks up a display by name in a loaded armature and puts a fresh copy into a slot, which may
// belong to a different armature. The slot is left untouched when nothing is found.
bool SkeletonFactory::replaceSlotDisplay(const std::string& skeletonName,
                                         const std::string& armatureName,
                                         const std::string& slotName,
                                         const std::string& displayName, Slot* slot,
                                         int displayIndex) {
    if (!slot) {
        return false;
    }
    Found found = findArmature(armatureName, skeletonName);
    const DisplayData* source = nullptr;
    if (found.armature) {
        // Skins are searched in file order and the first one with a match wins, without preference
        // for the default skin.
        for (const SkinData& skin : found.armature->skins) {
            if (const std::vector<DisplayData>* list = skin.displaysFor(slotName)) {
                for (const DisplayData& d : *list) {
                    if (d.type != DisplayType::Empty && d.name == displayName) {
                        source = &d;
                        break;
                    }
                }
            }
            if (source) {
                break;
            }
        }
    }
    if (!source) {
        ax::log("skeleton: no display '%s/%s/%s/%s' to replace with", skeletonName.c_str(),
                armatureName.c_str(), slotName.c_str(), displayName.c_str());
        return false;
    }
    // The replacement may be an armature display with nested ones of its own, so it gets a full
    // budget.
    nestedBudget_ = kMaxNestedArmatures;
    // A negative index means the display now showing. If the slot shows none and its own index is
    // negative as well, index 0 is used.
    int index = displayIndex >= 0 ? displayIndex : std::max(0, slot->getDisplayIndex());
    // With no atlas name given, the atlas under the source skeleton's key is tried first.
    // found.key is used because skeletonName may be empty.
    slot->setDisplay(index, makeDisplay(*source, found.key, "", 0));
    return true;
}

}  // namespace ax
