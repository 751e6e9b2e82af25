#pragma once

#include <string>

namespace assetgen {

// Builds the XML property-list text that sheets, particle files and the string table share.
class PlistWriter {
public:
    PlistWriter();
    void beginDict();
    void endDict();
    void key(const std::string& k);
    void string(const std::string& v);
    void integer(long v);
    void real(double v);
    void boolean(bool v);
    // Shorthands for a key followed by its value.
    void entry(const std::string& k, const std::string& v);
    void entry(const std::string& k, double v);
    void entryInt(const std::string& k, long v);
    std::string finish();

    static std::string escape(const std::string& s);

private:
    void indent();
    std::string out_;
    int depth_ = 0;
};

}  // namespace assetgen
