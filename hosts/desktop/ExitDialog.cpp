/*
 * Registers a callback with ax::HostServices that answers an exit request through `done`: true at
 * once when askUser is false, otherwise the result of a modal message box. The callback keeps the
 * raw window pointer, so the window has to outlive the last exit request that asks the user.
 */
#include "ExitDialog.h"

#include <SDL.h>

#include "base/Log.h"
#include "platform/HostServices.h"

namespace arcshot_host {

namespace {

constexpr int kQuit = 1;
constexpr int kCancel = 0;

}  // namespace

void ExitDialog::install(SDL_Window* parent, bool askUser) {
    ax::HostServices::getInstance()->setExitDialog(
        [parent, askUser](std::function<void(bool)> done) { done(!askUser || ask(parent)); });
}

bool ExitDialog::ask(SDL_Window* parent) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuit, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = parent;
    box.title = "arcshot";
    box.message = "Quit the game?";
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    // Starts as Cancel, so nothing but an explicit Quit counts as one.
    int chosen = kCancel;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        ax::log("exit dialog: cannot show a message box (%s); quitting", SDL_GetError());
        return true;
    }
    // Closing the box without a button reports -1: the user did not confirm.
    return chosen == kQuit;
}

}  // namespace arcshot_host
