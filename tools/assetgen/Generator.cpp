/*
 * Splits the work into eight groups that need no results from each other and lets a pool of
 * threads take them one at a time from a list. The groups write through the same out_, so with
 * several jobs it is used from several threads at once. The first exception keeps further groups
 * from starting and reaches the caller of run() after the threads have ended.
 */
#include "Generator.h"

#include <array>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BattlefieldPainter.h"
#include "BitmapFontBuilder.h"
#include "EffectsPainter.h"
#include "FigurePainter.h"
#include "LevelDesigner.h"
#include "MapPainter.h"
#include "MenuPainter.h"
#include "ParticleWriter.h"
#include "ResourceWriter.h"
#include "ShippedFonts.h"
#include "SoundSynth.h"
#include "TextTables.h"

namespace assetgen {

void Generator::mapsAndLevels() {
    MapPainter maps(out_);
    std::array<GroundMask, MapPainter::kFamilies> masks;
    // Every mask must be filled before the designer takes over the array, since it places figures
    // on the painted ground.
    for (int f = 0; f < MapPainter::kFamilies; ++f) {
        masks[f] = maps.paintFamily(f);
    }
    LevelDesigner(out_, std::move(masks)).writeAll();
}

void Generator::battlefield() {
    BattlefieldPainter(out_).writeAll();
}
void Generator::figures() {
    FigurePainter(out_).writeAll();
}
void Generator::effects() {
    EffectsPainter(out_).writeAll();
}
void Generator::menus() {
    MenuPainter(out_).writeAll();
}
void Generator::fontAndTexts() {
    TextTables::writeAll(out_);
    // One list feeds both the bitmap font and the shipped fonts, so both are asked for the same
    // characters.
    std::vector<unsigned> characters = TextTables::fontCharacters();
    BitmapFontBuilder(out_, font_).write(characters, 36);
    ShippedFonts::write(out_, characters);
}
void Generator::particles() {
    ParticleWriter(out_).writeAll();
}
void Generator::sounds() {
    SoundSynth(out_).writeAll();
}

void Generator::run(unsigned jobs) {
    std::vector<std::function<void()>> groups = {
        [this] { mapsAndLevels(); }, [this] { sounds(); },      [this] { figures(); },
        [this] { menus(); },         [this] { battlefield(); }, [this] { effects(); },
        [this] { fontAndTexts(); },  [this] { particles(); }};
    std::mutex m;
    size_t next = 0;
    std::exception_ptr failure;
    auto worker = [&] {
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> lock(m);
                // Checked under the same lock as next++, so no group is taken twice; after a
                // failure, groups already running still finish.
                if (next >= groups.size() || failure) {
                    return;
                }
                i = next++;
            }
            try {
                groups[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(m);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
        threads.emplace_back(worker);
    }
    // The workers use this function's locals by reference, so they must end before it returns or
    // throws.
    for (auto& t : threads) {
        t.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace assetgen
