/*
 * Keeps the player's progress in the user defaults, with the gold balance also held in memory.
 * Changes that must reach the server are grouped in bookings: the writes run in one store batch,
 * the outermost booking adds the upload mark and raises the change counter in that batch, and the
 * upload callback runs only after it is stored. When the store refuses the batch, the gold is read
 * back and listeners are told.
 */
#include "game/data/PlayerProfile.h"

#include <cstdint>

#include "base/Random.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"

namespace {

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

bool bitIsSet(int bits, int n) {
    // The range test comes first because shifting by 32 or more is undefined. With bits 5 (binary
    // 101), items 0 and 2 are owned.
    return n >= 0 && n < 32 && (static_cast<uint32_t>(bits) >> n) & 1u;
}

// Unsigned arithmetic lets bit 31 be set without a signed shift. Callers must have checked that n
// is 0 to 31.
int withBit(int bits, int n) {
    return static_cast<int>(static_cast<uint32_t>(bits) | (1u << n));
}

void announce(const char* event) {
    ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

}  // namespace

void PlayerProfile::load() {
    goldNum_ = store()->getIntegerForKey(SavedKeys::goldNum);
}

void PlayerProfile::setGoldNum(int gold, bool upload) {
    // A booking of its own, so an upload's mark lands with the gold.
    book([&] {
        goldNum_ = gold < 0 ? 0 : gold;
        store()->setIntegerForKey(SavedKeys::goldNum, goldNum_);
        announce("glodNumChanged");
        if (upload) {
            requestUpload();
        }
    });
}

void PlayerProfile::addGoldNum(int delta) {
    // Computed wide so a large reward cannot wrap into a negative balance.
    int64_t sum = int64_t(goldNum_) + delta;
    // Only the upper end is capped here; a negative sum is raised to 0 by setGoldNum, so 50 gold
    // and a delta of -80 leave 0.
    setGoldNum(sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum), true);
}

bool PlayerProfile::isHaveRole(int type) const {
    return bitIsSet(store()->getIntegerForKey(SavedKeys::playerGouMai), type);
}

bool PlayerProfile::isHaveWeapon(int type) const {
    return bitIsSet(store()->getIntegerForKey(SavedKeys::weaponGouMai), type);
}

void PlayerProfile::markRoleOwned(int type) {
    // A bit outside the set cannot be stored; shifting by it would be undefined.
    if (type < 0 || type >= 32) {
        return;
    }
    book([&] {
        int bits = store()->getIntegerForKey(SavedKeys::playerGouMai);
        store()->setIntegerForKey(SavedKeys::playerGouMai, withBit(bits, type));
        requestUpload();
    });
}

void PlayerProfile::markWeaponOwned(int type) {
    if (type < 0 || type >= 32) {
        return;
    }
    book([&] {
        int bits = store()->getIntegerForKey(SavedKeys::weaponGouMai);
        store()->setIntegerForKey(SavedKeys::weaponGouMai, withBit(bits, type));
        requestUpload();
    });
}

bool PlayerProfile::getIsLevelUnlock(int level) const {
    // Level 1 is open without any stored entry, so a new player can start.
    return level == 1 || store()->getIntegerForKey(SavedKeys::levelUnlock(level)) == 1;
}

void PlayerProfile::setLevelUnlock(int level) {
    store()->setIntegerForKey(SavedKeys::levelUnlock(level), 1);
}

int PlayerProfile::getLevelStar(int level) const {
    return store()->getIntegerForKey(SavedKeys::levelStar(level));
}

void PlayerProfile::setLevelStar(int level, int stars) {
    // Only a better result is written; replaying a three-star level for one star keeps three.
    if (stars > getLevelStar(level)) {
        store()->setIntegerForKey(SavedKeys::levelStar(level), stars);
    }
}

int PlayerProfile::getLuanDouJiFen() const {
    return store()->getIntegerForKey(SavedKeys::luanDouJiFen);
}

void PlayerProfile::setLuanDouJiFen(int points) {
    store()->setIntegerForKey(SavedKeys::luanDouJiFen, points);
}

std::string PlayerProfile::getName() const {
    return store()->getStringForKey(SavedKeys::playerName);
}

void PlayerProfile::setName(const std::string& name) {
    store()->setStringForKey(SavedKeys::playerName, name);
}

int PlayerProfile::getTouXiangIndex() {
    int index = store()->getIntegerForKey(SavedKeys::playerTouXiang);
    // 0 stands for "none chosen yet". The drawn index is saved, so later calls return the same
    // one.
    if (index != 0) {
        return index;
    }
    index = ax::Random::randomInt(1, 7);
    setTouXiangIndex(index);
    return index;
}

void PlayerProfile::setTouXiangIndex(int index) {
    store()->setIntegerForKey(SavedKeys::playerTouXiang, index);
}

// Bookings may nest. An inner one only returns its own batch's result; marking, the callback and
// recovery from a refusal are left to the outermost.
bool PlayerProfile::book(const std::function<void()>& writes) {
    ++bookingDepth_;
    bool outermost = bookingDepth_ == 1;
    bool stored = store()->batch([&] {
        writes();
        // Tested after the writes, which may themselves request an upload. Several requests in one
        // group raise the counter once, say from 7 to 8.
        if (outermost && uploadPending_) {
            // The queue's mark, in the same transaction as what it marks.
            store()->setIntegerForKey(SavedKeys::playerDataDirty, 1);
            store()->setIntegerForKey(SavedKeys::playerDataChange, getChangeCount() + 1);
        }
    });
    --bookingDepth_;
    if (bookingDepth_ > 0) {
        return stored;
    }
    if (!stored) {
        // The mark was refused along with the writes, so there is nothing to send.
        uploadPending_ = false;
        reloadAfterRefusal();
        return false;
    }
    if (uploadPending_) {
        // Cleared before the callback, so a booking made inside it does not inherit this request.
        uploadPending_ = false;
        if (uploadSink_) {
            uploadSink_();
        }
    }
    return true;
}

void PlayerProfile::requestUpload() {
    // The form goes out once the whole group is stored, not half way through it; outside a
    // booking the mark is a booking of its own.
    uploadPending_ = true;
    if (bookingDepth_ == 0) {
        // Has no writes of its own; it exists to store the mark and run the callback.
        book([] {});
    }
}

bool PlayerProfile::isUploadDirty() const {
    return store()->getIntegerForKey(SavedKeys::playerDataDirty) != 0;
}

int PlayerProfile::getChangeCount() const {
    return store()->getIntegerForKey(SavedKeys::playerDataChange);
}

void PlayerProfile::acknowledgeUpload(int change) {
    // If the upload of change 8 is answered after a booking has raised the counter to 9, the mark
    // stays, because the newer change has not been acknowledged.
    if (change == getChangeCount() && isUploadDirty()) {
        store()->setIntegerForKey(SavedKeys::playerDataDirty, 0);
    }
}

void PlayerProfile::setUploadState(bool dirty, int change) {
    store()->setIntegerForKey(SavedKeys::playerDataDirty, dirty ? 1 : 0);
    store()->setIntegerForKey(SavedKeys::playerDataChange, change);
}

void PlayerProfile::reloadAfterRefusal() {
    // Gold is reloaded before the events, so listeners that ask for it get the stored balance.
    load();
    if (refusedHook_) {
        refusedHook_();
    }
    announce("glodNumChanged");
    announce("selectdRoleDataChanged");
}
