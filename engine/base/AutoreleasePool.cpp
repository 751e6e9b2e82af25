/*
 * Keeps pointers in one process-wide list and gives each entry one release() when clear() runs, so
 * an object added twice is released twice.
 */
#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace ax {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others: drain until empty.
    while (!objects_.empty()) {
        // The list is swapped out first because a release() may lead to addObject(), and growing
        // the vector being walked would invalidate the loop's iterators.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) {
            obj->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace ax
