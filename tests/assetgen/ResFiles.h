#pragma once

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

// Small decoders for the generated files, shared by the checks.
namespace resfiles {

std::string path(const std::string& name);
bool exists(const std::string& name);
std::string read(const std::string& name);

struct Rgba {
    int width = 0, height = 0;
    std::vector<unsigned char> px;  // straight RGBA, row 0 at the top
    unsigned char alpha(int x, int y) const {
        return px[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
};
bool readPng(const std::string& name, Rgba& out);
bool readJpegSize(const std::string& name, int& w, int& h);

// Ogg Vorbis / MP3: seconds of audio and the peak sample (0..1).
bool readOgg(const std::string& name, double& seconds, double& peak);
bool readMp3(const std::string& name, double& seconds, double& peak);

// XML property list: the root dictionary's keys, with string/number values as text.
bool readPlistDict(const std::string& name, tinyxml2::XMLDocument& doc,
                   const tinyxml2::XMLElement*& dict);
std::map<std::string, const tinyxml2::XMLElement*> dictEntries(const tinyxml2::XMLElement* dict);

bool readJson(const std::string& name, rapidjson::Document& doc);

}  // namespace resfiles
