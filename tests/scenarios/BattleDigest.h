#pragma once

#include <cstdint>
#include <cstring>

#include "game/battle/GameManager.h"
#include "game/combat/GamePlayer.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"

// A fingerprint of a battle's state: every combatant's position, hit points and body power, and
// every pixel of the ground. Two runs that agree on it turn after turn fought the same battle.
class BattleDigest {
public:
    static uint64_t of(GameManager& manager) {
        BattleDigest d;
        for (GamePlayer* p : manager.getAllPlayers()) {
            d.add(p->getPositionX());
            d.add(p->getPositionY());
            d.add(p->getBloodNum());
            d.add(p->getBodyPower());
        }
        for (GameMap* map : manager.getAllMaps()) {
            if (GameImage* image = map->getImage()) {
                TerrainPixels pixels = image->pixels();
                d.add(pixels.width);
                d.add(pixels.height);
                d.addBytes(pixels.data, static_cast<size_t>(pixels.width) * pixels.height * 4);
            }
        }
        return d.hash_;
    }

private:
    // FNV-1a over 64-bit words: cheap enough for a full 1920 x 1080 ground every turn.
    void addWord(uint64_t word) {
        hash_ ^= word;
        hash_ *= 0x100000001b3ULL;
    }
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        addWord(bits);
    }
    void add(int value) { addWord(static_cast<uint32_t>(value)); }
    void addBytes(const uint8_t* data, size_t size) {
        if (!data) {
            return;
        }
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            addWord(word);
        }
        for (; i < size; ++i) {
            addWord(data[i]);
        }
    }

    uint64_t hash_ = 0xcbf29ce484222325ULL;
};
