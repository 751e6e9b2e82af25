/*
 * Works out which combatants a blast reaches and how much each one loses. The projectile overload
 * copies the bullet's figures and the battle's mode flags into a Blast, and the other overload
 * applies the rules to each living player, passing the result to beAttackedDamage. It also keeps
 * the owner's count of blasts in a row that hit nobody.
 */
#include "game/combat/GameDamage.h"

#include "base/Random.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"

namespace {

struct Hit {
    int damage;
    bool critical;
};

// The tutorial's scripted outcome: enemies fall fast, the human is never killed by a blast.
Hit tutorialHit(const GamePlayer* victim) {
    if (victim->getIsAutoAttack()) {
        return {ax::Random::randomInt(150, 200), true};
    }
    return {victim->getBloodNum() > 1 ? 1 : 0, false};
}

}  // namespace

// Defence has diminishing returns: 0 gives 1.0, 20 gives 0.8, 80 gives 0.5 and 240 gives 0.25, so
// it never cancels damage completely.
float GameDamage::defenseFactor(int defense) {
    double d = defense;
    return static_cast<float>(1.0 - d / (d + 80.0));
}

// For example, 100 damage, critical, against defence 80 on the same side is 200 * 0.5 * 0.5 = 50.
float GameDamage::hitDamage(int damage, bool critical, int defense, bool sameSide) {
    int m = critical ? 2 : 1;
    float d = static_cast<float>(m * damage) * defenseFactor(defense);
    if (sameSide) {
        d *= 0.5f;
    }
    return d;
}

bool GameDamage::inReach(float distance, float blastRadius, float victimRadius) {
    return distance < blastRadius + victimRadius;
}

int GameDamage::explode(const Blast& blast, const ax::Vector<GamePlayer*>& players) {
    const int baoJi = blast.owner ? blast.owner->getTotalBaoJi() : 0;
    int hits = 0;
    // A copy: a victim that dies here may make the battle edit its lists.
    ax::Vector<GamePlayer*> victims = players;
    for (GamePlayer* victim : victims) {
        if (victim->getPlayerStatus() == PlayerStatus::Dead) {
            continue;
        }
        float distance = blast.position.distance(victim->getPosition());
        if (!inReach(distance, blast.radius, victim->getRadious())) {
            continue;
        }
        ++hits;
        bool critical = ax::Random::randomInt(0, 100) <= baoJi;
        if (!blast.tutorial && blast.siDouMode) {
            critical = true;
        }
        // The shooter counts as its own side, so it takes half damage from its own blast. Without
        // an owner nothing is halved.
        bool sameSide = blast.owner && victim->getGameObjType() == blast.owner->getGameObjType();
        float d = hitDamage(blast.damage, critical, victim->getTotalDefense(), sameSide);
        // The cast drops the fraction, so 49.9 becomes 49.
        Hit hit{static_cast<int>(d), critical};
        if (blast.tutorial) {
            hit = tutorialHit(victim);
        }
        victim->beAttackedDamage(hit.damage, hit.critical);
    }
    // An owner killed by this very blast is left alone. Otherwise one hit resets the counter, and
    // a blast that reaches nobody adds one.
    if (blast.owner && blast.owner->getPlayerStatus() != PlayerStatus::Dead) {
        blast.owner->setBulletsCollideGroundTimes(
            hits > 0 ? 0 : blast.owner->getBulletsCollideGroundTimes() + 1);
    }
    return hits;
}

int GameDamage::explode(GameBullet* bullet) {
    CombatBattle* battle = bullet ? bullet->getBattle() : nullptr;
    if (!bullet || !battle) {
        return 0;
    }
    Blast blast;
    blast.position = bullet->getPosition();
    blast.radius = bullet->getRadious();
    blast.damage = bullet->getDamage();
    blast.owner = bullet->getOwner();
    blast.siDouMode = battle->getEnableSiDouMode();
    blast.tutorial = battle->getGlobal().getIsLeaderScene();
    return explode(blast, battle->getPlayers());
}
