/*
 * Maps demo names to factories, which fill the table before main() and are called on request to
 * make a scene.
 */
#include "DemoRegistry.h"

#include <map>

namespace arcshot_host {

namespace {
// Built on first use, because static entries in other files may register before this file's own
// statics exist.
std::map<std::string, DemoRegistry::Factory>& table() {
    static std::map<std::string, DemoRegistry::Factory> demos;
    return demos;
}
}  // namespace

void DemoRegistry::add(const std::string& name, Factory factory) {
    // A repeated name replaces the earlier factory.
    table()[name] = std::move(factory);
}

ax::Scene* DemoRegistry::make(const std::string& name, const std::vector<std::string>& args,
                              std::string& error) {
    auto it = table().find(name);
    if (it == table().end()) {
        error = "unknown demo '" + name + "'";
        return nullptr;
    }
    ax::Scene* scene = it->second(args);
    if (!scene) {
        error = "demo '" + name + "' could not start";
    }
    return scene;
}

std::vector<std::string> DemoRegistry::names() {
    std::vector<std::string> result;
    // Map order makes the list alphabetical.
    for (const auto& entry : table()) {
        result.push_back(entry.first);
    }
    return result;
}

}  // namespace arcshot_host
