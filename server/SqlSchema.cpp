#include "SqlSchema.h"

#include "AccountRecord.h"

namespace accountd {

namespace {
std::string columnName(int i) {
    // qiangHuaPlayer_blood_1 -> qh_blood_1
    return "qh_" + qiangHuaFieldName(i).substr(sizeof("qiangHuaPlayer_") - 1);
}
}  // namespace

std::string qiangHuaColumns() {
    std::string out;
    for (int i = 0; i < AccountRecord::kRoles * AccountRecord::kAttributes; ++i) {
        out += (i ? ", " : "") + columnName(i);
    }
    return out;
}

std::string qiangHuaAssignments(int firstIndex, char placeholder) {
    std::string out;
    for (int i = 0; i < AccountRecord::kRoles * AccountRecord::kAttributes; ++i) {
        out +=
            (i ? ", " : "") + columnName(i) + " = " + placeholder + std::to_string(firstIndex + i);
    }
    return out;
}

}  // namespace accountd
