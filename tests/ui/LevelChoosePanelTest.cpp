// The level list: which levels it shows, each cell's text and badge from the record, rebuilt at
// each opening; its close button and its cells.
#include "ui/LevelChoosePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "ui/LvlDetailDlg.h"

namespace {

// Sets the player's record in SaveData, opens the level list and compares the cells on show with
// what that record implies. Tests write the record before calling Open(), since the cells are
// built from it at opening; a later change shows only after closing and opening again. Cells()
// reduces the live views to text and badge, so a whole list is compared in one expectation. The
// last tests press the close button and a cell to follow where each leads.
class LevelChoosePanelTest : public uitest::MenuTest {
  protected:
    // Returns null when the panel can't be had, so callers assert on the result before using it.
    // The half second lets the opening play out before anything is measured or clicked.
    LevelChoosePanel* Open() {
        LevelChoosePanel* p = UIMgr::GU<LevelChoosePanel>();
        if (p) p->PopUp();
        Run(0.5);
        return p;
    }
    struct Cell {
        std::string txt;
        bool badge;
        bool operator==(const Cell&) const = default;
    };
    // The cast is unchecked and relies on this list holding ChooseCellSc cells alone. The check
    // inside is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    std::vector<Cell> Cells(LevelChoosePanel* p) {
        std::vector<Cell> out;
        for (YCellParSc* c : p->list->viewList()) {
            auto* cell = static_cast<ChooseCellSc*>(c);
            EXPECT_TRUE(cell->gameObject().activeInHierarchy());
            out.push_back({cell->txt->text(), cell->greenPassBtn->activeSelf()});
        }
        return out;
    }
};

TEST_F(LevelChoosePanelTest, ANewPlayerSeesLevelOneNotPassed) {
    LevelChoosePanel* p = Open();
    ASSERT_TRUE(p && p->list);
    EXPECT_EQ(Cells(p), (std::vector<Cell>{{"难度-1\n\n(未通关)", false}}));
}

TEST_F(LevelChoosePanelTest, PassedLevelsWithBadgesAndEndlessRecordsThenTheNextOne) {
    SaveData::Ins().passedLvlNum = 2;
    // Level 2's endless record takes the place of its passed text; level 1, with none, keeps the
    // plain wording.
    SaveData::Ins().endlessRec[2] = 7;
    LevelChoosePanel* p = Open();
    ASSERT_TRUE(p && p->list);
    EXPECT_EQ(Cells(p), (std::vector<Cell>{{"难度-1\n\n(已通关)", true},
                                           {"难度-2\n\n无尽记录\n第7周", true},
                                           {"难度-3\n\n(未通关)", false}}));
    // Rebuilt at the next opening: level 3 passed since.
    p->closeView();
    Run(0.5);
    SaveData::Ins().passedLvlNum = 3;
    Open();
    const auto cells = Cells(p);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[2], (Cell{"难度-3\n\n(已通关)", true}));
    EXPECT_EQ(cells[3], (Cell{"难度-4\n\n(未通关)", false}));
}

TEST_F(LevelChoosePanelTest, AllLevelsPassedShowsNoLevelPastTheTable) {
    const int last = TheUtils::MAX_LVL_NUM;
    SaveData::Ins().passedLvlNum = last;
    LevelChoosePanel* p = Open();
    // Elsewhere n passed levels give n + 1 cells; here there is no next level, so the count stays
    // at n.
    ASSERT_EQ(p->dList.size(), static_cast<size_t>(last));
    EXPECT_EQ(p->dList.back()->Id, last);
}

// With many levels passed the newest, the next to take on, is in sight at every opening, even
// after the player has scrolled up.
TEST_F(LevelChoosePanelTest, OpensAtTheNewestLevel) {
    SaveData::Ins().passedLvlNum = TheUtils::MAX_LVL_NUM - 1;
    LevelChoosePanel* p = Open();
    ASSERT_TRUE(p && p->list);
    tv::SceneObject* viewport = p->gameObject().Find("Scroll View/Viewport");
    auto* scroll = p->gameObject().Find("Scroll View")->GetComponent<tv::ScrollRect>();
    ASSERT_TRUE(viewport && scroll);
    // Corner 0 gives the lower edge and corner 2 the upper one. A cell counts only when its whole
    // height fits, give or take half a unit.
    auto inView = [&](tv::SceneObject& cell) {
        tv::Vec3 c[4], v[4];
        cell.transform().GetWorldCorners(c);
        viewport->transform().GetWorldCorners(v);
        return c[0].y >= v[0].y - 0.5f && c[2].y <= v[2].y + 0.5f;
    };
    // The second pass starts from a list left scrolled to the top, so a kept scroll position would
    // fail it.
    for (int opening = 0; opening < 2; ++opening) {
        const auto cells = p->list->viewList();
        ASSERT_EQ(cells.size(), static_cast<size_t>(TheUtils::MAX_LVL_NUM));
        EXPECT_TRUE(inView(cells.back()->gameObject())) << opening;
        EXPECT_FALSE(inView(cells.front()->gameObject())) << opening;  // the list is long
        scroll->verticalNormalizedPosition(1);                         // the player scrolls up
        p->closeView();
        Run(0.5);
        Open();
    }
}

TEST_F(LevelChoosePanelTest, CloseSlidesOutToTheStartScreen) {
    Open();
    ASSERT_TRUE(Press("LevelChoosePanel", "CloseBtn"));
    // Checked before any time runs: the start screen is there at once, while the list needs the
    // slide to finish.
    EXPECT_TRUE(Shown("StartPanel"));
    Run(0.5);
    EXPECT_FALSE(Shown("LevelChoosePanel"));
}

TEST_F(LevelChoosePanelTest, ACellOpensTheDetailOfItsLevel) {
    Stamina(5);
    SaveData::Ins().passedLvlNum = 1;
    LevelChoosePanel* p = Open();
    // One passed level gives two cells, so index 1 is level 2.
    ASSERT_TRUE(Click(&p->list->viewList()[1]->gameObject()));
    Run(0.5);
    ASSERT_TRUE(Shown("LvlDetailDlg"));
    EXPECT_EQ(UIMgr::GU<LvlDetailDlg>()->data->Id, 2);
    EXPECT_EQ(Label("LvlDetailDlg", "titleTxt"), "难度-2");
}

}  // namespace
