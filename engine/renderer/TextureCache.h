#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "base/Map.h"

namespace ax {

class Scheduler;

class Image;
class Texture2D;

// Textures by name. A name that resolves to a file is keyed by its full path, so two spellings
// of one file share a texture. An image that cannot be loaded yields the placeholder texture
// (magenta and black checks) and one warning naming the file; the failure is remembered so that
// the warning is not repeated every frame.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Drops every texture and stops the worker (tests; end of the program).
    static void destroyInstance();
    // The main thread's scheduler, through which finished asynchronous loads are handed back;
    // the director passes its own when it is made, and it outlives every cache.
    static void setMainThreadScheduler(Scheduler* scheduler);

    // Never null: a missing or undecodable file answers the placeholder.
    Texture2D* addImage(const std::string& filename);
    // Decodes on a worker thread; `callback` runs on the main thread (through the Scheduler)
    // with the texture, or the placeholder if the image could not be loaded. A texture already
    // cached is handed over on the next scheduler update all the same.
    void addImageAsync(const std::string& filename, const LoadCallback& callback);
    // Makes a texture from `image` under `key`, replacing any texture of that key.
    Texture2D* addImage(Image* image, const std::string& key);

    // Null when nothing is cached under the name.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    bool isPlaceholder(Texture2D* texture) const;
    Texture2D* getPlaceholder();

    // Cancels pending asynchronous loads (their callbacks never run).
    void unbindAllImageAsync();
    // Blocks until every queued asynchronous load has been decoded and handed to the scheduler,
    // so its callback runs on the next update. A fixed-step run (a replay, a test) calls it before
    // each frame: what a frame sees then does not depend on how fast the worker happens to be.
    void waitForAsyncLoads();

    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;
    Texture2D* placeholderFor(const std::string& key, const std::string& why);
    void startWorker();
    void workerLoop();

    struct Job {
        std::string key;
        std::string filename;
        LoadCallback callback;
        unsigned long generation;
    };
    // Decodes one job and hands the texture to the main thread.
    void decode(Job job);
    // Where no thread can be started (a browser without threads), the main thread decodes the
    // queued jobs one per scheduled call instead.
    void decodeNextOnMainThread();

    Map<std::string, Texture2D*> textures_;
    std::unordered_set<std::string> warned_;
    Texture2D* placeholder_ = nullptr;

    std::thread worker_;
    bool noWorker_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    // Jobs queued or being decoded; guarded by mutex_.
    int unfinished_ = 0;
    bool stopping_ = false;
    unsigned long generation_ = 0;
};

}  // namespace ax
