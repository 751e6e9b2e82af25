#pragma once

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
    unsigned int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned int refCount_ = 1;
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

}  // namespace ax
