#pragma once

#include <cstddef>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <vector>

#include "base/Value.h"

namespace ax {

// Finds and reads the game's files and owns the writable (per-user data) directory.
//
// Resolution: an absolute name is used as it is. A relative name is looked up in each search
// path in order, then in the resource root itself; the first existing regular file wins.
// Relative search paths are taken relative to the resource root (the working directory unless
// set otherwise). Directory names returned by this class end with '/'.
//
// Reads and look-ups may run on worker threads (asynchronous texture loading) while the main
// thread changes search paths.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths.
    void setDefaultResourceRootPath(const std::string& dir);
    std::string getDefaultResourceRootPath() const;
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing file, "" when no search path holds it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);

    // Whole-file reads through fullPathForFilename; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Atomic replacement of the file at fullPath (temporary file, fsync, rename): a crash leaves
    // either the old contents or the new ones, never a mix. False when anything failed.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& fullPath) const;

    // XML property lists. A missing, malformed or truncated file, or one whose top-level value
    // is of the other kind, yields an empty container and one warning line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;

    // $XDG_DATA_HOME/arcshot/ (or ~/.local/share/arcshot/), created on first use, unless
    // setWritablePath chose another directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Creates the directory and any missing parents.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

private:
    FileUtils();
    std::string resolve(const std::string& filename) const;
    std::string rootedSearchPath(const std::string& path) const;
    Value readPlist(const std::string& filename, bool& ok) const;

    mutable std::shared_mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace ax
