// The dev flags and the script language of the game binary.
#include <gtest/gtest.h>

#include "platform/engine/sdl/app/App.h"

namespace tv {
namespace {

// Feeds command lines and script texts to the parsers and checks either the values or the error
// text. Parse puts a program name in front, where argv has it, so the tests list only flags. On
// refusal both parsers return an empty result and fill the caller's error string. No App or window
// is needed, and the video driver lists are written by hand, so the results do not depend on the
// machine.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& err) {
    args.insert(args.begin(), "thornvale");
    return ParseAppArgs(static_cast<int>(args.size()), args.data(), err);
}

TEST(AppOptionsTest, Flags) {
    std::string err;
    auto o = Parse({"--headless", "--frames", "60", "--screenshot", "g.png", "--script", "s.txt",
                    "--seed", "42"},
                   err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->screenshot, "g.png");
    EXPECT_EQ(o->script, "s.txt");
    ASSERT_TRUE(o->seed);
    EXPECT_EQ(*o->seed, 42u);
    // No flags at all is valid and gives the defaults. A frame count of -1 can only come from
    // here, as typing it is refused in the next test.
    auto d = Parse({}, err);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headless);
    EXPECT_EQ(d->frames, -1);
    EXPECT_EQ(d->windowWidth, 540);
    EXPECT_EQ(d->windowHeight, 960);
}

TEST(AppOptionsTest, BadFlagsAreRefused) {
    // Values that are missing, not a number, negative or fractional, and a flag that does not
    // exist.
    const std::vector<std::vector<const char*>> bad = {{"--frames"},       {"--frames", "x"},
                                                       {"--frames", "-1"}, {"--seed", "1.5"},
                                                       {"--bogus"},        {"--screenshot"}};
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Parse(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(AppScriptTest, ParsesCommands) {
    std::string err;
    auto s = ParseScript(
        "# a comment\n\nclick Canvas/Gallery/okBtn\nwait 0.5\r\n"
        "  screenshot out.png  \nframes 3\npause\nresume\nquit\n",
        err);
    ASSERT_TRUE(s) << err;
    ASSERT_EQ(s->size(), 7u);
    EXPECT_EQ((*s)[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ((*s)[0].arg, "Canvas/Gallery/okBtn");
    // The comment and the blank line give no command but still count as lines.
    EXPECT_EQ((*s)[0].line, 3);
    EXPECT_EQ((*s)[1].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ((*s)[1].seconds, 0.5);
    EXPECT_EQ((*s)[2].kind, ScriptCommand::Kind::Screenshot);
    // The blanks around the command are gone, as is the carriage return after the wait above.
    EXPECT_EQ((*s)[2].arg, "out.png");
    EXPECT_EQ((*s)[3].frames, 3);
    EXPECT_EQ((*s)[4].kind, ScriptCommand::Kind::Pause);
    EXPECT_EQ((*s)[5].kind, ScriptCommand::Kind::Resume);
    EXPECT_EQ((*s)[6].kind, ScriptCommand::Kind::Quit);
}

TEST(AppScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {{"wait\n", "line 1: wait needs seconds"},
                          {"click Canvas\nwait -1\n", "line 2: wait needs seconds"},
                          {"jump 3\n", "line 1: unknown command 'jump'"},
                          {"click\n", "line 1: click needs an object path"},
                          {"screenshot\n", "line 1: screenshot needs a file name"},
                          {"pause 2\n", "line 1: pause takes no argument"}};
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseScript(c.text, err)) << c.text;
        // Searching backwards from position 0 can only match at the start, so the message may go
        // on after the expected text.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    }
}

TEST(AppOptionsTest, OnlyDriversThatShowAWindow) {
    const std::vector<std::string> sdl = {"x11",       "wayland", "KMSDRM",
                                          "offscreen", "dummy",   "evdev"};
    // Names keep their order, and those that show no window are dropped.
    EXPECT_EQ(DisplayVideoDrivers(sdl, true), "x11,wayland,KMSDRM");
    // With false, wayland goes as well.
    EXPECT_EQ(DisplayVideoDrivers(sdl, false), "x11,KMSDRM");
    EXPECT_EQ(DisplayVideoDrivers({"offscreen", "dummy"}, true), "");
}

}  // namespace
}  // namespace tv
