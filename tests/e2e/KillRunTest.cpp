// Kill the real game: the bot plays while the game is killed (SIGKILL) at random moments and
// started again on the same data dir. Every restart must show the start screen; the record must
// be whole and one of those written at its moments of writing (a run in it is continuable); what
// a record has gained (passed levels, diamonds, endless records) is never lost. A short run in
// the suite; THORNVALE_KILL_RUNS=N for a long one. Prints what it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "GameRecord.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

int Rounds() {
    const char* v = std::getenv("THORNVALE_KILL_RUNS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 6;
}

class KillRunTest : public ::testing::Test {
  protected:
    std::map<std::string, std::string> Env() const {
        return {{"THORNVALE_TIME_SERVER", time.hostPort()},
                {"THORNVALE_DATA_DIR", data().string()},
                {"THORNVALE_LOGIN", "test"},
                {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    }
    std::filesystem::path data() const { return dir.path() / "data"; }
    // A start that must reach `path` (the start screen, the level screen), then quits.
    bool Reaches(const std::string& script, const std::string& name, std::string& why) {
        const auto s = dir.path() / (name + ".txt");
        tvtest::WriteFile(s, script);
        e2e::GameProcess g({"--headless", "--script", s.string()}, Env(), dir.path() / name);
        std::filesystem::create_directories(dir.path() / name);
        if (!g.Start() || !g.Wait(60)) {
            why = name + ": did not end";
            return false;
        }
        if (g.exitCode() != 0) {
            why = name + ": exit " + std::to_string(g.exitCode()) + "\n" + g.err().substr(0, 1500);
            return false;
        }
        return true;
    }

    tv::SntpResponder time;
    tvtest::TempDir dir;
};

TEST_F(KillRunTest, EveryRestartFindsAWholeRecordWrittenAtOneOfItsMoments) {
    std::filesystem::create_directories(data());
    std::mt19937 rng(20261230);
    // The first round may die before the first start has written anything.
    std::uniform_int_distribution<int> firstKillMs(1, 60), killAfterMs(30, 1500);
    std::optional<nlohmann::json> last;
    int withRun = 0, continued = 0, absent = 0;
    const int rounds = Rounds();
    for (int round = 1; round <= rounds; ++round) {
        const auto out = dir.path() / ("round" + std::to_string(round));
        std::filesystem::create_directories(out);
        e2e::GameProcess game({"--headless", "--seed", std::to_string(round), "--bot", "1000"},
                              Env(), out);
        ASSERT_TRUE(game.Start());
        const int ms = round == 1 ? firstKillMs(rng) : killAfterMs(rng);
        const bool ended = game.Wait(ms / 1000.0);
        game.Kill();
        ASSERT_FALSE(ended && game.exitCode() != 0)
            << "round " << round << " ended by itself: " << game.out() << game.err();

        std::string error;
        auto rec = e2e::ReadRecord(data(), error);
        ASSERT_TRUE(error.empty()) << "round " << round << ": " << error;
        auto backup = e2e::ReadRecord(data(), error, "save.bak.json");
        ASSERT_TRUE(error.empty()) << "round " << round << ": " << error;
        for (const auto& e : std::filesystem::directory_iterator(data()))
            EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos)
                << "round " << round << ": " << e.path();
        if (!rec) {
            // Killed before the first write of a first start: nothing at all.
            ASSERT_FALSE(last) << "round " << round << ": a written record went missing";
            ++absent;
            std::printf("round %d: killed after %d ms, before the first write: no record\n", round,
                        ms);
            continue;
        }
        const nlohmann::json& r = *rec;
        const int lvl = r["curLvlNum"], week = r["curWeekNum"], passed = r["passedLvlNum"];
        const int eat = r["eatOpen"], diamond = r["diamond"], stamina = r["curStrnNum"];
        std::printf(
            "round %d: killed after %d ms; record: level %d week %d eating %d passed %d "
            "diamonds %d stamina %d\n",
            round, ms, lvl, week, eat, passed, diamond, stamina);
        // Nothing gained is lost.
        if (last) {
            EXPECT_GE(passed, (*last)["passedLvlNum"].get<int>()) << "round " << round;
            EXPECT_GE(diamond, (*last)["diamond"].get<int>()) << "round " << round;
            for (auto& [k, v] : (*last)["endlessRec"].items())
                EXPECT_GE(r["endlessRec"].value(k, 0), v.get<int>()) << "round " << round;
        }
        EXPECT_GE(stamina, 0);
        // A run in the record was written when the eating began, when the level was passed, or
        // when a draw was pressed (its draw open, no offer pending).
        if (lvl != 0) {
            ++withRun;
            const bool atDraw = r["drawOpen"] == 1 && r["curAddCrd"].empty() && eat == 0;
            EXPECT_TRUE(eat == 1 || passed >= lvl || atDraw)
                << "round " << round << ": a run written outside its moments: " << r.dump();
            EXPECT_FALSE(r["curFdCrd"].empty()) << "round " << round;
        } else {
            EXPECT_EQ(eat, 0) << "round " << round;
        }
        last = rec;

        // The restart shows the start screen; a run in the record can be continued.
        std::string why;
        EXPECT_TRUE(Reaches("waitfor Canvas/UINormal/StartPanel/startBtn 60\n", "restart", why))
            << "round " << round << ": " << why;
        if (lvl != 0) {
            EXPECT_TRUE(
                Reaches("waitfor Canvas/UINormal/StartPanel/startBtn 60\n"
                        "click Canvas/UINormal/StartPanel/startBtn\n"
                        "waitfor Canvas/UINormal/LevelPanel 30\n",
                        "continue", why))
                << "round " << round << ": " << why;
            ++continued;
        }
        auto after = e2e::ReadRecord(data(), error);
        ASSERT_TRUE(after) << error;
        EXPECT_EQ((*after)["passedLvlNum"], r["passedLvlNum"]);
        EXPECT_EQ((*after)["diamond"], r["diamond"]);
        // A continued run keeps its deck (empty cards too) and its item row.
        if (lvl != 0 && (*after)["curLvlNum"] == lvl) {
            EXPECT_EQ((*after)["curFdCrd"], r["curFdCrd"]) << "round " << round;
            EXPECT_EQ((*after)["curItmCrd"], r["curItmCrd"]) << "round " << round;
        }
        last = after;
    }
    std::printf("%d rounds: %d with a run in the record (%d continued), %d before any record\n",
                rounds, withRun, continued, absent);
}

}  // namespace
