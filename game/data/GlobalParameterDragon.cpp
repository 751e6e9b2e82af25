// The skeletal-animation factory of the game. Every skeleton and atlas is loaded through here so
// that one factory holds them all.
#include "data/GlobalParameter.h"

void GlobalParameter::loadDragonArmatureData(const std::string&, const std::string&) {}

void GlobalParameter::loadDragonTexture(const std::string&, const std::string&) {}

ax::Node* GlobalParameter::buildDragonArmatureDisplay(const std::string&, const std::string&,
                                                      const std::string&) {
    return nullptr;
}

void GlobalParameter::replaceDragonSlotDisplay(const std::string&, const std::string&,
                                               const std::string&, const std::string&, ax::Node*,
                                               int) {}
