#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Writes files below the resource root and keeps a small preview of every picture for the
// contact sheet. Painters run on several threads, so every member is guarded.
class ResourceWriter {
public:
    struct Preview {
        std::string name;
        std::shared_ptr<Canvas> thumb;
    };

    explicit ResourceWriter(std::string root, bool keepPreviews);

    void png(const std::string& name, Canvas& c);
    void jpeg(const std::string& name, Canvas& c, int quality = 88);
    void text(const std::string& name, const std::string& content);
    // A preview without a file of its own, for frames packed into sheets.
    void preview(const std::string& name, Canvas& c);

    std::vector<Preview> previews() const;
    const std::string& root() const { return root_; }
    size_t filesWritten() const;

private:
    std::string pathFor(const std::string& name);

    std::string root_;
    bool keepPreviews_;
    mutable std::mutex mutex_;
    std::vector<Preview> previews_;
    size_t files_ = 0;
};

}  // namespace assetgen
