#pragma once

#include <string>

// Every key the game keeps in the user-defaults store. Saves of earlier runs use these exact
// spellings, so they never change.
struct SavedKeys {
    static constexpr const char* firstLoad = "firstLoad";
    static constexpr const char* goldNum = "goldNum";
    static constexpr const char* playerGouMai = "playerGouMai";
    static constexpr const char* weaponGouMai = "weaponGouMai";
    static constexpr const char* luanDouJiFen = "luanDouJiFen";
    static constexpr const char* playerName = "playerName";
    static constexpr const char* playerTouXiang = "playerTouXiang";
    static constexpr const char* playerIsLogin = "playerIsLogin";
    static constexpr const char* playerLoginID = "playerLoginID";
    // Lives in the credential storage; the plain store only ever holds it from older versions.
    static constexpr const char* playerLoginPassword = "playerLoginPassword";
    static constexpr const char* firstLoadGiftPlayer = "firstLoadGiftPlayer";
    static constexpr const char* firstLoadGiftWeapon = "firstLoadGiftWeapon";
    static constexpr const char* gameStartTimes = "gameStartTimes";
    static constexpr const char* leaderShow = "leaderShow";
    static constexpr const char* firstMainScene = "firstMainScene";
    static constexpr const char* firstFinishLevel1 = "firstFinishLevel1";
    static constexpr const char* luanDouUnlock = "luanDouUnlock";
    static constexpr const char* playerZhanLiPaiHang = "playerZhanLiPaiHang";
    static constexpr const char* playerJifenPaiHang = "playerJifenPaiHang";
    static constexpr const char* myMusicFirstLoad = "myMusicFirstLoad";
    static constexpr const char* myMusic = "myMusic";
    static constexpr const char* mySoundEffect = "mySoundEffect";
    // The upload queue: 1 while the account service has not acknowledged the newest record, and
    // the record's change counter (one more for every booking the service keeps).
    static constexpr const char* playerDataDirty = "playerDataDirty";
    static constexpr const char* playerDataChange = "playerDataChange";

    static std::string levelUnlock(int level) { return "level_unlock_" + std::to_string(level); }
    static std::string levelStar(int level) { return "level_star_num_" + std::to_string(level); }
    // Hub hint steps 1..3.
    static std::string leaderMainScene(int step) {
        return "leaderManiScnen_" + std::to_string(step);
    }
};
