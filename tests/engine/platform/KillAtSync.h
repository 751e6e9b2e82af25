#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/StoreVfs.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"

// What became of a child that was to die at one of the store's syncs.
enum class SyncKill { Killed, Finished, Failed };

// Runs `work` in a forked child that kills itself with SIGKILL just before the store's
// `syncNumber`-th sync (counted from the start of the child), as a phone losing its process at
// that moment would. The caller must not hold the store open across the fork.
inline SyncKill runKilledAtSync(int syncNumber, const std::function<void()>& work) {
    // Only the forking thread lives on in the child: a texture load still in flight would never
    // finish there, and a frame that waits for loads would wait for ever.
    ax::TextureCache::getInstance()->waitForAsyncLoads();
    pid_t pid = ::fork();
    if (pid < 0) {
        return SyncKill::Failed;
    }
    if (pid == 0) {
        // A child that hangs must not hang the suite.
        ::alarm(60);
        ax::Director::getInstance()->setFramesWaitForLoads(false);
        int syncs = 0;
        ax::StoreVfs::setSyncHook([&syncs, syncNumber] {
            if (++syncs == syncNumber) {
                ::raise(SIGKILL);
            }
        });
        work();
        // No destructors: the child shares nothing it should tidy up.
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return SyncKill::Failed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return SyncKill::Killed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SyncKill::Finished : SyncKill::Failed;
}
