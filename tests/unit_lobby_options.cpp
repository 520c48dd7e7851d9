// numcard-headless's network options: --net host ADDRESS | --net guest, --port P.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "headless/options.h"

namespace {

// Tests the headless runner's network options by passing argument lists to parseHeadlessOptions,
// which either returns the options or returns an empty optional and fills the error string. The
// helper puts a program name in front and builds a char* argv that points into its own copy of the
// strings; that copy is not changed again and lives until the call returns. One table tests the
// strict dotted IPv4 parser on its own. Another test reads the host and guest roles and the port,
// and a last table requires each refusal's message to contain the offending text.
std::optional<HeadlessOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "numcard-headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseHeadlessOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HeadlessNetOptions, TheHostAddressIsDottedIPv4Strictly) {
    struct Case {
        const char* text;
        std::optional<kit::NetAddress> address;
    };
    // Only four decimal parts, each 0..255, with no sign, space, leading zero, hex prefix or
    // trailing text are accepted, so a name such as localhost is refused rather than looked up.
    const Case cases[] = {
        {"127.0.0.1", kit::NetAddress{127, 0, 0, 1}},
        {"127.168.0.5", kit::NetAddress{127, 168, 0, 5}},
        {"0.0.0.0", kit::NetAddress{0, 0, 0, 0}},
        {"255.255.255.255", kit::NetAddress{255, 255, 255, 255}},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.4.", std::nullopt},
        {".1.2.3", std::nullopt},
        {"1..2.3", std::nullopt},
        {"256.1.1.1", std::nullopt},
        {"1.2.3.1000", std::nullopt},
        {"01.2.3.4", std::nullopt},  // octal elsewhere: refused, not guessed
        {"+1.2.3.4", std::nullopt},
        {"1.2.3.-4", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"1.2.3.4x", std::nullopt},
        {"localhost", std::nullopt},
        {"0x7f.0.0.1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDottedAddress(c.text), c.address) << "'" << c.text << "'";
    }
}

TEST(HeadlessNetOptions, RolesAndPortFromTheCommandLine) {
    std::string error;
    auto host = parse({"--bot", "player", "--net", "host", "127.0.0.1", "--port", "4567"}, error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(host->netMode, "host");
    // The four parts land in NetAddress in the order they are written.
    EXPECT_EQ(host->hostAddress, (kit::NetAddress{127, 0, 0, 1}));
    EXPECT_EQ(host->port, 4567);

    auto guest = parse({"--net", "guest"}, error);
    ASSERT_TRUE(guest) << error;
    EXPECT_EQ(guest->netMode, "guest");
    EXPECT_EQ(guest->port, 3000) << "the game's own port unless told";
}

TEST(HeadlessNetOptions, BadNetUsageIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each reason is looked for as a substring of the error: the bad address or port text itself,
    // or the option name when a value is missing or outside the range, such as 0 or 65536.
    const Case cases[] = {
        {{"--net", "host", "127.0.0.256"}, "127.0.0.256"},
        {{"--net", "host"}, "address"},
        {{"--net", "peer"}, "peer"},
        {{"--net"}, "--net"},
        {{"--port", "0"}, "--port"},
        {{"--port", "65536"}, "--port"},
        {{"--port", "30x"}, "30x"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.reason;
        // The find check fails both when the text is missing and when the refusal left the error
        // empty.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
