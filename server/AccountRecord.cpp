#include "AccountRecord.h"

namespace accountd {

std::string qiangHuaFieldName(int index) {
    static const char* const kAttributes[] = {"blood", "damage", "defense", "speed"};
    int role = index / AccountRecord::kAttributes + 1;
    return std::string("qiangHuaPlayer_") + kAttributes[index % AccountRecord::kAttributes] + "_" +
           std::to_string(role);
}

}  // namespace accountd
