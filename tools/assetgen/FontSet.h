#pragma once

#include <string>

namespace assetgen {

// The one CJK font every caption and the bitmap font are made from, resolved through fontconfig
// so that the build log names the exact file the bytes depend on.
class FontSet {
public:
    static FontSet resolve(const std::string& family);
    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }
    int index() const { return index_; }

private:
    std::string family_, file_;
    int index_ = 0;
};

}  // namespace assetgen
