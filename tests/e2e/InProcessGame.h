// The whole game in this process, as it starts: the UI scene on a temp assets root, a record
// store in memory, the test account signed in at once, a time server of its own, and the screens
// of a run plugged in as the game does. StartupScene::Load() starts the chain.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/startup/StartupFixture.h"
#include "ui/AddCardPanel.h"
#include "ui/CampPanel.h"
#include "ui/LevelDialogs.h"

namespace e2e {

class InProcessGameTest : public startuptest::StartupTest {
  public:
    // The thread state's seeds are kSeed and kSeed + 1000.
    static constexpr uint64_t kSeed = 11;

  protected:
    InProcessGameTest() : StartupTest(kSeed, kSeed + 1000) {}
    void SetUp() override {
        StartupTest::SetUp();
        // The screens of a run, plugged in as the game does.
        InstallCampHooks();
        RegisterLevelDialogs();
        RegisterAddCardPanel();
    }

    // Frames of 1/60 s until `pred` holds, at most `seconds` of them; whether it holds.
    bool RunUntil(const std::function<bool()>& pred, double seconds) {
        for (int i = 0; i < seconds * 60 && !pred(); ++i) scene().Tick(1.0 / 60);
        return pred();
    }
};

}  // namespace e2e
