// The unlock dialog on the pass path: a first pass opens it over the level list with that level's
// cards, which join the offer pool once, with one stamina point; passing the level again opens
// nothing and grants nothing.
#include "LevelDialogsFixture.h"
#include "rules/CardModel.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/CardDetail.h"
#include "ui/RewardDlgs.h"

namespace {

class UnlockCardDlgTest : public dlgtest::LevelDialogsTest {
  protected:
    void TearDown() override {
        UnlockCardDlg::offerPool() = nullptr;
        StrengthGOSc::Dispose();
        LevelDialogsTest::TearDown();
    }
    void PassLevel(LevelPanel* p) {
        EatInWeek(p, p->lvlMdl().lvlCfgObj()->passLvlNum, 5000);
        ASSERT_TRUE(Shown("PassLvlDlg"));
        ASSERT_TRUE(Click(Find("PassLvlDlg/receiveBtn")));
        Run(0.6);
        ASSERT_TRUE(LevelListShown());
    }
};

TEST_F(UnlockCardDlgTest, AFirstPassUnlocksItsCardsExactlyOnce) {
    LevelPanel* p = Enter(3, 2);
    ASSERT_TRUE(p);
    // The stamina service on this record, two points spent.
    StrengthGOSc::Dispose();
    StrengthGOSc& s = StrengthGOSc::Ins();
    s.InitOnce(600, 5, &SaveData::Ins());
    ASSERT_TRUE(s.changeStrenNum(-2));
    std::vector<std::vector<int>> food, item;
    UnlockCardDlg::offerPool() = [&](const std::vector<int>& f, const std::vector<int>& i) {
        food.push_back(f);
        item.push_back(i);
    };
    const LvlCfgObj& lvl = CfgMgr::Ins().lvlCfgObjs.at(3);

    PassLevel(p);
    ASSERT_TRUE(Shown("UnlockCardDlg"));
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 3);
    ASSERT_EQ(food.size(), 1u);
    EXPECT_EQ(food[0], lvl.foodIdArr);
    EXPECT_EQ(item[0], lvl.itemIdArr);
    EXPECT_EQ(s.CurrStrenNum(), 4);
    // The list: level 3's food cards, then its items, each card shown once.
    std::vector<int> shown;
    for (YCellParSc* c : UIMgr::GU<UnlockCardDlg>()->btnList->viewList())
        if (auto* cell = dynamic_cast<CardBtnCell*>(c); cell && cell->model())
            shown.push_back(cell->model()->cfg()->idCfg());
    std::vector<int> want = lvl.foodIdArr;
    want.insert(want.end(), lvl.itemIdArr.begin(), lvl.itemIdArr.end());
    EXPECT_EQ(shown, want);
    ASSERT_TRUE(Click(Find("UnlockCardDlg/CloseBtn")));
    Run(0.5);
    EXPECT_FALSE(Shown("UnlockCardDlg"));

    // The same level once more, on the same record: passed before, so nothing more.
    SaveData::Ins().curLvlNum = 3;
    p->OnEnter(false);
    if (auto* list = UIMgr::GU<LevelChoosePanel>()) list->OnExit();
    PassLevel(p);
    EXPECT_FALSE(Shown("UnlockCardDlg"));
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 3);
    EXPECT_EQ(food.size(), 1u);
    EXPECT_EQ(s.CurrStrenNum(), 4);
}

}  // namespace
