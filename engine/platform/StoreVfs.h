#pragma once

#include <functional>

struct sqlite3_vfs;

namespace ax {

// The file layer under the user-defaults store: the platform's own SQLite file system, with one
// seam where a sync is about to reach the disk. Production code leaves the seam empty; crash
// tests put a kill there to stop the process at exactly the n-th sync of a run.
class StoreVfs {
public:
    // Registered once (never as the default file system); the name to open the store with.
    static const char* name();

    // Called before every sync of a store file (database, log or journal), on the thread doing
    // the write. Empty by default.
    static void setSyncHook(std::function<void()> hook);

private:
    static sqlite3_vfs* registered();
};

}  // namespace ax
