#pragma once

#include <atomic>

namespace ax {

// Intrusive reference count. Objects start with one reference owned by their creator; `create`
// functions hand that reference to the autorelease pool, so holders must retain what they keep.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refCount_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    // Atomic: the shot solver's worker retains and releases the projectile it flies while the
    // main thread may drain the autorelease pool that still holds a reference to it.
    std::atomic<unsigned int> refCount_{1};
};

// Deletes `obj` (which answered false from init) or hands it to the pool; the pattern behind every
// static `create`.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// The same, naming the init to call: createAutoreleased<Sprite>(&Sprite::initWithSpriteFrame,
// frame). It serves inits with a name of their own and protected ones, which the class's static
// `create` may name. `Base` lets the init be inherited (Menu::initWithArray for a menu subclass).
// An overloaded init cannot be named this way and keeps its block written out.
template <typename T, typename Base, typename... Params, typename... Args>
T* createAutoreleased(bool (Base::*init)(Params...), Args&&... args) {
    T* obj = new T();
    if ((obj->*init)(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace ax
