#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Vector.h"
#include "game/data/Catalogue.h"
#include "game/data/GameEnums.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "game/data/LeaderboardEntry.h"
#include "game/data/Leaderboards.h"
#include "game/data/MapsCache.h"
#include "game/data/NameFilter.h"
#include "game/data/PlayerProfile.h"
#include "game/data/Shop.h"
#include "game/data/SkeletonLibrary.h"

class GameMap;
class PasswordVault;
struct PlayerRecord;

namespace ax {
class Node;
class SkeletonFactory;
}  // namespace ax

// The one game-state object that outlives every scene. Persistent facts live in the user-defaults
// store and are read from and written to it at the moment they change; this object caches only
// the selections of the next battle, the login state and the per-battle lists. The rest is kept
// by the parts it owns, each reachable on its own: the profile and the shop, the catalogue, the
// leaderboards, the maps of the next battle, the name filter and the skeleton library.
class GlobalParameter {
public:
    // The run's state, made on first use on the platform's credential storage.
    static GlobalParameter* getInstance();
    // A state of its own on the store as it is now (first-launch grant included), keeping
    // remembered passwords in `vault`; a test's run, or a tool's.
    explicit GlobalParameter(PasswordVault& vault);
    GlobalParameter(const GlobalParameter&) = delete;
    GlobalParameter& operator=(const GlobalParameter&) = delete;
    virtual ~GlobalParameter();

    PlayerType getSelectedPlayer() const { return selectedPlayer_; }
    void setSelectedPlayer(PlayerType v) { selectedPlayer_ = v; }
    WeaponType getSelectedWeaponType() const { return selectedWeaponType_; }
    void setSelectedWeaponType(WeaponType v) { selectedWeaponType_ = v; }
    int getSelectedLevel() const { return selectedLevel_; }
    void setSelectedLevel(int v) { selectedLevel_ = v; }
    MapType getSelectedMapType() const { return selectedMapType_; }
    void setSelectedMapType(MapType v) { selectedMapType_ = v; }
    GameMode getSelectedGameMode() const { return selectedGameMode_; }
    void setSelectedGameMode(GameMode v) { selectedGameMode_ = v; }
    const std::string& getPlayerID() const { return playerID_; }
    void setPlayerID(const std::string& v) { playerID_ = v; }
    const std::string& getPlayerMiMa() const { return playerMiMa_; }
    void setPlayerMiMa(const std::string& v) { playerMiMa_ = v; }
    int getServerUserID() const { return serverUserID_; }
    void setServerUserID(int v) { serverUserID_ = v; }
    bool getIsFirstLoad() const { return isFirstLoad_; }
    void setIsFirstLoad(bool v) { isFirstLoad_ = v; }
    bool getIsDengLuChengGong() const { return isDengLuChengGong_; }
    void setIsDengLuChengGong(bool v) { isDengLuChengGong_ = v; }
    int getCacheLuanDouMapIndex() const { return cacheLuanDouMapIndex_; }
    void setCacheLuanDouMapIndex(int v) { cacheLuanDouMapIndex_ = v; }
    int getLuanDouLianSheng() const { return luanDouLianSheng_; }
    void setLuanDouLianSheng(int v) { luanDouLianSheng_ = v; }
    int getMyZhanDouLiPaiMing() const { return leaderboards_.getMyZhanDouLiPaiMing(); }
    void setMyZhanDouLiPaiMing(int v) { leaderboards_.setMyZhanDouLiPaiMing(v); }
    int getMyJiFenPaiMing() const { return leaderboards_.getMyJiFenPaiMing(); }
    void setMyJiFenPaiMing(int v) { leaderboards_.setMyJiFenPaiMing(v); }
    int getKillNumLuanDou() const { return killNumLuanDou_; }
    void setKillNumLuanDou(int v) { killNumLuanDou_ = v; }
    bool getIsLeaderScene() const { return isLeaderScene_; }
    void setIsLeaderScene(bool v) { isLeaderScene_ = v; }
    int getMainSceneWaitShowLayerIndex() const { return mainSceneWaitShowLayerIndex_; }
    void setMainSceneWaitShowLayerIndex(int v) { mainSceneWaitShowLayerIndex_ = v; }

    // Catalogue.
    Catalogue& getCatalogue() { return catalogue_; }
    const Catalogue& getCatalogue() const { return catalogue_; }
    const ax::Vector<GameRole*>& getRoles() const { return catalogue_.getRoles(); }
    GameRole* getRole(PlayerType type) const { return catalogue_.getRole(type); }
    GameRole* getSelectedRole() const { return getRole(selectedPlayer_); }
    ax::Vector<GameWeapon*> getWeapons() const { return catalogue_.getWeapons(); }
    GameWeapon* getWeapon(WeaponType type) const { return catalogue_.getWeapon(type); }
    GameWeapon* getSelectedWeapon() const { return getWeapon(selectedWeaponType_); }
    void activeRoleStandAniInMainScene() { catalogue_.activateFigures(getSelectedWeapon()); }

    // What the player has earned and bought, in the store, and the shop that sells to it.
    PlayerProfile& getProfile() { return profile_; }
    const PlayerProfile& getProfile() const { return profile_; }
    Shop& getShop() { return shop_; }

    // Gold: never negative through setGoldNum; every change announces "glodNumChanged".
    int getGoldNum() const { return profile_.getGoldNum(); }
    void setGoldNum(int gold, bool upload) { profile_.setGoldNum(gold, upload); }
    void addGoldNum(int delta) { profile_.addGoldNum(delta); }
    void sendGoldNumToServer() { profile_.requestUpload(); }
    // Uploads the player data form when logged in and an uploader is installed (after the
    // booking, when asked for inside one).
    void sendPlayerDataToServer() { profile_.requestUpload(); }
    // The account client installs how a form reaches the server.
    void setPlayerDataUploader(std::function<void(const std::string& form)> uploader);
    bool hasPlayerDataUploader() const { return static_cast<bool>(uploader_); }
    // After a login, uploads wait until the server's record has been merged into the local one:
    // sent before, the local record would replace a purchase made on another device.
    void setAwaitingPlayerRecord(bool awaiting) { awaitingPlayerRecord_ = awaiting; }
    bool getAwaitingPlayerRecord() const { return awaitingPlayerRecord_; }
    // Sends the newest record when the service has not acknowledged it yet (at login, and again
    // after a failed upload).
    void resendDirtyPlayerData();
    // The service acknowledged the form `form`.
    void acknowledgePlayerData(const std::string& form);

    // Ownership bit sets; type numbers outside 0..31 are never owned and cannot be bought.
    bool isHavePlayer(PlayerType type) const { return profile_.isHaveRole(type); }
    bool isHaveWeapon(WeaponType type) const { return profile_.isHaveWeapon(type); }
    void saveGouMaiPlayer(PlayerType type) { profile_.markRoleOwned(type); }
    void saveGouMaiWeapon(WeaponType type) { profile_.markWeaponOwned(type); }

    // Story progress.
    bool getIsLevelUnlock(int level) const { return profile_.getIsLevelUnlock(level); }
    void setLevelUnlock(int level) { profile_.setLevelUnlock(level); }
    int getLevelStar(int level) const { return profile_.getLevelStar(level); }
    void setLevelStar(int level, int stars) { profile_.setLevelStar(level, stars); }

    int getZhanDouLi() const { return catalogue_.combatPower(); }
    int getLuanDouJiFen() const { return profile_.getLuanDouJiFen(); }
    void setLuanDouJiFen(int points) { profile_.setLuanDouJiFen(points); }
    std::string getName() const { return profile_.getName(); }
    void setName(const std::string& name) { profile_.setName(name); }
    int getPlayerTouXiangIndex() { return profile_.getTouXiangIndex(); }
    void setPlayerTouXiangIndex(int index) { profile_.setTouXiangIndex(index); }

    // Remembered login. The password is kept in the platform's credential storage only.
    std::string getPlayerLoginSaveID() const;
    void savePlayerLoginID(const std::string& id);
    std::string getPlayerLoginSavePassword();
    void savePlayerLoginPassword(const std::string& password);
    bool getIsPlayerLoginSaved() const;
    void savePlayerLogin(bool saved);

    void resetNewPlayerData();
    void resetRoleDataByServer() { catalogue_.reloadStrengthening(); }

    // Facts that only make sense together are booked as one (PlayerProfile::book).
    bool book(const std::function<void()>& writes) { return profile_.book(writes); }

    // The shop's operations as yes/no: true when bought (Shop says why not).
    bool gouMaiPlayer(PlayerType type) { return shop_.buyRole(type) == ShopResult::Bought; }
    bool gouMaiWeapon(WeaponType type) { return shop_.buyWeapon(type) == ShopResult::Bought; }
    bool qiangHuaRole(PlayerType type, QiangHuaAttribute attribute) {
        return shop_.strengthen(type, attribute) == ShopResult::Bought;
    }

    // Records exchanged with the account service.
    std::string getPlayerDataJsonString() const;
    void parsePlayerJsonString(const std::string& text);

    // The leaderboards from the account service.
    Leaderboards& getLeaderboards() { return leaderboards_; }
    void parseZhanDouLiPaiMingString(const std::string& text) {
        leaderboards_.parseZhanDouLiPaiMing(text);
    }
    void parseJiFenPaiMingString(const std::string& text) { leaderboards_.parseJiFenPaiMing(text); }
    void parseMyZhanDouPaiMing(const std::string& text) {
        leaderboards_.parseMyZhanDouPaiMing(text);
    }
    void parseMyJiFenPaiMing(const std::string& text) { leaderboards_.parseMyJiFenPaiMing(text); }
    const std::vector<ZhanDouLiPaiHangInfo>& getZhanDouLiPaiMing() const {
        return leaderboards_.getZhanDouLiPaiMing();
    }
    const std::vector<ZhanDouJiFenPaiHangInfo>& getJiFenPaiMing() const {
        return leaderboards_.getJiFenPaiMing();
    }

    // Maps prepared by the loading screen for the next battle.
    MapsCache& getMaps() { return maps_; }
    template <class M = GameMap>
    void cacheMap(M* map) {
        maps_.add(map);
    }
    const std::vector<GameMap*>& getMapsCache() const { return maps_.getMaps(); }
    void clearMapsCache() { maps_.clear(); }

    // Rivals of the next free-for-all battle, in slot order.
    void pushLuanDouName(const std::string& name) { luanDouNames_.push_back(name); }
    void pushLuanDouPlayerType(PlayerType type) { luanDouPlayerTypes_.push_back(type); }
    void pushLuanDouWeaponType(WeaponType type) { luanDouWeaponTypes_.push_back(type); }
    const std::vector<std::string>& getLuanDouNames() const { return luanDouNames_; }
    const std::vector<PlayerType>& getLuanDouPlayerTypes() const { return luanDouPlayerTypes_; }
    const std::vector<WeaponType>& getLuanDouWeaponTypes() const { return luanDouWeaponTypes_; }
    void clearLuanDouNames() { luanDouNames_.clear(); }
    void clearLuanDouPlayerTypes() { luanDouPlayerTypes_.clear(); }
    void clearLuanDouWeaponTypes() { luanDouWeaponTypes_.clear(); }

    // Name filter and random nicknames.
    void loadPingBiCi() { nameFilter_.loadPingBiCi(); }
    bool isFeiFaString(const std::string& text) const { return nameFilter_.isFeiFaString(text); }
    void loadNames() { nameFilter_.loadNames(); }
    std::string getRandomUserName() const { return nameFilter_.getRandomUserName(); }
    const NameFilter& getNameFilter() const { return nameFilter_; }

    // Skeletal animation of the whole game, through the one library owned here.
    SkeletonLibrary& getSkeletons() { return skeletons_; }
    void loadDragonArmatureData(const std::string& skeletonFile, const std::string& name) {
        skeletons_.loadArmatureData(skeletonFile, name);
    }
    void loadDragonTexture(const std::string& atlasFile, const std::string& name) {
        skeletons_.loadTexture(atlasFile, name);
    }
    ax::Node* buildDragonArmatureDisplay(const std::string& armatureName,
                                         const std::string& skeletonName,
                                         const std::string& skinName) {
        return skeletons_.buildArmatureDisplay(armatureName, skeletonName, skinName);
    }
    bool replaceDragonSlotDisplay(const std::string& skeletonName, const std::string& armatureName,
                                  const std::string& slotName, const std::string& displayName,
                                  ax::Node* display, int displayIndex) {
        return skeletons_.replaceSlotDisplay(skeletonName, armatureName, slotName, displayName,
                                             display, displayIndex);
    }
    ax::SkeletonFactory* getSkeletalFactory() const { return skeletons_.getFactory(); }

private:
    void init();
    void grantFirstLaunch();
    void uploadPlayerData();
    void applyPlayerRecord(const PlayerRecord& record);

    PlayerType selectedPlayer_ = Role0;
    WeaponType selectedWeaponType_ = TieLingDang;
    int selectedLevel_ = 1;
    MapType selectedMapType_ = MapDefault;
    GameMode selectedGameMode_ = guanKa;
    std::string playerID_;
    std::string playerMiMa_;
    int serverUserID_ = -1;
    bool isFirstLoad_ = false;
    bool isDengLuChengGong_ = false;
    int cacheLuanDouMapIndex_ = 0;
    int luanDouLianSheng_ = 0;
    int killNumLuanDou_ = 0;
    bool isLeaderScene_ = false;
    int mainSceneWaitShowLayerIndex_ = 0;

    MapsCache maps_;
    std::vector<std::string> luanDouNames_;
    std::vector<PlayerType> luanDouPlayerTypes_;
    std::vector<WeaponType> luanDouWeaponTypes_;
    NameFilter nameFilter_;
    Leaderboards leaderboards_;
    std::function<void(const std::string&)> uploader_;
    bool awaitingPlayerRecord_ = false;
    PlayerProfile profile_;
    // Made before the catalogue, whose figures init already draws through it.
    SkeletonLibrary skeletons_;
    Catalogue catalogue_{profile_, skeletons_};
    Shop shop_{profile_, catalogue_};
    PasswordVault& vault_;
};
