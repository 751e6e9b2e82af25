// The user record comes from the network: whatever the server (or something in between) sends,
// reading it must return a record or nothing, without crashing or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/PlayerRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<PlayerRecord> record = PlayerRecord::parse(text);
    if (record && record->nickname && record->nickname->size() > size) {
        __builtin_trap();
    }
    return 0;
}
