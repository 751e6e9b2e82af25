#include "base/Ref.h"

#include <cassert>

#include "base/AutoreleasePool.h"

namespace ax {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_.load(std::memory_order_relaxed) > 0 && "retain of a released object");
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    assert(refCount_.load(std::memory_order_relaxed) > 0 && "release of a released object");
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace ax
