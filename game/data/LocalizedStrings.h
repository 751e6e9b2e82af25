#pragma once

#include <string>

// User-visible text by key from "strings/strings_CN.plist". The table is read once from the file
// the search paths lead to (again only when they lead elsewhere); a table value may write a line
// break as backslash-n.
class LocalizedStrings {
public:
    // "" for a missing key.
    static std::string getStringByKey(const std::string& key);
    // Replaces `from` in `text`, in place, until none is left (a `to` that contains `from` is not
    // replaced again, so the call always ends).
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
};
