/*
 * Keeps the hub scene factory in a function-local static, built on first use, so start-up order
 * cannot matter.
 */
#include "game/battle/HubRoute.h"

HubRoute::Factory& HubRoute::factory() {
    static Factory installed;
    return installed;
}

void HubRoute::install(Factory f) {
    factory() = std::move(f);
}

bool HubRoute::isInstalled() {
    return static_cast<bool>(factory());
}

ax::Scene* HubRoute::createHubScene() {
    return factory() ? factory()() : nullptr;
}
