/*
 * Exercises file lookup, reading, writing, directory handling and the choice of the writable path
 * on real files in a temporary directory. The fixture points the shared FileUtils at that
 * directory, fills in a small tree whose names overlap between folders, and restores root and
 * search paths afterwards. Contents and leftovers are checked through TempDir and the standard
 * library, so a write is not judged by FileUtils' own reading. The writable path tests also swap
 * environment variables for the length of a scope.
 */
#include "platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"

using ax::FileUtils;

namespace {

// FileUtils is a process-wide singleton: every test starts from a fresh directory as the
// resource root and puts the previous state back.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old state has to be saved before the two setters below overwrite it, since TearDown
        // can only restore what is kept here.
        savedRoot_ = fu_->getDefaultResourceRootPath();
        savedPaths_ = fu_->getSearchPaths();
        fu_->setDefaultResourceRootPath(dir_.path());
        fu_->setSearchPaths({});
        dir_.write("a/x.txt", "a-x");
        dir_.write("b/x.txt", "b-x");
        dir_.write("b/y.txt", "b-y");
        dir_.write("b/sub/z.txt", "b-sub-z");
        dir_.write("z.txt", "root-z");
        dir_.write("b/z.txt", "b-z");
    }
    void TearDown() override {
        fu_->setDefaultResourceRootPath(savedRoot_);
        fu_->setSearchPaths(savedPaths_);
        fu_->setWritablePath("");
    }
    // Joins without a separator, so it relies on the directory's path ending in a slash.
    std::string at(const std::string& rel) const { return dir_.path() + rel; }

    FileUtils* fu_ = FileUtils::getInstance();
    TempDir dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsInOrderThenTheRoot) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string expected;  // relative to the temp dir; "" = not found
    } cases[] = {
        {{"a", "b"}, "x.txt", "a/x.txt"},
        {{"b", "a"}, "x.txt", "b/x.txt"},
        {{"a", "b"}, "y.txt", "b/y.txt"},
        {{"a/", "b/"}, "y.txt", "b/y.txt"},
        {{"a", "b"}, "z.txt", "b/z.txt"},
        {{"a"}, "z.txt", "z.txt"},
        {{}, "z.txt", "z.txt"},
        {{}, "b/sub/z.txt", "b/sub/z.txt"},
        {{"b"}, "sub/z.txt", "b/sub/z.txt"},
        {{"a", "b"}, "missing.txt", ""},
        {{"a", "b"}, "", ""},
        {{"a", "b"}, "sub", ""},  // a directory is not a file
        {{"nonexistent", "b"}, "y.txt", "b/y.txt"},
    };
    // The file lists overlap on purpose: x.txt is in both folders and shows the order, while z.txt
    // is in b and the root, so with only a to search the lookup falls through to the root.
    for (const Case& c : cases) {
        fu_->setSearchPaths(c.paths);
        std::string want = c.expected.empty() ? "" : at(c.expected);
        EXPECT_EQ(fu_->fullPathForFilename(c.name), want) << c.name;
        EXPECT_EQ(fu_->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsAreUsedAsGiven) {
    // An absolute name comes back even when nothing is there, so a non-empty result does not prove
    // that the file exists; isFileExist does.
    EXPECT_EQ(fu_->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(fu_->isFileExist("/no/such/file"));
    EXPECT_TRUE(fu_->isFileExist(at("a/x.txt")));

    TempDir other;
    other.write("only-here.txt", "o");
    fu_->setSearchPaths({other.path(), "a"});
    EXPECT_EQ(fu_->fullPathForFilename("only-here.txt"), other.path() + "only-here.txt");
}

TEST_F(FileUtilsTest, AddSearchPathAppendsOrPrependsWithoutDuplicates) {
    fu_->addSearchPath("a");
    fu_->addSearchPath("b");
    // Paths are compared after a closing slash is added, so this equals the first entry. It adds
    // nothing and leaves a in front of b.
    fu_->addSearchPath("a/");
    EXPECT_EQ(fu_->getSearchPaths(), (std::vector<std::string>{"a/", "b/"}));
    EXPECT_EQ(fu_->fullPathForFilename("x.txt"), at("a/x.txt"));
    fu_->setSearchPaths({"a"});
    fu_->addSearchPath("b", true);
    EXPECT_EQ(fu_->getSearchPaths(), (std::vector<std::string>{"b/", "a/"}));
    EXPECT_EQ(fu_->fullPathForFilename("x.txt"), at("b/x.txt"));
}

TEST_F(FileUtilsTest, DirectoriesResolveLikeFiles) {
    fu_->setSearchPaths({"b"});
    EXPECT_TRUE(fu_->isDirectoryExist("sub"));
    // Found through the root, as b has no folder of that name.
    EXPECT_TRUE(fu_->isDirectoryExist("a"));
    EXPECT_TRUE(fu_->isDirectoryExist(dir_.path()));
    EXPECT_FALSE(fu_->isDirectoryExist("x.txt"));
    EXPECT_FALSE(fu_->isDirectoryExist("nope"));
    EXPECT_FALSE(fu_->isDirectoryExist(""));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes) {
    // The explicit length keeps the zero bytes; without it the string would end at the first one
    // and be empty.
    std::string binary("\x00\x01\xff\x00tail", 8);
    dir_.write("bin.dat", binary);
    std::string large(300000, 'q');
    dir_.write("large.txt", large);
    EXPECT_EQ(fu_->getStringFromFile("bin.dat"), binary);
    std::vector<uint8_t> bytes = fu_->getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(fu_->getStringFromFile("large.txt"), large);
    EXPECT_EQ(fu_->getStringFromFile("missing"), "");
    EXPECT_TRUE(fu_->getDataFromFile("missing").empty());
    dir_.write("empty.txt", "");
    EXPECT_TRUE(fu_->isFileExist("empty.txt"));
    EXPECT_EQ(fu_->getStringFromFile("empty.txt"), "");
}

// Counts the direct entries of a folder, subfolders included but not their contents. The iterator
// leaves out the dot entries.
size_t entriesIn(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

TEST_F(FileUtilsTest, WritesReplaceAtomicallyAndLeaveNoTemporaries) {
    std::string target = at("out/save.bin");
    ASSERT_TRUE(fu_->createDirectory(at("out")));
    ASSERT_TRUE(fu_->writeStringToFile("first", target));
    EXPECT_EQ(TempDir::read(target), "first");
    // A replacement made by renaming a new file would bring that file's own mode, so the unusual
    // 0640 shows whether the old mode is carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(fu_->writeDataToFile(std::vector<uint8_t>{'2', 0, 'x'}, target));
    EXPECT_EQ(TempDir::read(target), std::string("2\0x", 3));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(fu_->writeStringToFile("", target));
    EXPECT_EQ(TempDir::read(target), "");
    // After three writes only save.bin may be left.
    EXPECT_EQ(entriesIn(at("out")), 1u);
}

TEST_F(FileUtilsTest, FailedWritesReportFailureAndKeepTheOldFile) {
    EXPECT_FALSE(fu_->writeStringToFile("x", at("no/such/dir/file")));
    EXPECT_FALSE(fu_->writeStringToFile("x", ""));
    EXPECT_FALSE(fu_->writeStringToFile("x", at("a/")));
    // The target is a directory: rename fails, the temporary must not linger.
    EXPECT_FALSE(fu_->writeStringToFile("x", at("b/sub")));
    // The four are x.txt, y.txt, z.txt and the folder sub, just as SetUp made them; a leftover
    // temporary would be a fifth.
    EXPECT_EQ(entriesIn(at("b")), 4u);
    EXPECT_EQ(TempDir::read(at("b/sub/z.txt")), "b-sub-z");
}

TEST_F(FileUtilsTest, CreatesNestedDirectoriesAndRemovesFiles) {
    EXPECT_TRUE(fu_->createDirectory(at("p/q/r")));
    EXPECT_TRUE(fu_->isDirectoryExist(at("p/q/r")));
    EXPECT_TRUE(fu_->createDirectory(at("p/q/r/")));  // already there
    // z.txt is a regular file, so no folder can be made below it.
    EXPECT_FALSE(fu_->createDirectory(at("z.txt/inside")));
    EXPECT_TRUE(fu_->removeFile(at("z.txt")));
    EXPECT_FALSE(fu_->isFileExist(at("z.txt")));
    EXPECT_FALSE(fu_->removeFile(at("z.txt")));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from getenv may not survive it. Only the pointer to the name is kept, so the name
    // must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        old_ = old ? old : "";
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // hadOld_ tells a variable that was unset from one that was set but empty, so each goes back
    // to exactly what it was.
    ~ScopedEnv() { hadOld_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    bool hadOld_;
    std::string old_;
};

TEST_F(FileUtilsTest, WritablePathFollowsXdgAndIsCreatedOnDemand) {
    ScopedEnv home("HOME", (dir_.path() + "home").c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir_.path() + "xdg").c_str());
        // The reset comes after the variable is changed, so that the next getWritablePath works
        // the path out from the new environment.
        fu_->setWritablePath("");
        EXPECT_EQ(fu_->getWritablePath(), at("xdg/arcshot/"));
        EXPECT_TRUE(fu_->isDirectoryExist(at("xdg/arcshot")));
        struct stat st;
        ASSERT_EQ(::stat(at("xdg/arcshot").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        // A relative value is passed over, and the path falls back to .local/share below HOME,
        // just as when the variable is unset.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        fu_->setWritablePath("");
        EXPECT_EQ(fu_->getWritablePath(), at("home/.local/share/arcshot/"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        fu_->setWritablePath("");
        EXPECT_EQ(fu_->getWritablePath(), at("home/.local/share/arcshot/"));
        EXPECT_TRUE(fu_->isDirectoryExist(at("home/.local/share/arcshot")));
    }
    // A path set by hand is used without the application folder being appended; it gains a closing
    // slash and is created if absent.
    fu_->setWritablePath(at("custom/data"));
    EXPECT_EQ(fu_->getWritablePath(), at("custom/data/"));
    EXPECT_TRUE(fu_->isDirectoryExist(at("custom/data")));
}

}  // namespace
