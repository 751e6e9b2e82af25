#pragma once

#include <functional>

struct sqlite3_vfs;

namespace ax {

// The file layer under the user-defaults store: the platform's own SQLite file system, with one
// seam where a sync is about to reach the disk and one where a write can be made to fail.
// Production code leaves both empty; crash tests put a kill there to stop the process at exactly
// the n-th sync of a run.
class StoreVfs {
public:
    // Registered once (never as the default file system); the name to open the store with.
    static const char* name();

    // Called before every sync of a store file (database, log or journal), on the thread doing
    // the write. Empty by default.
    static void setSyncHook(std::function<void()> hook);
    // Asked before every write to a store file; true makes that write fail as a full or broken
    // disk would. Empty by default; tests use it to see a refused write lose nothing.
    static void setWriteFault(std::function<bool()> fault);

private:
    static sqlite3_vfs* registered();
};

}  // namespace ax
