/*
 * Wraps SQLite's default VFS in a second one with its own name, which forwards to the platform's
 * and adds a hook before each sync and a possible refusal before each write. The wrapper is built
 * and registered once, on first use. Opening a file puts the platform's file object right behind
 * ours in the buffer SQLite provides and selects a method table of matching version. Both
 * callbacks are shared by all files under one mutex; they are copied while it is held and called
 * after it is released.
 */
#include "platform/StoreVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace ax {

namespace {

constexpr const char* kName = "arcshot-store";

std::mutex hookMutex;
std::function<void()> syncHook;
std::function<bool()> writeFault;

// Calling the copy outside the lock lets a hook block, or install another hook, without
// deadlocking on the mutex, which is not recursive.
void runSyncHook() {
    std::function<void()> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = syncHook;
    }
    if (hook) {
        hook();
    }
}

// A file of ours is the platform's file with a pointer to it in front; every call but the sync
// forwards unchanged.
struct HookedFile {
    // Must stay the first member: SQLite passes a pointer to this part, and real() casts it back
    // to the whole struct.
    sqlite3_file base;
    // Points into the same allocation as this struct, so it is never freed on its own.
    sqlite3_file* real;
};

sqlite3_vfs* realVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<HookedFile*>(f)->real;
}

int fileClose(sqlite3_file* f) {
    // Null methods mean the platform's file was not opened, so there is nothing to close.
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int fileRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
// With no callback installed, writes are let through.
bool writeRefused() {
    std::function<bool()> fault;
    {
        std::lock_guard lock(hookMutex);
        fault = writeFault;
    }
    return fault && fault();
}

int fileWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Asked before forwarding, so nothing of a refused write reaches the platform's file.
    if (writeRefused()) {
        return SQLITE_IOERR_WRITE;
    }
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    // Runs before the platform's sync, so a process stopped inside the hook has not performed this
    // sync.
    runSyncHook();
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

sqlite3_io_methods methodsOfVersion(int version) {
    // Zeroed first, so entries newer than the requested version stay null; iVersion tells SQLite
    // not to look at them.
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = fileClose;
    m.xRead = fileRead;
    m.xWrite = fileWrite;
    m.xTruncate = fileTruncate;
    m.xSync = fileSync;
    m.xFileSize = fileSize;
    m.xLock = fileLock;
    m.xUnlock = fileUnlock;
    m.xCheckReservedLock = fileCheckReservedLock;
    m.xFileControl = fileControl;
    m.xSectorSize = fileSectorSize;
    m.xDeviceCharacteristics = fileDeviceCharacteristics;
    // Version 2 brought the shared-memory calls, which write-ahead logging uses.
    if (version >= 2) {
        m.xShmMap = fileShmMap;
        m.xShmLock = fileShmLock;
        m.xShmBarrier = fileShmBarrier;
        m.xShmUnmap = fileShmUnmap;
    }
    // Version 3 brought the memory-mapped page access.
    if (version >= 3) {
        m.xFetch = fileFetch;
        m.xUnfetch = fileUnfetch;
    }
    return m;
}

// One table per version of the platform's methods, so SQLite never calls an entry the platform's
// file lacks.
const sqlite3_io_methods* methodsFor(int version) {
    // Static because each open file keeps a pointer to its table.
    static const sqlite3_io_methods v1 = methodsOfVersion(1);
    static const sqlite3_io_methods v2 = methodsOfVersion(2);
    static const sqlite3_io_methods v3 = methodsOfVersion(3);
    // A platform version above 3 is presented as 3, the newest set of calls forwarded here.
    if (version >= 3) {
        return &v3;
    }
    return version == 2 ? &v2 : &v1;
}

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* hooked = reinterpret_cast<HookedFile*>(f);
    // One whole HookedFile further on is where the platform's file starts; szOsFile, set at
    // registration, reserves the room for both.
    hooked->real = reinterpret_cast<sqlite3_file*>(hooked + 1);
    // Zeroed so that pMethods reads as null below if the platform's open fails before setting it.
    std::memset(hooked->real, 0, size_t(realVfs(vfs)->szOsFile));
    int rc = realVfs(vfs)->xOpen(realVfs(vfs), name, hooked->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so a failed open leaves it null.
    hooked->base.pMethods =
        hooked->real->pMethods ? methodsFor(hooked->real->pMethods->iVersion) : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    return realVfs(vfs)->xDlOpen(realVfs(vfs), name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
    realVfs(vfs)->xDlError(realVfs(vfs), size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return realVfs(vfs)->xDlSym(realVfs(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
    realVfs(vfs)->xDlClose(realVfs(vfs), handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return realVfs(vfs)->xRandomness(realVfs(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int micros) {
    return realVfs(vfs)->xSleep(realVfs(vfs), micros);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    return realVfs(vfs)->xCurrentTime(realVfs(vfs), out);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    // A platform without this entry is answered with 0 instead of a call through null.
    return realVfs(vfs)->xGetLastError ? realVfs(vfs)->xGetLastError(realVfs(vfs), size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

}  // namespace

sqlite3_vfs* StoreVfs::registered() {
    // The initialiser runs once, even with several threads arriving together. Its result is kept,
    // so a failure is not retried during this run.
    static sqlite3_vfs* vfs = [] {
        // A null name asks SQLite for its default VFS.
        sqlite3_vfs* platform = sqlite3_vfs_find(nullptr);
        if (!platform) {
            return static_cast<sqlite3_vfs*>(nullptr);
        }
        // SQLite keeps the pointer after registration, so the struct must outlive this function.
        static sqlite3_vfs ours{};
        // Capped at 2, because version 3 adds system-call overrides that this layer does not
        // forward.
        ours.iVersion = platform->iVersion >= 2 ? 2 : 1;
        // SQLite allocates this many bytes per file. For example, with a 16-byte HookedFile and a
        // platform size of 120 it is 136, and the platform's part starts at byte 16.
        ours.szOsFile = int(sizeof(HookedFile)) + platform->szOsFile;
        ours.mxPathname = platform->mxPathname;
        ours.zName = kName;
        // Every forwarding call finds the platform's VFS again through this pointer.
        ours.pAppData = platform;
        ours.xOpen = vfsOpen;
        ours.xDelete = vfsDelete;
        ours.xAccess = vfsAccess;
        ours.xFullPathname = vfsFullPathname;
        ours.xDlOpen = vfsDlOpen;
        ours.xDlError = vfsDlError;
        ours.xDlSym = vfsDlSym;
        ours.xDlClose = vfsDlClose;
        ours.xRandomness = vfsRandomness;
        ours.xSleep = vfsSleep;
        ours.xCurrentTime = vfsCurrentTime;
        ours.xGetLastError = vfsGetLastError;
        // The version is tested first because a version 1 struct need not have the field. Without
        // the 64-bit clock the wrapper drops to version 1, and SQLite uses xCurrentTime instead.
        if (ours.iVersion >= 2 && platform->xCurrentTimeInt64) {
            ours.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        } else {
            ours.iVersion = 1;
        }
        // The 0 leaves the platform's VFS as the default, so only connections that ask for this
        // name pass through the wrapper.
        return sqlite3_vfs_register(&ours, 0) == SQLITE_OK ? &ours : nullptr;
    }();
    return vfs;
}

const char* StoreVfs::name() {
    // Without our layer the store still works on the platform's own.
    return registered() ? kName : nullptr;
}

void StoreVfs::setSyncHook(std::function<void()> hook) {
    // A sync that has already copied the old hook may still run it after this returns.
    std::lock_guard lock(hookMutex);
    syncHook = std::move(hook);
}

void StoreVfs::setWriteFault(std::function<bool()> fault) {
    // Installing an empty function lets writes through again.
    std::lock_guard lock(hookMutex);
    writeFault = std::move(fault);
}

}  // namespace ax
