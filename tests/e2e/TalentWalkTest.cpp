// The talent screen and the diamond dialog in a real window under Xvfb, walked by a script of
// clicks on object paths from the start screen of a player who has passed three levels: raising
// a talent twice, both tabs, the reset with its confirmation and refund, one more raise, then a
// diamond ad on the desktop ad service. The record written at quit shows what each step did.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "WindowWalk.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/TalentLogic.h"
#include "support/TestSupport.h"
#include "ui/TalentPanel.h"

namespace {

constexpr const char* kWalk = R"(# start screen -> talent screen
waitfor Canvas/UINormal/StartPanel/talentBtn 10
wait 0.5
click Canvas/UINormal/StartPanel/talentBtn
waitfor Canvas/UINormal/TalentPanel/resetBtn
wait 0.6
# two raises: 100 + 300
click CELL/lvlUpBtn
wait 0.3
click CELL/lvlUpBtn
wait 0.3
screenshot SHOTS/window-talent.png
click Canvas/UINormal/TalentPanel/tabs/itemTab
wait 0.3
click Canvas/UINormal/TalentPanel/tabs/foodTab
wait 0.3
# the reset, confirmed: 400 back
click Canvas/UINormal/TalentPanel/resetBtn
waitfor Canvas/DialogUI/TipDlg/okBtn
wait 0.4
screenshot SHOTS/window-talent-reset.png
click Canvas/DialogUI/TipDlg/okBtn
wait 0.5
# one more raise, back to the start screen
click CELL/lvlUpBtn
wait 0.3
click Canvas/UINormal/TalentPanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
# the diamond dialog from the counter, one ad watched to its end
wait 1
click Canvas/UINormal/StartPanel/DiamondSc/addDiamondBtn
waitfor Canvas/DialogUI/AddDiamondDlg/adBtn
wait 0.4
screenshot SHOTS/window-diamond.png
click Canvas/DialogUI/AddDiamondDlg/adBtn
waitfor AdOverlay/adFrame/closeBtn
wait 1.6
click AdOverlay/adFrame/closeBtn
wait 0.6
screenshot SHOTS/window-diamond-after.png
)";

// The first food card of the talent list for a player with three levels passed.
int FirstTalentCard() {
    ResetThreadState(1, 1001);
    tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
    CfgMgr::Ins();
    if (TheUtils::initFoods.empty()) TheUtils::Init();
    SaveData::Ins().Load();
    SaveData::Ins().passedLvlNum = 3;
    const int id = TalentLogic::BuildLists().foodLst.at(0)->idCfg();
    ResetThreadState(1, 1001);
    return id;
}

TEST(TalentWalkTest, TalentsAndTheDiamondAdInARealWindow) {
    if (const std::string why = e2e::WindowWalk::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const int card = FirstTalentCard();
    e2e::WindowWalk walk;
    std::string script = kWalk;
    const std::string cell =
        "Canvas/UINormal/TalentPanel/Scroll View/Viewport/Content/" + TalentCell::CellName(card);
    for (size_t p; (p = script.find("CELL")) != std::string::npos;) script.replace(p, 4, cell);
    std::filesystem::create_directories(walk.data());
    tvtest::WriteFile(walk.data() / "save.json", R"({"passedLvlNum": 3, "diamond": 500})");
    const int rc = walk.Run(script,
                            "THORNVALE_AD_MODE=fill THORNVALE_AD_LOAD_DELAY=0.2 "
                            "THORNVALE_AD_COUNTDOWN=1");
    ASSERT_TRUE(WIFEXITED(rc)) << walk.log();
    EXPECT_EQ(WEXITSTATUS(rc), 0) << walk.log();
    // Back on the start screen at the end, the dialog closed by its reward.
    const std::string panels = walk.panels();
    EXPECT_NE(panels.find("panel StartPanel\n"), std::string::npos) << panels;
    EXPECT_EQ(panels.find("AddDiamondDlg"), std::string::npos) << panels;

    // 500 - 100 - 300 + 400 (reset) - 100 + 100 (the ad); one talent at level 1; one ad taken.
    const auto saved = nlohmann::json::parse(tvtest::ReadFile(walk.data() / "save.json"));
    EXPECT_EQ(saved.value("diamond", -1), 500) << saved.dump();
    EXPECT_EQ(saved.value("addDiamondTime", -1), 1) << saved.dump();
    ASSERT_TRUE(saved.contains("foodTal")) << saved.dump();
    EXPECT_EQ(saved["foodTal"].dump(), "{\"" + std::to_string(card) + "\":1}") << saved.dump();
    EXPECT_TRUE(!saved.contains("itemTal") || saved["itemTal"].empty()) << saved.dump();
    for (const char* s : {"talent", "talent-reset", "diamond", "diamond-after"})
        EXPECT_TRUE(std::filesystem::exists(walk.shots() / ("window-" + std::string(s) + ".png")))
            << s;
}

}  // namespace
