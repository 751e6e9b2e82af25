/*
 * Passes the game's network question straight to the host services, through a single object
 * created on first use.
 */
#include "game/platform/GameHelper.h"

#include <new>

#include "platform/HostServices.h"

GameHelper* GameHelper::getInstance() {
    static GameHelper* instance = new (std::nothrow) GameHelper();
    return instance;
}

bool GameHelper::checkNetworkState() {
    return ax::HostServices::getInstance()->isNetworkAvailable();
}
