#pragma once

#include <functional>
#include <string>

// What the player has earned and bought, kept in the user-defaults store: gold, the ownership
// bit sets, story progress, free-for-all points, nickname and avatar. The store is the authority;
// only gold is cached (it is shown every frame on some screens).
//
// Facts that only make sense together (a purchase and its gold, a won level and its reward) are
// booked as one: `book` runs them as one store transaction, so after a crash either all of their
// keys are stored or none is. A change the account service keeps asks for an upload; asked for
// inside a booking, it goes out once, after the commit.
//
// The upload queue lives in the store too: a booking that changes what the service keeps marks
// the record dirty and counts one change in the same transaction, and the mark goes only when
// the service acknowledges a record that carries the newest count. Only the newest record is
// ever sent: it is built from the store when it leaves.
class PlayerProfile {
public:
    PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // Reads the cached gold from the store.
    void load();

    // Gold: never negative through setGoldNum; every change announces "glodNumChanged".
    int getGoldNum() const { return goldNum_; }
    void setGoldNum(int gold, bool upload);
    void addGoldNum(int delta);
    // Gold taken from a record without writing the store or announcing it.
    void setGoldInMemory(int gold) { goldNum_ = gold < 0 ? 0 : gold; }

    // Ownership bit sets; type numbers outside 0..31 are never owned and cannot be marked.
    bool isHaveRole(int type) const;
    bool isHaveWeapon(int type) const;
    void markRoleOwned(int type);
    void markWeaponOwned(int type);

    bool getIsLevelUnlock(int level) const;
    void setLevelUnlock(int level);
    int getLevelStar(int level) const;
    // Keeps the best count.
    void setLevelStar(int level, int stars);

    int getLuanDouJiFen() const;
    void setLuanDouJiFen(int points);
    std::string getName() const;
    void setName(const std::string& name);
    // Drawn (1..7) and stored on the first read.
    int getTouXiangIndex();
    void setTouXiangIndex(int index);

    // Runs `writes` as one booking. Bookings inside a booking join it. False when the store could
    // not take the group; then nothing of it is stored, no upload goes out and what is cached
    // follows the store again (see setRefusedHook).
    bool book(const std::function<void()>& writes);
    // Asks for the server's copy to follow a change; inside a booking it waits for the commit.
    void requestUpload();

    // The upload queue.
    bool isUploadDirty() const;
    int getChangeCount() const;
    // The service took the record with change count `change`: clean when nothing changed since.
    void acknowledgeUpload(int change);
    // Inside a booking: the record as merged with the server's is `dirty` (or not), at `change`.
    void setUploadState(bool dirty, int change);

    // How an upload leaves (the global state builds the form and knows whether anyone is
    // logged in).
    void setUploadSink(std::function<void()> sink) { uploadSink_ = std::move(sink); }
    // Re-reads what others cache from the store after a refused booking (strengthening counts).
    void setRefusedHook(std::function<void()> hook) { refusedHook_ = std::move(hook); }

private:
    void reloadAfterRefusal();

    int goldNum_ = 0;
    int bookingDepth_ = 0;
    bool uploadPending_ = false;
    std::function<void()> uploadSink_;
    std::function<void()> refusedHook_;
};
