#pragma once

namespace assetgen {

// How hard each story level is. A level's enemies are sized against the player a progressing
// player brings to it (role 0 with the first weapon, strengthened with the gold of the levels
// before), so that the player's edge shrinks steadily from an easy first battle to a hard last
// one; `ease` is the measured correction per level on top of that model.
class LevelTuning {
public:
    struct Enemy {
        int blood, attack, defense, speed;
    };
    struct Plan {
        int initial;       // enemies on the field from the start
        int waves;         // groups that come later
        int waveSize;      // enemies per group
        int siDouHuiHe;    // first sudden-death round
        int star1, star2;  // most shots for three and for two stars
        Enemy unit;        // the average enemy; types vary around it
    };

    static Plan plan(int level);
    // The round in which wave v (0 first) enters.
    static int waveRound(int v) { return 3 + 3 * v; }
    // A wave enemy of these figures: the game gives wave enemies no defence.
    static Enemy forWave(const Enemy& e);

    // The free-for-all rivals' hit points and damage, in percent of what the game generates
    // them with (written into every free-for-all map).
    struct RivalFigures {
        int blood, attack;
    };
    static RivalFigures rivalFigures();
    // The average enemy scaled for a type: 1 wolf, 2 bandit, 3 knight.
    static Enemy forType(const Enemy& unit, int type);

    // The player's edge the level is built for: the player's hit points times damage over the
    // enemies' damage times hit points, weighted by how long each enemy keeps shooting.
    static double edge(int level);
};

}  // namespace assetgen
