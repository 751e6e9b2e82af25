/*
 * Builds property-list XML by appending to one string, with depth_ setting the indentation. The
 * caller supplies the structure: a key goes before its value inside a dict, and each beginDict
 * needs its endDict before finish.
 */
#include "PlistWriter.h"

#include <cstdio>

namespace assetgen {

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

// Works in one pass, so the ampersand of an inserted entity is not escaped again. Quotes stay as
// they are, being legal in element text.
std::string PlistWriter::escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&':
                o += "&amp;";
                break;
            case '<':
                o += "&lt;";
                break;
            case '>':
                o += "&gt;";
                break;
            default:
                o += c;
        }
    }
    return o;
}

void PlistWriter::indent() {
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
}

void PlistWriter::beginDict() {
    indent();
    out_ += "<dict>\n";
    ++depth_;
}

void PlistWriter::endDict() {
    // Decremented first so the closing tag lines up with its opening tag.
    --depth_;
    indent();
    out_ += "</dict>\n";
}

void PlistWriter::key(const std::string& k) {
    indent();
    out_ += "<key>" + escape(k) + "</key>\n";
}

void PlistWriter::string(const std::string& v) {
    indent();
    out_ += "<string>" + escape(v) + "</string>\n";
}

void PlistWriter::integer(long v) {
    indent();
    out_ += "<integer>" + std::to_string(v) + "</integer>\n";
}

void PlistWriter::real(double v) {
    char buf[64];
    // Six significant digits, without trailing zeros: 0.85 stays 0.85 and 260.0 becomes 260.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    indent();
    out_ += std::string("<real>") + buf + "</real>\n";
}

void PlistWriter::boolean(bool v) {
    indent();
    out_ += v ? "<true/>\n" : "<false/>\n";
}

void PlistWriter::entry(const std::string& k, const std::string& v) {
    key(k);
    string(v);
}

void PlistWriter::entry(const std::string& k, double v) {
    key(k);
    real(v);
}

// Has its own name because an int argument would be ambiguous between long and double overloads.
void PlistWriter::entryInt(const std::string& k, long v) {
    key(k);
    integer(v);
}

std::string PlistWriter::finish() {
    return out_ + "</plist>\n";
}

}  // namespace assetgen
