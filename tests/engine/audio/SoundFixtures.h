#pragma once

#include <string>

// Short test sounds written at run time: a sine tone of the given length, mono, 44.1 kHz.
namespace sound_fixtures {

bool writeWav(const std::string& path, double seconds, double toneHz = 440);
bool writeOgg(const std::string& path, double seconds, double toneHz = 440);
bool writeMp3(const std::string& path, double seconds, double toneHz = 440);

}  // namespace sound_fixtures
