#pragma once

// Who holds the turn in progress.
enum class AttackMode : int {
    // The human's combatant: the battle waits for the aiming touch.
    TouchAttack = 0,
    // A computer-controlled combatant: its shot comes from the shot solver.
    AutoAttack = 1,
};
