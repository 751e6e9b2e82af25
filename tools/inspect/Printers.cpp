/*
 * Pairs a test with a print function for each kind of resource and hands them out as one table.
 * The tests go by file extension, and where one extension serves several kinds, as .plist and
 * .json do, by the file's content too. The print functions load the resource through the ax
 * classes and describe it on the given stream, returning 0, or 1 after a line that starts with
 * "error: ". The bitmap font pair comes from FontPrinter.cpp.
 */
#include "Printers.h"

#include <algorithm>
#include <cctype>

#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "scene/ParticleSystem.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/SkeletonSummary.h"

namespace arcshot_inspect {

namespace {

// Gives the extension in lower case without its dot, so "Hero.PLIST" yields "plist". A path with
// no dot yields an empty string, which matches none of the tests.
std::string extension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Reads the whole file on each call and looks for the literal text, with no XML parsing, so a key
// written with blanks inside its tags is not found.
bool contains(const std::string& path, const char* needle) {
    return ax::FileUtils::getInstance()->getStringFromFile(path).find(needle) != std::string::npos;
}

// The extension is tested first, so files of other types are not read.
bool isSheet(const std::string& path) {
    return extension(path) == "plist" && contains(path, "<key>frames</key>");
}

bool isParticle(const std::string& path) {
    return extension(path) == "plist" && contains(path, "<key>maxParticles</key>");
}

// Goes by the extension alone; a damaged picture passes here and is reported by printImage.
bool isImage(const std::string& path) {
    std::string e = extension(path);
    return e == "png" || e == "jpg" || e == "jpeg";
}

int printSheet(const std::string& path, std::ostream& out) {
    ax::SpriteFrameCache* cache = ax::SpriteFrameCache::getInstance();
    // The frames go into the shared cache and are not removed afterwards.
    if (!cache->addSpriteFramesWithFile(path)) {
        out << "error: " << cache->getLastError() << "\n";
        return 1;
    }
    std::vector<std::string> names = cache->getSpriteFrameNamesFromFile(path);
    std::sort(names.begin(), names.end());
    // The first frame's texture stands for the whole sheet. With no frames it stays null, and the
    // line ends after "0 frames".
    ax::Texture2D* texture =
        names.empty() ? nullptr : cache->getSpriteFrameByName(names[0])->getTexture();
    out << "sprite sheet: " << names.size() << " frames";
    if (texture) {
        // A placeholder texture is marked in the output but is no error: the frames are still
        // listed and the result is 0.
        out << ", texture " << texture->getPath() << " " << texture->getPixelsWide() << "x"
            << texture->getPixelsHigh() << (texture->isPlaceholder() ? " (MISSING)" : "");
    }
    out << "\n";
    for (const std::string& name : names) {
        ax::SpriteFrame* f = cache->getSpriteFrameByName(name);
        const ax::Rect& r = f->getRect();
        out << "  " << name << ": rect " << r.origin.x << "," << r.origin.y << " " << r.size.width
            << "x" << r.size.height << (f->isRotated() ? " rotated" : "") << ", offset "
            << f->getOffset().x << "," << f->getOffset().y << ", source "
            << f->getOriginalSize().width << "x" << f->getOriginalSize().height << "\n";
    }
    return 0;
}

int printParticle(const std::string& path, std::ostream& out) {
    ax::ValueMap dict = ax::FileUtils::getInstance()->getValueMapFromFile(path);
    ax::EmitterConfig c;
    std::string error;
    ax::Image embedded;
    // An unreadable file shows up as an empty map, so a property list with no entries is reported
    // the same way.
    if (dict.empty()) {
        out << "error: " << path << ": not a readable property list\n";
        return 1;
    }
    if (!ax::ParticleSystem::parseConfig(dict, c, error, &embedded)) {
        out << "error: " << path << ": " << error << "\n";
        return 1;
    }
    bool gravity = c.mode == ax::EmitterConfig::Mode::GRAVITY;
    // An emission rate that is not above 0 is replaced by maxParticles / life, so 100 particles
    // living 2 seconds show 50. The lower limit of 0.001 on life avoids a division by zero.
    out << "particle emitter: " << (gravity ? "gravity" : "radius") << " mode\n"
        << "  maxParticles " << c.maxParticles << ", duration " << c.duration << ", life " << c.life
        << " +- " << c.lifeVar << ", emissionRate "
        << (c.emissionRate > 0 ? c.emissionRate : float(c.maxParticles) / std::max(c.life, 1e-3f))
        << "\n"
        << "  angle " << c.angle << " +- " << c.angleVar << ", size " << c.startSize << " -> "
        << c.endSize << ", spin " << c.startSpin << " -> " << c.endSpin << "\n"
        << "  colour (" << c.startColor.r << "," << c.startColor.g << "," << c.startColor.b << ","
        << c.startColor.a << ") -> (" << c.endColor.r << "," << c.endColor.g << "," << c.endColor.b
        << "," << c.endColor.a << ")\n";
    // Each mode has its own set of fields, and only those of the active mode are printed.
    if (gravity) {
        out << "  gravity " << c.gravity.x << "," << c.gravity.y << ", speed " << c.speed << " +- "
            << c.speedVar << ", radial " << c.radialAccel << ", tangential " << c.tangentialAccel
            << "\n";
    } else {
        out << "  radius " << c.startRadius << " -> " << c.endRadius << ", rotatePerSecond "
            << c.rotatePerSecond << "\n";
    }
    out << "  blend " << c.blendSrc << "/" << c.blendDst << ", texture "
        << (c.textureFileName.empty() ? "(none)" : c.textureFileName);
    // The embedded picture is mentioned only when parseConfig has filled the image passed to it;
    // its size is printed next to the texture name, not instead of it.
    if (!embedded.isEmpty()) {
        out << ", embedded " << embedded.getWidth() << "x" << embedded.getHeight();
    }
    out << "\n";
    return 0;
}

int printImage(const std::string& path, std::ostream& out) {
    ax::Image image;
    if (!image.initWithImageFile(path)) {
        out << "error: " << path << ": " << image.getError() << "\n";
        return 1;
    }
    // Pixels with alpha 1 to 254 fall into neither count, so the two need not add up to the whole
    // picture: 16 pixels with 10 opaque and 4 transparent leave 2 partly transparent.
    int opaque = 0, transparent = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            uint8_t a = image.getPixel(x, y).a;
            opaque += a == 255;
            transparent += a == 0;
        }
    }
    out << "image: " << image.getWidth() << "x" << image.getHeight() << " RGBA, " << opaque
        << " opaque and " << transparent << " transparent pixels\n";
    return 0;
}

// Skeletons and atlases share the .json extension, so the text itself has to decide; it is read
// only once the extension fits.
bool isSkeleton(const std::string& path) {
    return extension(path) == "json" && ax::SkeletonSummary::looksLikeSkeleton(
                                            ax::FileUtils::getInstance()->getStringFromFile(path));
}

bool isAtlas(const std::string& path) {
    return extension(path) == "json" && ax::SkeletonSummary::looksLikeAtlas(
                                            ax::FileUtils::getInstance()->getStringFromFile(path));
}

int printSkeleton(const std::string& path, std::ostream& out) {
    std::string text;
    bool ok = ax::SkeletonSummary::describeSkeleton(
        ax::FileUtils::getInstance()->getStringFromFile(path), text);
    // text carries the description on success and the reason on failure, so one statement serves
    // both. No line break is added here.
    out << (ok ? "" : "error: ") << text;
    return ok ? 0 : 1;
}

// Works as printSkeleton does, with the same use of text for result and reason.
int printAtlas(const std::string& path, std::ostream& out) {
    std::string text;
    bool ok = ax::SkeletonSummary::describeAtlas(
        ax::FileUtils::getInstance()->getStringFromFile(path), text);
    out << (ok ? "" : "error: ") << text;
    return ok ? 0 : 1;
}

}  // namespace

const std::vector<Printer>& printers() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new kind of resource needs a test, a print function and a row here.
    static const std::vector<Printer> table = {
        {"sheet", isSheet, printSheet},           // .plist with frames
        {"particle", isParticle, printParticle},  // .plist with an emitter
        {"image", isImage, printImage},           // .png, .jpg
        {"skeleton", isSkeleton, printSkeleton},  // skeleton .json
        {"atlas", isAtlas, printAtlas},           // texture atlas .json
        {"fnt", isBMFont, printBMFont},           // bitmap font .fnt
    };
    return table;
}

}  // namespace arcshot_inspect
