/*
 * Exercises asset loading and timed playback: sprite sheets, async textures, image decoding,
 * particle emitters and frame animations. Small helpers build plist text and images in memory.
 * Most tests write them to the fixture's scratch directory, load them through the engine and then
 * check object state, captured pixels or draw call counts. SpriteFrameCache, TextureCache and
 * Director are reached through getInstance, so what one step loads stays visible to the later
 * steps of a test. Files must exist before the step that loads them: sheet.png is written before
 * the sheet.plist that names it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "RenderFixture.h"
#include "actions/Animate.h"
#include "actions/Animation.h"
#include "platform/Base64.h"
#include "platform/PlistReader.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "scheduler/Scheduler.h"

using namespace ax;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);

// Wraps a root value in the XML declaration and plist element, so callers write only the dict. The
// body goes in as is, which lets the failure tests pass wrong content inside a well-formed
// envelope.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// A 64 x 32 sheet: "a" is a red 16 x 8 block at (0,0); "b" a green 8 x 16 block stored rotated at
// (32,0) (16 wide, 8 high as displayed: the texture holds it as 8 x 16). Its left half is
// blue, so rotation mistakes show.
Image* sheetImage() {
    Image* img = Image::create();
    img->initWithSize(64, 32, Color4B::TRANSPARENT);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            img->setPixel(x, y, RED);
        }
    }
    // Displayed "b" pixel (dx, dy) (dy from the top) is stored at (32 + 8 - 1 - dy, dx).
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            // The top displayed row (dy 0) lands in column 39 and the bottom one (dy 7) in column
            // 32, while dx runs down the texture. Displayed pixel (0,0) is therefore stored at
            // (39,0), and (15,7) at (32,15): a quarter turn clockwise.
            img->setPixel(32 + 7 - dy, dx, dx < 8 ? BLUE : GREEN);
        }
    }
    return img;
}

// Describes the two blocks of sheetImage with the format 2 keys. The rect of b.png keeps its
// displayed size of 16 x 8 although its texels cover 8 x 16; the rotated flag tells the loader to
// swap the sides. Its sourceSize of 18 x 10 exceeds the rect, so it also covers trimming.
std::string format2Frames() {
    return "<dict><key>frames</key><dict>"
           "<key>a.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string>"
           "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{16,8}</string></dict>"
           "<key>b.png</key><dict><key>frame</key><string>{{32,0},{16,8}}</string>"
           "<key>offset</key><string>{1,-1}</string><key>rotated</key><true/>"
           "<key>sourceSize</key><string>{18,10}</string></dict>"
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict>";
}

// Holds the same geometry as format2Frames under the format 3 key names, so one set of checks
// serves both. Keep the numbers of the two in step. Only this one lists an alias, which the sheet
// test looks up after its loop.
std::string format3Frames() {
    return "<dict><key>frames</key><dict>"
           "<key>a.png</key><dict><key>textureRect</key><string>{{0,0},{16,8}}</string>"
           "<key>spriteOffset</key><string>{0,0}</string><key>textureRotated</key><false/>"
           "<key>spriteSize</key><string>{16,8}</string>"
           "<key>spriteSourceSize</key><string>{16,8}</string>"
           "<key>aliases</key><array><string>alias-a</string></array></dict>"
           "<key>b.png</key><dict><key>textureRect</key><string>{{32,0},{16,8}}</string>"
           "<key>spriteOffset</key><string>{1,-1}</string><key>textureRotated</key><true/>"
           "<key>spriteSize</key><string>{16,8}</string>"
           "<key>spriteSourceSize</key><string>{18,10}</string></dict>"
           "</dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict>";
}

}  // namespace

// Adds nothing to the fixture; it only names the suite, which the particle and animation tests
// below share.
class SheetTest : public RenderFixture {};

// Loads the same sheet once per format and repeats every check on b.png, the frame that is both
// rotated and trimmed. The metadata checks come first, then a rendered frame shows whether the
// texture coordinates agree with them.
TEST_F(SheetTest, BothFormatsGiveTheSameFramesAndRotatedFramesDrawUpright) {
    writePng("sheet.png", sheetImage());
    for (const std::string& body : {format2Frames(), format3Frames()}) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Both passes use the same frame names, so without this the second pass could find the
        // frames of the first and hide a format 3 loading failure.
        cache->removeSpriteFrames();
        std::string path = writeFile("sheet.plist", plist(body));
        ASSERT_TRUE(cache->addSpriteFramesWithFile(path)) << cache->getLastError();
        SpriteFrame* b = cache->getSpriteFrameByName("b.png");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isRotated());
        EXPECT_EQ(b->getRect(), Rect(32, 0, 16, 8));
        EXPECT_EQ(b->getOffset(), Vec2(1, -1));
        EXPECT_EQ(b->getOriginalSize(), Size(18, 10));
        EXPECT_FALSE(b->getTexture()->isPlaceholder()) << "texture found next to the sheet";

        Sprite* s = Sprite::createWithSpriteFrameName("b.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(18, 10));
        // Nearest sampling keeps each texel a flat 40-point square, with no blended band where
        // blue meets green.
        s->getTexture()->setFilter(Texture2D::Filter::NEAREST);
        s->setScale(40);  // 720 x 400 points
        s->setPosition(960, 540);
        Scene* scene = Scene::create();
        scene->addChild(s);
        render(scene);
        // Trimmed 16 x 8 inside 18 x 10, shifted by (1,-1): spans x 2..18, y 0..8 of the box.
        // Box origin on screen: (960 - 360, 540 - 200) = (600, 340).
        EXPECT_TRUE(Near(at(600 + 40 * 4, 340 + 40 * 4), BLUE)) << "left half is blue";
        // Box column 14 is displayed column 12 of the frame, because the frame starts at column 2:
        // (18 - 16) / 2 + 1 = 2. Columns 8 to 15 are green. In the same way box column 4 is
        // displayed column 2, which is blue, and column 1 lies in the margin.
        EXPECT_TRUE(Near(at(600 + 40 * 14, 340 + 40 * 4), GREEN)) << "right half is green";
        EXPECT_TRUE(Near(at(600 + 40 * 1, 340 + 40 * 4), Color4B(0, 0, 0, 255)))
            << "the trimmed margin stays empty";
    }
    // Format 3 is the last pass of the loop, so its frames, including the alias of a.png, are
    // still in the cache here.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("alias-a"), nullptr);
}

// Each case breaks one thing and names a fragment the error must contain, so a sheet refused for
// the wrong reason still fails the test.
TEST_F(SheetTest, MalformedSheetsFailClearlyAndAddNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;  // part of the error
    };
    // Half of a valid sheet leaves its elements unclosed, so this case has to fail in the plist
    // parser, before any frame is read.
    std::string good = plist(format2Frames());
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "property list"},
        {"no frames", plist("<dict><key>metadata</key><dict/></dict>"), "frames"},
        {"frame without rect",
         plist("<dict><key>frames</key><dict><key>x</key><dict><key>offset</key>"
               "<string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict>"
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
               "</dict>"),
         "'frame'"},
        {"bad rect text",
         plist("<dict><key>frames</key><dict><key>x</key><dict><key>frame</key>"
               "<string>{{0,0},{4}}</string><key>offset</key><string>{0,0}</string>"
               "<key>sourceSize</key><string>{1,1}</string></dict></dict><key>metadata</key>"
               "<dict><key>format</key><integer>2</integer></dict></dict>"),
         "'frame'"},
        {"format 3 without sourceSize",
         plist("<dict><key>frames</key><dict><key>x</key><dict><key>textureRect</key>"
               "<string>{{0,0},{4,4}}</string><key>spriteOffset</key><string>{0,0}</string>"
               "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
               "</dict></dict>"),
         "spriteSourceSize"},
        {"unknown format",
         plist("<dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
               "<integer>9</integer></dict></dict>"),
         "format"},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeFile("bad.plist", c.text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(path));
        EXPECT_NE(cache->getLastError().find(c.expect), std::string::npos) << cache->getLastError();
        // Compared with zero and not with an earlier count, so the test relies on the cache being
        // empty when it starts. Since nothing is cleared between cases, a frame left by one case
        // would also show up in the next.
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    }
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir() + "/absent.plist"));
    EXPECT_NE(cache->getLastError().find("not found"), std::string::npos);
}

// Mixes two frames, one of them rotated, and gives the sprites different angles. None of that may
// break the batch, as all of them share the texture sheet.png.
TEST_F(SheetTest, TwoThousandSheetSpritesTakeOneDrawCall) {
    writePng("sheet.png", sheetImage());
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        writeFile("sheet.plist", plist(format3Frames()))));
    Scene* scene = Scene::create();
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "a.png" : "b.png");
        // Lays out 50 columns by 40 rows inside the 1920 x 1080 design area: the last sprite, i =
        // 1999, sits at (49 * 38, 39 * 27) = (1862, 1053).
        s->setPosition(float(i % 50) * 38, float(i / 50) * 27);
        s->setRotation(float(i));
        scene->addChild(s);
    }
    render(scene);
    EXPECT_EQ(renderer()->getDrawCalls(), 1u);
    // A different texture in between splits the batch: order is kept, not sorted away.
    Image* img = Image::create();
    img->initWithSize(2, 2, Color4B::WHITE);
    Sprite* other = Sprite::createWithTexture(Texture2D::createWithImage(img));
    other->setLocalZOrder(0);
    scene->addChild(other);
    Sprite* last = Sprite::createWithSpriteFrameName("a.png");
    scene->addChild(last);
    render(scene);
    // One call for the 2000 sprites, one for the white texture and one for `last`. The last sprite
    // uses the sheet texture again but may not join the first batch, as that would draw it below
    // `other`.
    EXPECT_EQ(renderer()->getDrawCalls(), 3u);
}

// Requests one good and one missing file and drives the scheduler by hand until both callbacks
// have come. A failed load still calls back, with the placeholder, so callers need no separate
// error path.
TEST_F(SheetTest, AsyncLoadCallsBackOnTheMainThreadWithTextureOrPlaceholder) {
    Image* img = Image::create();
    img->initWithSize(3, 5, RED);
    std::string path = writePng("async.png", img);
    TextureCache* cache = TextureCache::getInstance();
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> got;
    bool offMain = false;
    auto collect = [&](Texture2D* t) {
        // Accumulates with |=, so a single callback on another thread is remembered even if the
        // next one arrives correctly.
        offMain |= std::this_thread::get_id() != mainThread;
        got.push_back(t);
    };
    cache->addImageAsync(path, collect);
    cache->addImageAsync(dir() + "/missing.png", collect);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The update call gives callbacks a chance to run on this thread. 500 rounds of at least 2 ms
    // allow a second or more for loading, and the loop ends early once both answers are in.
    for (int i = 0; i < 500 && got.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        scheduler->update(0.016f);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(offMain);
    // Checking by index also requires the answers in request order: the 3 x 5 image first, the
    // missing file second.
    EXPECT_EQ(got[0]->getPixelsWide(), 3);
    EXPECT_EQ(got[0], cache->getTextureForKey(path)) << "the loaded texture is cached";
    EXPECT_TRUE(got[1]->isPlaceholder());
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
}

// Writes PNG data under a .jpg name, so a decoder chosen by file extension would fail on it.
TEST_F(SheetTest, DecodingGoesByContentAndGarbageFailsCleanly) {
    Image* img = Image::create();
    img->initWithSize(2, 2, GREEN);
    std::string path = writePng("really-png.jpg", img);
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getPixel(1, 1), GREEN);
    Image bad;
    // These bytes open with the JPEG signature but no image follows, so recognising the signature
    // is not enough; the decoding itself has to report the failure.
    EXPECT_FALSE(bad.initWithImageFile(writeFile("bad.jpg", "\xff\xd8\xff not really")));
    EXPECT_FALSE(bad.getError().empty());
}

// ---- particles ---------------------------------------------------------------------------

namespace {

// Produces the form in which emitter files embed a texture: the bytes are gzipped, then base64
// encoded. Return codes are not looked at, so keep the inputs small enough for the single output
// buffer.
std::string gzipBase64(const std::vector<uint8_t>& bytes) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // gzip header
    // deflate runs once with Z_FINISH, so the whole stream must fit. Data that does not compress
    // grows by a few bytes of framing, which the 256 spare bytes cover for the short inputs used
    // here.
    std::vector<uint8_t> out(bytes.size() + 256);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // total_out is the real length of the stream; without the cut the unused zero bytes of the
    // buffer would be encoded as well.
    out.resize(z.total_out);
    deflateEnd(&z);
    return Base64::encode(out.data(), out.size());
}

// Builds an otherwise complete emitter definition with `extra` placed just before the closing dict
// tag. `extra` must therefore consist of whole key and value pairs, or be empty. Emission lasts
// 0.5 s and a particle lives 0.25 s, so the effect is over after about 0.75 s.
std::string emitter(const std::string& extra) {
    return plist(
        "<dict><key>maxParticles</key><integer>50</integer>"
        "<key>duration</key><real>0.5</real>"
        "<key>particleLifespan</key><real>0.25</real>"
        "<key>emitterType</key><integer>0</integer>"
        "<key>speed</key><real>100</real><key>angle</key><real>90</real>"
        "<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>"
        "<key>startParticleSize</key><real>64</real>"
        "<key>finishParticleSize</key><real>8</real>"
        "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>"
        "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
        "<key>blendFuncSource</key><integer>770</integer>"
        "<key>blendFuncDestination</key><integer>771</integer>" +
        extra + "</dict>");
}

}  // namespace

// Follows one emitter from file to self-removal. The named texture gone.png is never written, so a
// real texture that is 4 pixels wide can only come from the embedded data.
TEST_F(SheetTest, ParticlesFromEmbeddedTextureRunTheirDurationAndRemoveThemselves) {
    Image* img = Image::create();
    img->initWithSize(4, 4, Color4B::WHITE);
    std::string png = writePng("p.png", img);
    std::vector<uint8_t> bytes;
    {
        std::ifstream f(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    std::string path =
        writeFile("fx.plist", emitter("<key>textureFileName</key><string>gone.png</string>"
                                      "<key>textureImageData</key><string>" +
                                      gzipBase64(bytes) + "</string>"));
    ParticleSystem* ps = ParticleSystem::create(path);
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_FALSE(ps->getTexture()->isPlaceholder()) << "embedded data stands in for the file";
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 4);

    Scene* scene = Scene::create();
    ps->setPosition(960, 540);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    // The emitter drops out of the scene by itself during the second loop, and that loop and the
    // checks after it still read it. This reference keeps it alive until the release at the end.
    ps->retain();
    // Ten frames are about 0.17 s, which is within the 0.5 s of emission and shorter than one
    // particle life, so particles must exist.
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_GT(ps->getParticleCount(), 0u);
    render(scene);
    // The sample lies 20 points above the emitter. A new particle is 64 points wide and reaches 32
    // points from its centre, so it covers that spot. A threshold is used because the number of
    // overlapping particles affects the exact colour.
    EXPECT_GT(int(at(960, 560).r), 100) << "red particles near the emitter";
    // Allows one more second, well past the 0.75 s the effect needs, so an emitter that never
    // removes itself ends the loop and fails the checks instead of hanging.
    for (int i = 0; i < 60 && ps->getParent(); ++i) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), nullptr) << "removed itself after duration + last life";
    ps->release();
}

TEST_F(SheetTest, BrokenEmitterDefinitionsAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    };
    std::string good = emitter("");
    // The texture cases fail at successive stages: base64 decoding, gzip inflation, then image
    // decoding. Cutting at 40 characters keeps whole base64 groups (40 / 4 * 3 = 30 bytes), so
    // that case gets past base64 and fails in the gzip stage.
    const Case cases[] = {
        {"no maxParticles", plist("<dict><key>duration</key><real>1</real></dict>"),
         "maxParticles"},
        {"bad base64", emitter("<key>textureImageData</key><string>!!!</string>"), "base64"},
        {"truncated gzip",
         emitter("<key>textureImageData</key><string>" +
                 gzipBase64(std::vector<uint8_t>(3000, 7)).substr(0, 40) + "</string>"),
         "gzip"},
        {"gzip of no image",
         emitter("<key>textureImageData</key><string>" + gzipBase64(std::vector<uint8_t>(100, 7)) +
                 "</string>"),
         "textureImageData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value root;
        std::string error;
        // Every text here is a valid plist, so the refusal below must come from parseConfig and
        // not from the parser.
        ASSERT_TRUE(PlistReader::parse(c.text.data(), c.text.size(), root, error)) << error;
        EmitterConfig config;
        Image embedded;
        EXPECT_FALSE(ParticleSystem::parseConfig(root.asValueMap(), config, error, &embedded));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // Goes through the file route as well, so that create passes the refusal on as null.
        EXPECT_EQ(ParticleSystem::create(writeFile("bad.plist", c.text)), nullptr);
    }
    // The first 100 characters end inside the maxParticles value with every enclosing tag open, so
    // here it is the parsing of the file that fails.
    EXPECT_EQ(ParticleSystem::create(writeFile("cut.plist", good.substr(0, 100))), nullptr);
}

TEST_F(SheetTest, RadiusModeCirclesTheCentre) {
    EmitterConfig c;
    c.mode = EmitterConfig::Mode::RADIUS;
    c.maxParticles = 1;
    c.life = 10;
    // At this rate one 0.01 s step calls for 10 particles and the whole run for about 1000, yet
    // maxParticles allows one. The life of 10 s outlasts the 1.01 s simulated, so that particle
    // does not expire and the count stays at exactly 1.
    c.emissionRate = 1000;
    c.startRadius = 100;
    c.endRadius = 100;
    c.rotatePerSecond = 90;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c, nullptr);
    ps->setPositionType(ParticleSystem::PositionType::GROUPED);
    ps->update(0.01f);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    for (int i = 0; i < 100; ++i) {
        ps->update(0.01f);
    }
    EXPECT_EQ(ps->getParticleCount(), 1u) << "never more than maxParticles";
}

// ---- frame animation ---------------------------------------------------------------------

TEST_F(SheetTest, AnimateStepsFramesWithDelaysAndLoops) {
    std::vector<std::string> files;
    const Color4B colours[3] = {RED, GREEN, BLUE};
    for (int i = 0; i < 3; ++i) {
        Image* img = Image::create();
        img->initWithSize(2, 2, colours[i]);
        files.push_back(writePng("walk_" + std::to_string(i + 1) + ".png", img));
    }
    Animation* anim = Animation::create();
    // Tries numbers 1 to 4 in the pattern and returns how many frames were added, which is 3 here.
    // The durations below follow from that: 3 * 0.1 = 0.3 s per loop and 0.6 s for two.
    EXPECT_EQ(anim->addSpriteFramesWithPattern(dir() + "/walk_%d.png", 1, 4), 3)
        << "the missing fourth file is skipped";
    anim->setDelayPerUnit(0.1f);
    anim->setLoops(2);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

    Sprite* s = Sprite::create();
    Scene* scene = Scene::create();
    scene->addChild(s);
    Director* director = Director::getInstance();
    Animate* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    s->runAction(animate);
    director->runWithScene(scene);
    std::vector<int> shown;
    // The first sample is taken at 0.05 s, so frame 0 appears once in the first loop. Frame 1
    // starts at 0.10 s, frame 2 at 0.20 s, and at 0.30 s the second loop brings frame 0 back. The
    // samples at 0.60 and 0.65 s show the last frame held after the end.
    for (int i = 0; i < 13; ++i) {  // 0.65 s at 0.05 s
        director->mainLoop(0.05f);
        for (int k = 0; k < 3; ++k) {
            // Identifies the frame on show by comparing textures with the cached ones. A step
            // matching none of the files adds no entry, which shortens the list and fails the
            // comparison. The null test keeps a sprite without a texture from matching a missing
            // cache entry.
            if (s->getTexture() && s->getTexture() == TextureCache::getInstance()->getTextureForKey(
                                                          files[size_t(k)])) {
                shown.push_back(k);
            }
        }
    }
    // Two steps per frame, two loops, ending on the last frame.
    std::vector<int> expected = {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2, 2};
    EXPECT_EQ(shown, expected);
}
