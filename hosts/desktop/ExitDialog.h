#pragma once

struct SDL_Window;

namespace arcshot_host {

// The desktop's exit confirmation: a message box over the game window with "Quit" and "Cancel"
// (Return quits, Escape cancels). Offscreen or scripted runs have nobody to ask, so there it
// confirms at once.
class ExitDialog {
public:
    // Makes this dialog the exit procedure the game reaches through ax::HostServices.
    static void install(SDL_Window* parent, bool askUser);
    // True when the user chose to quit, or when no box could be shown (an exit the user asked
    // for must not become impossible).
    static bool ask(SDL_Window* parent);
};

}  // namespace arcshot_host
