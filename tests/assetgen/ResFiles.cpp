/*
 * Decodes generated resources for the asset tests, taking names relative to the resource folder.
 * Most readers report failure through a false result and leave the assertion to the caller.
 * Property lists take two steps: readPlistDict loads the document and finds its root dictionary,
 * then dictEntries indexes that or a nested one. The element pointers from both belong to the
 * caller's XMLDocument, which must outlive them.
 */
#include "ResFiles.h"

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace resfiles {

std::string path(const std::string& name) {
    return std::string(ARCSHOT_RES_DIR) + "/" + name;
}

bool exists(const std::string& name) {
    return std::filesystem::is_regular_file(path(name));
}

// A file that cannot be opened gives an empty string, the same as an empty file; callers that care
// about the difference ask exists() first.
std::string read(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool readPng(const std::string& name, Rgba& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path(name).c_str())) {
        return false;
    }
    // Must be set between the two read calls: it makes libpng convert to four bytes per pixel, and
    // PNG_IMAGE_SIZE depends on it. A 10 by 5 picture then needs 200 bytes.
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    bool ok = png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

bool readJpegSize(const std::string& name, int& w, int& h) {
    FILE* f = std::fopen(path(name).c_str(), "rb");
    if (!f) {
        return false;
    }
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, f);
    bool ok = jpeg_read_header(&c, TRUE) == JPEG_HEADER_OK;
    if (ok) {
        jpeg_start_decompress(&c);
        w = static_cast<int>(c.output_width);
        h = static_cast<int>(c.output_height);
        std::vector<unsigned char> row(static_cast<size_t>(w) * c.output_components);
        // Decodes each row into the same buffer and drops it. The pixels are not needed, but
        // libjpeg expects all rows to be read before jpeg_finish_decompress.
        while (c.output_scanline < c.output_height) {
            JSAMPROW r[1] = {row.data()};
            jpeg_read_scanlines(&c, r, 1);
        }
        jpeg_finish_decompress(&c);
    }
    jpeg_destroy_decompress(&c);
    std::fclose(f);
    return ok;
}

bool readOgg(const std::string& name, double& seconds, double& peak) {
    OggVorbis_File vf;
    if (ov_fopen(path(name).c_str(), &vf) != 0) {
        return false;
    }
    seconds = ov_time_total(&vf, -1);
    peak = 0;
    char buf[8192];
    int section;
    long n;
    // Requests signed 16-bit little-endian samples, so n bytes hold n / 2 of them. The result is 0
    // at the end of the stream and negative on an error, which is how the return value below tells
    // the two apart.
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
        const short* s = reinterpret_cast<const short*>(buf);
        for (long i = 0; i < n / 2; ++i) {
            peak = std::max(peak, std::fabs(s[i] / 32768.0));
        }
    }
    ov_clear(&vf);
    return n == 0;
}

bool readMp3(const std::string& name, double& seconds, double& peak) {
    mpg123_init();
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        return false;
    }
    // Clears the accepted formats and then allows just one, so the output has a fixed byte rate
    // whatever the file's own format is.
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path(name).c_str()) != MPG123_OK) {
        mpg123_delete(h);
        return false;
    }
    std::vector<unsigned char> buf(65536);
    size_t done = 0, total = 0;
    peak = 0;
    int rc;
    // MPG123_NEW_FORMAT announces the output format and is not an error, so reading continues
    // after it.
    while ((rc = mpg123_read(h, buf.data(), buf.size(), &done)) == MPG123_OK ||
           rc == MPG123_NEW_FORMAT) {
        const short* s = reinterpret_cast<const short*>(buf.data());
        for (size_t i = 0; i < done / 2; ++i) {
            peak = std::max(peak, std::fabs(s[i] / 32768.0));
        }
        total += done;
    }
    // Two channels of two bytes make 4 bytes per frame: 5292000 bytes are 30 seconds.
    seconds = double(total) / (44100.0 * 4);
    mpg123_close(h);
    mpg123_delete(h);
    return rc == MPG123_DONE && total > 0;
}

bool readPlistDict(const std::string& name, tinyxml2::XMLDocument& doc,
                   const tinyxml2::XMLElement*& dict) {
    if (doc.LoadFile(path(name).c_str()) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    dict = plist ? plist->FirstChildElement("dict") : nullptr;
    return dict != nullptr;
}

std::map<std::string, const tinyxml2::XMLElement*> dictEntries(const tinyxml2::XMLElement* dict) {
    std::map<std::string, const tinyxml2::XMLElement*> out;
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k;
         k = k->NextSiblingElement("key")) {
        // A property list dictionary alternates keys and values, so the value is the element right
        // after its key. A repeated key keeps its last value.
        out[k->GetText() ? k->GetText() : ""] = k->NextSiblingElement();
    }
    return out;
}

bool readJson(const std::string& name, rapidjson::Document& doc) {
    // A missing file arrives here as empty text, which RapidJSON reports as a parse error, so the
    // result is false for it too.
    std::string text = read(name);
    doc.Parse(text.c_str());
    return !doc.HasParseError();
}

}  // namespace resfiles
