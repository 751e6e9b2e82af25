/*
 * Counts references: retain adds one, release drops one and deletes the object with the last, and
 * autorelease leaves the caller's reference to the pool.
 */
#include "base/Ref.h"

#include "base/Assert.h"
#include "base/AutoreleasePool.h"

namespace ax {

Ref::~Ref() = default;

void Ref::retain() {
    AX_CHECK(refCount_.load(std::memory_order_relaxed) > 0, "a live object to retain");
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    AX_CHECK(refCount_.load(std::memory_order_relaxed) > 0, "a live object to release");
    // fetch_sub returns the count before the subtraction, so 1 marks the last reference.
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace ax
