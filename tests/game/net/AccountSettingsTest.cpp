/*
 * Checks how the account client is configured and how its request forms are written. Server
 * settings are tested first as plain address clean-up, then through a file with command line
 * values laid over it. The form tests compare exact text, since field order, encoding and date
 * layout are what the server receives.
 */
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "game/net/AccountForms.h"

namespace {

// An empty result means the address is refused. An accepted one keeps its case, port and path but
// loses its trailing slashes, both of them in the row ending in two. A space, a query or a
// fragment refuses the whole address instead of being cut off.
TEST(AccountServerSettingsTest, OnlyHttpsAddressesWithAHostAreUsed) {
    struct Case {
        const char* given;
        const char* used;
    } cases[] = {
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
        {"https://accounts.example.org/", "https://accounts.example.org"},
        {"HTTPS://Host:1/api//", "HTTPS://Host:1/api"},
        {"http://127.0.0.1:8443", ""},  // the login form carries the password
        {"ftp://host", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://host/a b", ""},
        {"https://host/?q=1", ""},
        {"https://host#x", ""},
        {"127.0.0.1:8443", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountServerSettings::normaliseBaseAddress(c.given), c.used) << c.given;
    }
}

class AccountSettingsFileTest : public NetTest {};

TEST_F(AccountSettingsFileTest, TheFileIsReadFromTheWritableDirectoryAndFlagsWinOverIt) {
    AccountServerSettings s;
    EXPECT_EQ(s.getBaseAddress(), "");
    EXPECT_EQ(s.getCaFile(), "");
    EXPECT_EQ(s.getConnectTimeout(), 10);
    EXPECT_EQ(s.getReadTimeout(), 10);

    // The spaces around key and value and the trailing slash must go. The unknown key and the line
    // without an equals sign are skipped and don't stop the ca line below them from being read.
    dir_.write("data/server.conf",
               "# account service\n"
               "  server =  https://file.example:9000/  \n"
               "unknown = ignored\n"
               "no equals sign here\n"
               "ca = certs/ca.pem\n");
    s = AccountServerSettings();
    EXPECT_EQ(s.getBaseAddress(), "https://file.example:9000");
    // Relative to the file, not to wherever the game was started.
    EXPECT_EQ(s.getCaFile(), dir_.path() + "data/certs/ca.pem");

    s.setCommandLine("https://flag.example", "/etc/flag-ca.pem");
    EXPECT_EQ(s.getBaseAddress(), "https://flag.example");
    EXPECT_EQ(s.getCaFile(), "/etc/flag-ca.pem");

    // A flag left out falls back to the file, one setting at a time.
    s.setCommandLine("", "/etc/flag-ca.pem");
    EXPECT_EQ(s.getBaseAddress(), "https://file.example:9000");

    // An address the clean-up refuses counts as none, even when it comes from the file.
    dir_.write("data/server.conf", "server = http://plain.example\n");
    s = AccountServerSettings();
    EXPECT_EQ(s.getBaseAddress(), "");
}

TEST(AccountFormsTest, DateHasNoLeadingZerosAndAFourDigitYear) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is written as 3.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 2;
    EXPECT_EQ(AccountForms::date(t), "2024-3-7-9-5-2");
    t.tm_year = 1999 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    EXPECT_EQ(AccountForms::date(t), "1999-12-31-23-59-58");
}

TEST(AccountFormsTest, FieldsInOrderWithValuesEncoded) {
    std::string login = AccountForms::login("a&b=c", "p w%");
    // rfind with position 0 is a prefix test. The date that follows varies, so just its five
    // separators are counted.
    EXPECT_EQ(login.rfind("id=a%26b%3Dc&mima=p+w%25&date=", 0), 0u) << login;
    std::string date = login.substr(login.find("date=") + 5);
    EXPECT_EQ(std::count(date.begin(), date.end(), '-'), 5) << date;

    std::string reg = AccountForms::registration("id", "pw", "紫");
    EXPECT_EQ(reg.rfind("id=id&mima=pw&nickname=%E7%B4%AB&date=", 0), 0u) << reg;
}

}  // namespace
