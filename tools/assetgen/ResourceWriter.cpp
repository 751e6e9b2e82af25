/*
 * Stores pictures and text below one root folder and, if asked, collects a shrunken copy of each
 * picture. File writes get their path from pathFor, which creates the folders and counts the file.
 * The mutex guards just files_ and previews_, so encoding and scaling run outside it; it is not
 * recursive, so never call these methods while holding it.
 */
#include "ResourceWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

ResourceWriter::ResourceWriter(std::string root, bool keepPreviews)
    : root_(std::move(root)), keepPreviews_(keepPreviews) {}

std::string ResourceWriter::pathFor(const std::string& name) {
    fs::path p = fs::path(root_) / name;
    fs::create_directories(p.parent_path());
    std::lock_guard<std::mutex> lock(mutex_);
    ++files_;
    return p.string();
}

void ResourceWriter::png(const std::string& name, Canvas& c) {
    c.savePng(pathFor(name));
    preview(name, c);
}

void ResourceWriter::jpeg(const std::string& name, Canvas& c, int quality) {
    c.saveJpeg(pathFor(name), quality);
    preview(name, c);
}

void ResourceWriter::text(const std::string& name, const std::string& content) {
    std::ofstream out(pathFor(name), std::ios::binary);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void ResourceWriter::preview(const std::string& name, Canvas& c) {
    if (!keepPreviews_) {
        return;
    }
    const double box = 150.0;
    // Shrinks to fit but never enlarges: 600 by 300 gives 0.25 and a 150 by 75 thumbnail.
    double s = std::min({1.0, box / c.width(), box / c.height()});
    auto thumb =
        std::make_shared<Canvas>(std::max(1, int(c.width() * s)), std::max(1, int(c.height() * s)));
    thumb->blit(c, 0, 0, s);
    std::lock_guard<std::mutex> lock(mutex_);
    previews_.push_back({name, std::move(thumb)});
}

std::vector<ResourceWriter::Preview> ResourceWriter::previews() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Preview> out = previews_;
    // Threads add previews in varying order; sorting the copy by name evens that out.
    std::sort(out.begin(), out.end(),
              [](const Preview& a, const Preview& b) { return a.name < b.name; });
    return out;
}

size_t ResourceWriter::filesWritten() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

}  // namespace assetgen
