#include "foundation/RunNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "rules/ThreadState.h"

namespace {

struct Sink : INoticeSink {
    explicit Sink(bool drops) : drops_(drops) {}
    void Show(const std::string& t, float) override { got.push_back(t); }
    bool dropsAll() const override { return drops_; }
    std::vector<std::string> got;
    bool drops_;
};

// Callers may skip building a notice only when it would go nowhere: a sink that drops all.
TEST(RunNoticeTest, WantedUnlessTheSinkDropsEverything) {
    ResetThreadState();
    tv::LogCapture log;
    EXPECT_TRUE(RunNotice::Wanted());  // no sink: the notice is logged
    RunNotice::Show("无人接收");
    EXPECT_TRUE(log.containsAt(tv::LogLevel::Info, "无人接收"));

    Sink shows(false), drops(true);
    RunNotice::sink(&shows);
    EXPECT_TRUE(RunNotice::Wanted());
    RunNotice::Show("食物+3");
    EXPECT_EQ(shows.got, std::vector<std::string>{"食物+3"});

    RunNotice::sink(&drops);
    EXPECT_FALSE(RunNotice::Wanted());
    ResetThreadState();
}

}  // namespace
