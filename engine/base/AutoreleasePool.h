#pragma once

#include <cstddef>
#include <vector>

namespace ax {

class Ref;

// Objects handed over with autorelease() are released once when the pool drains, at the end of
// every frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace ax
