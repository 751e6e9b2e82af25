/*
 * Turns a flat index into a field name, attribute varying fastest: index 5 is attribute 1 of role
 * index 1.
 */
#include "AccountRecord.h"

#include "game/data/PlayerDataForm.h"

namespace accountd {

std::string qiangHuaFieldName(int index) {
    return PlayerDataForm::qiangHuaField(index % AccountRecord::kAttributes,
                                         index / AccountRecord::kAttributes);
}

}  // namespace accountd
