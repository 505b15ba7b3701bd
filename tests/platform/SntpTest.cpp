// SNTP request, checked reply parser, era rule and loopback queries.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Sntp.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

using namespace tv;

namespace {

constexpr uint64_t kNonce = 0x0123456789ABCDEFULL;

// Builds a bare 48-byte header that passes the parser's checks, so a test can spoil one field and
// know which check answered. Multi-byte fields are big-endian: the echoed nonce at bytes 24 to 31,
// the transmit seconds at 40 to 43 and the fraction at 44 to 47.
std::vector<uint8_t> GoodReply(uint32_t s = 3'913'056'000u, uint32_t f = 0) {
    std::vector<uint8_t> p(48, 0);
    // Leap indicator in the top two bits, version in the next three, mode in the low three: 0, 4
    // and 4 (server) give 0x24.
    p[0] = (0 << 6) | (4 << 3) | 4;
    p[1] = 2;
    // Highest byte first: i = 0 shifts by 56 and stores 0x01 at p[24], i = 7 shifts by 0 and
    // stores 0xEF at p[31].
    for (int i = 0; i < 8; ++i) p[24 + i] = uint8_t(kNonce >> (56 - 8 * i));
    for (int i = 0; i < 4; ++i) p[40 + i] = uint8_t(s >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) p[44 + i] = uint8_t(f >> (24 - 8 * i));
    return p;
}

}  // namespace

TEST(SntpTest, RequestIsClientModeWithNonceInTransmit) {
    const SntpPacket p = MakeSntpRequest(kNonce);
    // 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3 (client).
    EXPECT_EQ(p[0], 0x1B);
    for (int i = 1; i < 40; ++i) EXPECT_EQ(p[i], 0) << i;
    EXPECT_EQ(p[40], 0x01);
    EXPECT_EQ(p[47], 0xEF);
    EXPECT_NE(RandomNonce(), RandomNonce());
}

TEST(SntpTest, ParserAcceptsGoodReplyAndReadsTransmit) {
    auto p = GoodReply(3'913'056'000u, 0x8000'0000u);
    const SntpReply r = ParseSntpReply(p.data(), p.size(), kNonce);
    ASSERT_TRUE(r.ok()) << SntpCheckText(r.check);
    EXPECT_EQ(r.seconds, 3'913'056'000u);
    EXPECT_EQ(r.fraction, 0x8000'0000u);
    EXPECT_EQ(r.stratum, 2);
    p[0] = (1 << 6) | (3 << 3) | 4;  // version 3, leap 1 is fine
    EXPECT_TRUE(ParseSntpReply(p.data(), p.size(), kNonce).ok());
}

TEST(SntpTest, ParserRejectsEveryOddReply) {
    struct Case {
        const char* name;
        void (*mutate)(std::vector<uint8_t>&);
        SntpCheck expected;
    };
    // Each row spoils a reply that is otherwise good, so the result must name that one fault. Rows
    // that rewrite p[0] keep the other header fields valid: the version rows keep mode 4 and the
    // mode rows keep version 4.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& p) { p.clear(); }, SntpCheck::Short},
        {"one byte", [](std::vector<uint8_t>& p) { p.resize(1); }, SntpCheck::Short},
        {"47 bytes", [](std::vector<uint8_t>& p) { p.resize(47); }, SntpCheck::Short},
        {"client mode", [](std::vector<uint8_t>& p) { p[0] = (4 << 3) | 3; }, SntpCheck::BadMode},
        {"broadcast", [](std::vector<uint8_t>& p) { p[0] = (4 << 3) | 5; }, SntpCheck::BadMode},
        {"version 2", [](std::vector<uint8_t>& p) { p[0] = (2 << 3) | 4; }, SntpCheck::BadVersion},
        {"version 5", [](std::vector<uint8_t>& p) { p[0] = (5 << 3) | 4; }, SntpCheck::BadVersion},
        {"kiss", [](std::vector<uint8_t>& p) { p[1] = 0; }, SntpCheck::KissOfDeath},
        {"stratum 16", [](std::vector<uint8_t>& p) { p[1] = 16; }, SntpCheck::BadStratum},
        {"leap 3", [](std::vector<uint8_t>& p) { p[0] |= 0xC0; }, SntpCheck::Unsynced},
        {"originate", [](std::vector<uint8_t>& p) { p[31] ^= 1; }, SntpCheck::BadOriginate},
        {"zero transmit", [](std::vector<uint8_t>& p) { std::fill(p.begin() + 40, p.end(), 0); },
         SntpCheck::ZeroTransmit},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, as the mutations change the vector in place and must not add
        // up.
        auto p = GoodReply();
        c.mutate(p);
        const SntpReply r = ParseSntpReply(p.data(), p.size(), kNonce);
        EXPECT_EQ(r.check, c.expected) << c.name << ": " << SntpCheckText(r.check);
    }
    // A null pointer is refused even though the length given with it would be enough.
    EXPECT_EQ(ParseSntpReply(nullptr, 48, kNonce).check, SntpCheck::Short);
}

TEST(SntpTest, KissCodeIsReported) {
    auto p = GoodReply();
    p[1] = 0;
    // With stratum 0, bytes 12 to 15 (the reference identifier) hold four ASCII characters, which
    // the parser hands back as the kiss code.
    std::memcpy(&p[12], "RATE", 4);
    EXPECT_EQ(ParseSntpReply(p.data(), p.size(), kNonce).kissCode, "RATE");
}

TEST(SntpTest, LongReplyIsReadFromItsHeader) {
    auto p = GoodReply();
    p.resize(1000, 0xAB);  // extension fields / MAC after the header
    EXPECT_TRUE(ParseSntpReply(p.data(), p.size(), kNonce).ok());
    // Length alone does not make a reply good: 0xFF in the first byte reads as leap 3, version 7
    // and mode 7.
    std::vector<uint8_t> junk(1000, 0xFF);
    EXPECT_FALSE(ParseSntpReply(junk.data(), junk.size(), kNonce).ok());
}

TEST(SntpTest, EraRuleAcrossThe2036Wrap) {
    // 2036-02-07 06:28:15 UTC is the last second of era 0; the next one reads 0 in era 1.
    EXPECT_EQ(NtpSecondsSince1900(0xFFFF'FFFFu), 0xFFFF'FFFFull);
    // The top bit picks the era. Values with it clear belong to era 1 and gain 2^32, so 0 becomes
    // 0x1'0000'0000; values from 0x8000'0000 up stay as they are in era 0.
    EXPECT_EQ(NtpSecondsSince1900(0u), 0x1'0000'0000ull);
    EXPECT_EQ(NtpSecondsSince1900(0x7FFF'FFFFu), 0x1'7FFF'FFFFull);
    EXPECT_EQ(NtpSecondsSince1900(0x8000'0000u), 0x8000'0000ull);
    EXPECT_EQ(NtpMillisSince1900(3'913'056'000u, 0), 3'913'056'000'000ull);
    // The fraction counts in units of 1/2^32 second, so 0x8000'0000 is half a second, 500 ms.
    EXPECT_EQ(NtpMillisSince1900(3'913'056'000u, 0x8000'0000u), 3'913'056'000'500ull);
    // The largest fraction gives 999 ms: the conversion rounds down, so it cannot carry into the
    // next second.
    EXPECT_EQ(NtpMillisSince1900(0u, 0xFFFF'FFFFu), 0x1'0000'0000ull * 1000 + 999);
}

TEST(SntpTest, HostPortSetting) {
    EXPECT_EQ(ParseHostPort("pool.ntp.org").host, "pool.ntp.org");
    EXPECT_EQ(ParseHostPort("pool.ntp.org").port, 123);
    const HostPort hp = ParseHostPort("127.0.0.1:4123");
    EXPECT_EQ(hp.host, "127.0.0.1");
    EXPECT_EQ(hp.port, 4123);
    // The host must not be empty, and a colon must be followed by a plain decimal number from 1 to
    // 65535; trailing letters and a sign are refused.
    for (const char* bad : {"", ":123", "host:", "host:0", "host:65536", "host:12a", "host:-1"}) {
        EXPECT_THROW(ParseHostPort(bad), SntpError) << bad;
    }
}

// ---- over loopback ----

class SntpLoopbackTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so the port, the behaviour and the request count
    // start afresh every time.
    SntpResponder responder;
    SntpReply Query(int timeoutMs = 300) {
        return QuerySntp("127.0.0.1", responder.port(), timeoutMs);
    }
    // Turns the SntpError into its text. When the query succeeds the fixed text comes back
    // instead, so a search for the expected message fails and prints it.
    std::string Failure(int timeoutMs = 300) {
        try {
            Query(timeoutMs);
        } catch (const SntpError& e) {
            return e.what();
        }
        return "no failure";
    }
};

TEST_F(SntpLoopbackTest, NormalAnswerIsTheHostClock) {
    const SntpReply r = Query();
    uint32_t s = 0, f = 0;
    NtpNow(s, f);
    // The host clock is read after the reply, so the difference is the small time that passed.
    // Being unsigned 32-bit it also holds across the era wrap, while a reply ahead of the clock
    // would wrap to a huge value and fail.
    EXPECT_LE(s - r.seconds, 2u);
    EXPECT_EQ(r.stratum, 2);
    EXPECT_EQ(responder.requests(), 1);
}

TEST_F(SntpLoopbackTest, SetTimestampComesBack) {
    responder.behaviour(
        {.answer = SntpAnswer::Timestamp, .seconds = 3'913'056'000u, .fraction = 0x8000'0000u});
    const SntpReply r = Query();
    EXPECT_EQ(r.seconds, 3'913'056'000u);
    EXPECT_EQ(r.fraction, 0x8000'0000u);
}

TEST_F(SntpLoopbackTest, LongReplyIsAccepted) {
    responder.behaviour({.answer = SntpAnswer::Normal, .length = 1000});
    EXPECT_TRUE(Query().ok());
}

TEST_F(SntpLoopbackTest, OddAnswersFail) {
    struct Case {
        SntpBehaviour b;
        const char* expect;
    };
    // Timestamp with no seconds or fraction set sends a zero transmit time. Late waits 400 ms,
    // well past the 150 ms the loop allows, so it ends in the same message as Silent.
    const Case cases[] = {
        {{.answer = SntpAnswer::Short, .length = 0}, "shorter than 48"},
        {{.answer = SntpAnswer::Short, .length = 1}, "shorter than 48"},
        {{.answer = SntpAnswer::Short, .length = 40}, "shorter than 48"},
        {{.answer = SntpAnswer::WrongMode}, "server mode"},
        {{.answer = SntpAnswer::KissOfDeath}, "kiss-o'-death (stratum 0) RATE"},
        {{.answer = SntpAnswer::WrongOriginate}, "originate"},
        {{.answer = SntpAnswer::Unsynced}, "leap indicator 3"},
        {{.answer = SntpAnswer::Timestamp}, "transmit timestamp is zero"},
        {{.answer = SntpAnswer::Normal, .version = 2}, "version"},
        {{.answer = SntpAnswer::Normal, .stratum = 16}, "stratum above 15"},
        {{.answer = SntpAnswer::Late, .delayMs = 400}, "no answer within 150 ms"},
        {{.answer = SntpAnswer::Silent}, "no answer within 150 ms"},
        {{.answer = SntpAnswer::WrongSource}, "no answer within 150 ms"},
    };
    for (const Case& c : cases) {
        responder.behaviour(c.b);
        const std::string why = Failure(150);
        EXPECT_NE(why.find(c.expect), std::string::npos) << why;
    }
}

TEST_F(SntpLoopbackTest, RepliesThatFailTheChecksAreDroppedUntilAValidOne) {
    responder.behaviour({.answer = SntpAnswer::Timestamp,
                         .seconds = 3'913'056'000u,
                         .junkFirst = 4,
                         .junkGapMs = 20});
    // Four bad replies 20 ms apart take about 80 ms, far inside the 3000 ms allowed, so the query
    // must go on listening until the valid one. The count of 1 shows that it does so without
    // sending its request again.
    const SntpReply r = Query(3000);
    EXPECT_EQ(r.seconds, 3'913'056'000u);
    EXPECT_EQ(responder.requests(), 1);
}

TEST_F(SntpLoopbackTest, DroppedRepliesDoNotExtendTheWait) {
    // Each reply comes well within the timeout of the one before; the valid one after it.
    responder.behaviour({.answer = SntpAnswer::Normal, .junkFirst = 12, .junkGapMs = 100});
    // Twelve bad replies at 100 ms put the valid one at about 1200 ms. A wait restarted by each
    // reply would last until then; a single deadline of 500 ms ends first, and the error names the
    // last reply dropped.
    const std::string why = Failure(500);
    EXPECT_NE(why.find("no valid answer within 500 ms; the last one dropped: bad reply"),
              std::string::npos)
        << why;
    EXPECT_EQ(responder.requests(), 1);
}

TEST(SntpQueryTest, UnresolvableHostFailsAtOnce) {
    const auto t0 = std::chrono::steady_clock::now();
    // The .invalid top-level domain is reserved and does not resolve. The 4 second bound lies
    // below the 5000 ms timeout, so a query that merely sat out its timeout would fail here.
    EXPECT_THROW(QuerySntp("no-such-host.invalid", 123, 5000), SntpError);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
}

TEST(SntpQueryTest, ATimeoutThatIsNotPositiveIsRefused) {
    SntpResponder responder;
    for (int timeoutMs : {0, -1}) {
        EXPECT_THROW(QuerySntp("127.0.0.1", responder.port(), timeoutMs), SntpError) << timeoutMs;
    }
    // The bad timeout is refused before a request goes out, as the responder has counted none.
    EXPECT_EQ(responder.requests(), 0);
}

TEST(SntpQueryTest, ClosedPortFails) {
    uint16_t port;
    {
        SntpResponder r;
        // The number is kept while the responder is destroyed at the end of the block, so the
        // query goes to a port that has just been given up.
        port = r.port();
    }
    EXPECT_THROW(QuerySntp("127.0.0.1", port, 300), SntpError);
}
