#pragma once

// Fixture files written at test time into a fresh temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "renderer/Image.h"

namespace text_test {

inline std::string makeTempDir() {
    char pattern[] = "/tmp/arcshot-text-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) : std::string("/tmp");
}

// Removes what makeTempDir made.
inline void removeTempDir(const std::string& dir) {
    std::error_code ignored;
    if (dir.rfind("/tmp/arcshot-text-", 0) == 0) {
        std::filesystem::remove_all(dir, ignored);
    }
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A PNG of `width` x `height` with filled rectangles (x, y, w, h from the top-left).
struct Box {
    int x, y, w, h;
    ax::Color4B color;
};
inline void writePng(const std::string& path, int width, int height,
                     std::initializer_list<Box> boxes) {
    ax::Image image;
    image.initWithSize(width, height, ax::Color4B::TRANSPARENT);
    for (const Box& b : boxes) {
        for (int y = b.y; y < b.y + b.h; ++y) {
            for (int x = b.x; x < b.x + b.w; ++x) {
                image.setPixel(x, y, b.color);
            }
        }
    }
    image.saveToFile(path);
}

}  // namespace text_test
