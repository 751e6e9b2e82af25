#pragma once

#include "FontSet.h"
#include "GroundMask.h"

namespace assetgen {

class ResourceWriter;

// Runs the independent groups of resources on worker threads. Level files need the terrain
// masks, so the maps and the levels share one group.
class Generator {
public:
    Generator(ResourceWriter& out, const FontSet& font) : out_(out), font_(font) {}
    void run(unsigned jobs);

private:
    void mapsAndLevels();
    void battlefield();
    void figures();
    void effects();
    void menus();
    void fontAndTexts();
    void particles();
    void sounds();

    ResourceWriter& out_;
    const FontSet& font_;
};

}  // namespace assetgen
