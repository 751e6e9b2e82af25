/*
 * Checks how FileUtils turns XML property lists into ValueMap and ValueVector, and what it does
 * with input it can't use. Fragments are usually wrapped by plist() and handed to parse() in
 * memory, and two parameterised tables run one shared body each over many good or broken inputs.
 * The rule for bad documents is all or nothing: an empty result and a single warning line on
 * stderr, even if part of the text was readable. The last fixture goes through real files instead,
 * for which it borrows the root and search paths of the FileUtils singleton and gives them back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "TempDir.h"
#include "platform/FileUtils.h"

using ax::FileUtils;
using ax::Value;
using ax::ValueMap;
using ax::ValueVector;

namespace {

const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The body goes in unchecked, so the tests can also build documents with a missing, wrong or
// malformed top-level element.
std::string plist(const std::string& body) {
    return std::string(kHeader) + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Passes the length explicitly, so text with NUL bytes inside reaches the parser whole instead of
// ending at the first one.
ValueMap parse(const std::string& text) {
    return FileUtils::getInstance()->getValueMapFromData(text.data(), text.size());
}

// Parses and returns the map together with what was logged.
ValueMap parseCapturing(const std::string& text, std::string& log) {
    ::testing::internal::CaptureStderr();
    // A crash aside, nothing may leave between starting and ending the capture, or stderr would
    // stay redirected for later tests.
    ValueMap m = parse(text);
    log = ::testing::internal::GetCapturedStderr();
    return m;
}

// Nine top-level entries, a count two tests rely on. The base64 of "hello" is split over two
// indented lines, so decoding has to skip whitespace. The truncation cases cut this same text.
const std::string kEveryType = plist(R"(<dict>
    <key>name</key><string>arrow</string>
    <key>count</key><integer>-12</integer>
    <key>scale</key><real>0.75</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>blob</key><data>
        aGVs
        bG8=
    </data>
    <key>when</key><date>2020-01-02T03:04:05Z</date>
    <key>frames</key>
    <array>
        <string>a.png</string>
        <integer>3</integer>
        <dict><key>x</key><real>1.5</real></dict>
        <array/>
    </array>
    <key>meta</key>
    <dict>
        <key>format</key><integer>3</integer>
        <key>size</key><string>{512,256}</string>
    </dict>
</dict>)");

TEST(PlistTest, ReadsEveryElementType) {
    std::string log;
    ValueMap m = parseCapturing(kEveryType, log);
    EXPECT_EQ(log, "");
    // Checked before the lookups below, because operator[] on a map inserts a missing key and
    // would change the size.
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m["name"], Value("arrow"));
    EXPECT_EQ(m["count"], Value(-12));
    EXPECT_EQ(m["scale"], Value(0.75));
    EXPECT_EQ(m["on"], Value(true));
    EXPECT_EQ(m["off"], Value(false));
    EXPECT_EQ(m["blob"], Value::fromData({'h', 'e', 'l', 'l', 'o'}));
    // Dates are expected as their plain text, not converted to a time.
    EXPECT_EQ(m["when"], Value("2020-01-02T03:04:05Z"));

    const ValueVector& frames = m["frames"].asValueVector();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], Value("a.png"));
    EXPECT_EQ(frames[1], Value(3));
    EXPECT_EQ(frames[2], Value(ValueMap{{"x", Value(1.5)}}));
    EXPECT_EQ(frames[3], Value(ValueVector{}));

    const ValueMap& meta = m["meta"].asValueMap();
    EXPECT_EQ(meta.at("format").asInt(), 3);
    EXPECT_EQ(meta.at("size").asString(), "{512,256}");
}

// One row of the table: the element is put in as the value of a single key and must come out equal
// to expected.
struct Scalar {
    const char* name;
    const char* element;
    Value expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Scalar& c, std::ostream* os) {
    *os << c.name;
}

class PlistScalarTest : public ::testing::TestWithParam<Scalar> {};

TEST_P(PlistScalarTest, ParsesValue) {
    ValueMap m = parse(plist(std::string("<dict><key>k</key>") + GetParam().element + "</dict>"));
    // Stops here if the key is absent; operator[] below would otherwise create an empty Value and
    // compare that.
    ASSERT_EQ(m.count("k"), 1u);
    EXPECT_EQ(m["k"], GetParam().expected);
}

// Numbers may have whitespace around them, while strings must keep theirs. 4294967296 is 2^32, too
// big for a 32-bit int, so it is expected as a double. The names become part of the test names,
// which GoogleTest wants unique and made of letters, digits and underscores; hence emptyString2.
INSTANTIATE_TEST_SUITE_P(
    Table, PlistScalarTest,
    ::testing::Values(
        Scalar{"entities", "<string>&lt;a&amp;b&gt; &quot;q&quot;</string>", Value("<a&b> \"q\"")},
        Scalar{"cdata", "<string><![CDATA[<raw> & ]]></string>", Value("<raw> & ")},
        Scalar{"keepsSpaces", "<string>  two  words </string>", Value("  two  words ")},
        Scalar{"utf8", "<string>\xe4\xb8\xad\xe6\x96\x87</string>",
               Value("\xe4\xb8\xad\xe6\x96\x87")},
        Scalar{"emptyString", "<string/>", Value("")},
        Scalar{"emptyString2", "<string></string>", Value("")},
        Scalar{"paddedInteger", "<integer> 42\n</integer>", Value(42)},
        Scalar{"plusInteger", "<integer>+5</integer>", Value(5)},
        Scalar{"bigInteger", "<integer>4294967296</integer>", Value(4294967296.0)},
        Scalar{"exponentReal", "<real>1e3</real>", Value(1000.0)},
        Scalar{"negativeReal", "<real>-0.5</real>", Value(-0.5)},
        Scalar{"integralReal", "<real>2</real>", Value(2.0)},
        Scalar{"emptyData", "<data></data>", Value::fromData({})},
        Scalar{"emptyDict", "<dict/>", Value(ValueMap{})},
        Scalar{"emptyArray", "<array></array>", Value(ValueVector{})}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the XML header nor the plist element is present here, only the dictionary itself.
TEST(PlistTest, BareDictionaryWithoutWrapperIsAccepted) {
    ValueMap m = parse("<dict><key>a</key><integer>1</integer></dict>");
    EXPECT_EQ(m["a"], Value(1));
}

TEST(PlistTest, LaterDuplicateKeyWins) {
    ValueMap m = parse(
        plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"));
    EXPECT_EQ(m["a"], Value(2));
}

// The second comment sits between a key and its value, where a parser that simply takes the next
// node would trip.
TEST(PlistTest, CommentsBetweenEntriesAreIgnored) {
    ValueMap m = parse(plist("<dict><!-- c --><key>a</key><!-- c --><true/></dict>"));
    EXPECT_EQ(m["a"], Value(true));
}

// Holds the text as std::string, not a C string, because some rows contain NUL bytes that must
// count.
struct Broken {
    const char* name;
    std::string text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Broken& c, std::ostream* os) {
    *os << c.name;
}

class PlistBrokenTest : public ::testing::TestWithParam<Broken> {};

TEST_P(PlistBrokenTest, GivesEmptyMapAndOneWarning) {
    std::string log;
    ValueMap m = parseCapturing(GetParam().text, log);
    EXPECT_TRUE(m.empty());
    // One newline means one warning line. An error that was reported again by each enclosing
    // element would push the count above 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("property list"), std::string::npos) << log;
}

// Builds properly closed nested arrays: deep(2) puts <array><array></array></array> under the key.
std::string deep(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) {
        s += "<array>";
    }
    for (int i = 0; i < levels; ++i) {
        s += "</array>";
    }
    return plist("<dict><key>k</key>" + s + "</dict>");
}

// Binary rows give their length, as a C string would end at the first NUL. For unclosedPlist the
// 10 characters cut off are a newline, the 8 of </plist> and the final newline, so the text ends
// right after <dict>. The 5000 levels of tooDeep are well formed and must be refused for their
// depth alone. In nestedErrorDeepInside a fault in an inner dictionary must empty the whole
// result, not just its own branch.
INSTANTIATE_TEST_SUITE_P(
    Table, PlistBrokenTest,
    ::testing::Values(
        Broken{"empty", ""}, Broken{"notXml", "this is not xml"},
        Broken{"binaryPlist", std::string("bplist00\xd1\x01\x02\x00\x00", 13)},
        Broken{"nulBytes", std::string("\0\0\0\0", 4)},
        Broken{"truncated", kEveryType.substr(0, kEveryType.size() / 2)},
        Broken{"unclosedPlist", plist("<dict>").substr(0, plist("<dict>").size() - 10)},
        Broken{"emptyPlist", plist("")},
        Broken{"topLevelArray", plist("<array><integer>1</integer></array>")},
        Broken{"topLevelString", plist("<string>x</string>")},
        Broken{"keyWithoutValue", plist("<dict><key>a</key></dict>")},
        Broken{"twoKeys", plist("<dict><key>a</key><key>b</key><true/></dict>")},
        Broken{"valueWithoutKey", plist("<dict><integer>1</integer></dict>")},
        Broken{"unknownElement", plist("<dict><key>a</key><uid>1</uid></dict>")},
        Broken{"notAnInteger", plist("<dict><key>a</key><integer>abc</integer></dict>")},
        Broken{"emptyInteger", plist("<dict><key>a</key><integer/></dict>")},
        Broken{"integerWithJunk", plist("<dict><key>a</key><integer>12px</integer></dict>")},
        Broken{"notAReal", plist("<dict><key>a</key><real>1.2.3</real></dict>")},
        Broken{"badBase64", plist("<dict><key>a</key><data>!!!!</data></dict>")},
        Broken{"elementInString", plist("<dict><key>a</key><string>x<b/>y</string></dict>")},
        Broken{"elementInKey", plist("<dict><key><string>a</string></key><true/></dict>")},
        Broken{"nestedErrorDeepInside",
               plist("<dict><key>a</key><array><dict><key>b</key></dict></array></dict>")},
        Broken{"tooDeep", deep(5000)},
        Broken{"mismatchedTags", plist("<dict><key>a</string></dict>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlistTest, EveryTruncationFailsCleanly) {
    // Cutting a valid file anywhere before its closing tag must fail, never crash or half-parse.
    size_t end = kEveryType.rfind("</plist>");
    ::testing::internal::CaptureStderr();
    // The longest prefix already holds the complete outer dictionary and lacks only </plist>, and
    // even that must give an empty map. The capture around the loop keeps the warnings of these
    // many failures out of the test output.
    for (size_t n = 0; n < end; ++n) {
        ASSERT_TRUE(parse(kEveryType.substr(0, n)).empty()) << "prefix " << n;
    }
    ::testing::internal::GetCapturedStderr();
    // Shows that the uncut text does parse, so the failures above come from the cutting.
    EXPECT_EQ(parse(kEveryType).size(), 9u);
}

// FileUtils is a shared singleton, so whatever this fixture changes has to be put back for the
// tests that run later.
class PlistFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are saved before either is changed; with the search paths cleared, lookups
        // start from the temporary directory.
        savedRoot_ = fu_->getDefaultResourceRootPath();
        savedPaths_ = fu_->getSearchPaths();
        fu_->setDefaultResourceRootPath(dir_.path());
        fu_->setSearchPaths({});
    }
    void TearDown() override {
        fu_->setDefaultResourceRootPath(savedRoot_);
        fu_->setSearchPaths(savedPaths_);
    }
    FileUtils* fu_ = FileUtils::getInstance();
    TempDir dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(PlistFileTest, ReadsMapAndVectorFiles) {
    dir_.write("res/strings.plist", plist("<dict><key>hello</key><string>ni hao</string></dict>"));
    dir_.write("res/list.plist", plist("<array><integer>1</integer><string>b</string></array>"));
    // The files lie in res/ but are asked for by bare name, so they are found only if this
    // relative path is resolved under the root set in SetUp.
    fu_->addSearchPath("res");
    EXPECT_EQ(fu_->getValueMapFromFile("strings.plist")["hello"], Value("ni hao"));
    ValueVector v = fu_->getValueVectorFromFile("list.plist");
    EXPECT_EQ(v, (ValueVector{Value(1), Value("b")}));
}

// Covers both getters twice: once with no file, once with a valid file whose top-level element is
// of the other kind.
TEST_F(PlistFileTest, MissingOrWrongKindOfFileGivesEmptyAndOneWarning) {
    dir_.write("list.plist", plist("<array><integer>1</integer></array>"));
    // This dictionary is valid but empty, so an empty result alone would prove little; the warning
    // shows that the kind was checked.
    dir_.write("map.plist", plist("<dict/>"));
    struct Case {
        bool wantMap;
        const char* file;
    } cases[] = {{true, "missing.plist"},
                 {false, "missing.plist"},
                 {true, "list.plist"},
                 {false, "map.plist"}};
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        bool empty = c.wantMap ? fu_->getValueMapFromFile(c.file).empty()
                               : fu_->getValueVectorFromFile(c.file).empty();
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(empty) << c.file;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.file << ": " << log;
        // The warning has to contain the name the caller asked for.
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
    }
}

}  // namespace
