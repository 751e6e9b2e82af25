#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace arcshot_inspect {

// One kind of resource the inspector understands: whether a file is of that kind (by name and,
// where cheap, by content) and how to describe it. `print` answers the exit status: 0 when the
// file loaded, 1 when it did not (the reason goes to `out` too).
struct Printer {
    const char* kind;
    bool (*accepts)(const std::string& path);
    int (*print)(const std::string& path, std::ostream& out);
};

// The table, in the order kinds are tried. New kinds add one entry here.
const std::vector<Printer>& printers();

// Bitmap fonts (FontPrinter.cpp).
bool isBMFont(const std::string& path);
int printBMFont(const std::string& path, std::ostream& out);

}  // namespace arcshot_inspect
