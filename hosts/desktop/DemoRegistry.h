#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ax {
class Scene;
}

namespace arcshot_host {

// Engine demos the host can show with --demo NAME. Each demo file registers itself with a static
// DemoRegistry::Entry.
class DemoRegistry {
public:
    using Factory = std::function<ax::Scene*(const std::vector<std::string>& args)>;

    struct Entry {
        Entry(const char* name, Factory factory) { add(name, std::move(factory)); }
    };

    static void add(const std::string& name, Factory factory);
    // The scene of the named demo, or null (with `error` set) when it is unknown or cannot start.
    static ax::Scene* make(const std::string& name, const std::vector<std::string>& args,
                           std::string& error);
    static std::vector<std::string> names();
};

}  // namespace arcshot_host
