#pragma once

#include "Canvas.h"

namespace assetgen {

// How each figure looks, shared by the skeleton parts, the battle head icons and the menu avatars.
// Figures are numbered by armature: 1..6 are the roles, 0 is the wolf. Everything faces right.
class RoleArt {
public:
    struct Look {
        Rgb cloth, trim, hair, skin, pants;
    };
    static Look look(int figure);
    static void head(Canvas& c, double cx, double cy, double r, int figure);
    static void body(Canvas& c, double cx, double cy, int figure);
    static void leg(Canvas& c, double cx, double top, int figure);
    static void arm(Canvas& c, double x0, double cy, int figure);
    // The wolf's parts.
    static void wolfHead(Canvas& c, double cx, double cy, double s);
    static void wolfBody(Canvas& c, double cx, double cy);
    static void wolfLeg(Canvas& c, double cx, double top);
    static void wolfTail(Canvas& c, double cx, double cy);
};

}  // namespace assetgen
