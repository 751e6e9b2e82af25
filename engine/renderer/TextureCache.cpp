/*
 * Loads images into shared textures, at once or through a worker thread, and answers a placeholder
 * for those that fail. An asynchronous request becomes a job in a queue guarded by mutex_; the
 * worker decodes it and schedules a function on the main thread, where the texture is made, stored
 * and passed to the callback. The worker itself never touches the texture map or the set of failed
 * names. The scheduler must be set before the first asynchronous load.
 */
#include "renderer/TextureCache.h"

#include <system_error>

#include "base/Assert.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "scheduler/Scheduler.h"

namespace ax {

namespace {
Scheduler* mainThreadScheduler = nullptr;
}  // namespace

void TextureCache::setMainThreadScheduler(Scheduler* scheduler) {
    mainThreadScheduler = scheduler;
}

namespace {

TextureCache* instance = nullptr;

// 64 x 64 in 8-pixel magenta and black checks: loud enough that missing art is seen at once.
Texture2D* makePlaceholder() {
    constexpr int SIZE = 64, CHECK = 8;
    Image image;
    image.initWithSize(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Cell (0, 0) is magenta, (1, 0) black and (1, 1) magenta again, as the sum of the
            // cell numbers alternates between even and odd.
            bool magenta = ((x / CHECK) + (y / CHECK)) % 2 == 0;
            image.setPixel(x, y, magenta ? Color4B(255, 0, 255, 255) : Color4B::BLACK);
        }
    }
    auto* texture = new Texture2D();
    texture->initWithImage(&image);
    texture->setFilter(Texture2D::Filter::NEAREST);
    texture->setPlaceholder(true);
    return texture;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
    }
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() {
    {
        // The flag is set under the lock so the worker cannot miss it between testing its
        // condition and going to sleep. The join must come before the members the worker uses are
        // destroyed.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    textures_.clear();
    if (placeholder_) {
        placeholder_->release();
    }
}

std::string TextureCache::keyFor(const std::string& filename) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(filename);
    // A name that resolves to nothing is its own key, so its failure can still be remembered in
    // warned_.
    return full.empty() ? filename : full;
}

Texture2D* TextureCache::getPlaceholder() {
    if (!placeholder_) {
        placeholder_ = makePlaceholder();
    }
    return placeholder_;
}

bool TextureCache::isPlaceholder(Texture2D* texture) const {
    return texture && texture->isPlaceholder();
}

Texture2D* TextureCache::placeholderFor(const std::string& key, const std::string& why) {
    if (warned_.insert(key).second) {
        ax::log("warning: image '%s' could not be loaded (%s); drawing a placeholder", key.c_str(),
                why.c_str());
    }
    return getPlaceholder();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    std::string key = keyFor(filename);
    if (Texture2D* cached = textures_.at(key)) {
        return cached;
    }
    // A known failure is not read from disk again until removeTextureForKey, removeAllTextures or
    // an image added under that key clears it.
    if (warned_.count(key)) {
        return getPlaceholder();
    }
    Image image;
    if (filename.empty() || !image.initWithImageFile(key)) {
        return placeholderFor(key, filename.empty() ? "empty name" : image.getError());
    }
    auto* texture = new Texture2D();
    texture->setPath(key);
    texture->initWithImage(&image);
    textures_.insert(key, texture);
    // Gives up the reference from new; the map's own one keeps the texture alive.
    texture->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || image->isEmpty()) {
        return placeholderFor(key, "empty image");
    }
    auto* texture = new Texture2D();
    texture->setPath(key);
    texture->initWithImage(image);
    textures_.insert(key, texture);
    texture->release();
    warned_.erase(key);
    return texture;
}

void TextureCache::addImageAsync(const std::string& filename, const LoadCallback& callback) {
    std::string key = keyFor(filename);
    Scheduler* scheduler = mainThreadScheduler;
    AX_CHECK(scheduler, "the director hands the texture cache its scheduler before any load");
    if (textures_.contains(key) || warned_.count(key)) {
        // Still asynchronous, so callers see one behaviour whether or not the file was cached.
        scheduler->performFunctionInMainThread([this, key, callback] {
            Texture2D* texture = textures_.at(key);
            if (callback) {
                callback(texture ? texture : getPlaceholder());
            }
        });
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({key, filename, callback, generation_});
        ++unfinished_;
    }
    if (noWorker_) {
        scheduler->performFunctionInMainThread([this] { decodeNextOnMainThread(); });
        return;
    }
    wake_.notify_one();
}

void TextureCache::startWorker() {
    if (worker_.joinable() || noWorker_) {
        return;
    }
    // std::thread throws when no thread can be started. The flag stays set, so later loads go
    // straight to the main thread without trying again.
    try {
        worker_ = std::thread([this] { workerLoop(); });
    } catch (const std::system_error& e) {
        log("texture cache: no worker thread (%s); decoding on the main thread", e.what());
        noWorker_ = true;
    }
}

void TextureCache::decodeNextOnMainThread() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) {
            return;  // dropped by unbindAllImageAsync
        }
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    decode(std::move(job));
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        decode(std::move(job));
    }
}

void TextureCache::decode(Job job) {
    // Decoding is the slow part and touches no shared state; the texture is made on the
    // main thread so the cache itself needs no lock.
    auto image = std::make_shared<Image>();
    bool ok = image->initWithImageFile(job.key);
    mainThreadScheduler->performFunctionInMainThread([this, job = std::move(job), image, ok] {
        // A mismatch means unbindAllImageAsync ran after this job was queued, so its result is
        // dropped without a callback.
        if (job.generation != generation_) {
            return;
        }
        Texture2D* texture = textures_.at(job.key);
        // Two requests for one file may both be decoded; the second finds the first one's texture
        // here and its own image goes unused.
        if (!texture) {
            texture =
                ok ? addImage(image.get(), job.key) : placeholderFor(job.key, image->getError());
        }
        if (job.callback) {
            job.callback(texture);
        }
    });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Lowered only after the function is scheduled: waitForAsyncLoads may return as soon as
        // this reaches 0, and the callback must be waiting in the scheduler by then.
        --unfinished_;
    }
    idle_.notify_all();
}

void TextureCache::waitForAsyncLoads() {
    // Without a worker nothing else would empty the queue, and the wait below would never end.
    // Decoding calls already scheduled then find the queue empty and return.
    while (noWorker_ && unfinished_ > 0 && !jobs_.empty()) {
        decodeNextOnMainThread();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0 || stopping_; });
}

void TextureCache::unbindAllImageAsync() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only queued jobs are subtracted; one being decoded still lowers the count itself. With 3
    // unfinished and 2 queued, 1 remains.
    unfinished_ -= static_cast<int>(jobs_.size());
    jobs_.clear();
    ++generation_;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    // The name as given comes first, for textures added from an Image under a key that is no file
    // path.
    if (Texture2D* t = textures_.at(key)) {
        return t;
    }
    return textures_.at(keyFor(key));
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (!textures_.erase(key)) {
        textures_.erase(keyFor(key));
    }
    warned_.erase(key);
    warned_.erase(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (const std::string& key : textures_.keys()) {
        if (textures_.at(key) == texture) {
            textures_.erase(key);
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (const std::string& key : textures_.keys()) {
        // A count of 1 is the map's own reference. A texture that was handed out but not retained
        // by its user therefore counts as unused.
        if (textures_.at(key)->getReferenceCount() == 1) {
            textures_.erase(key);
        }
    }
}

void TextureCache::removeAllTextures() {
    // The placeholder is not in the map, so it survives this and is released by the destructor.
    textures_.clear();
    warned_.clear();
}

}  // namespace ax
