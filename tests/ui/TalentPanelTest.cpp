// The talent screen driven by clicks: its tabs, raising a talent, the refusals, and the reset with
// its confirmation and refund.
#include "ui/TalentPanel.h"

#include "MetaFixture.h"
#include "config/ICardCfg.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "rules/CardModel.h"
#include "rules/offers/AddCardRules.h"
#include "ui/CardDetail.h"
#include "ui/TipDadDlg.h"

namespace {

// Opens the talent screen and finds its cells, pictures and dialogs for the tests. The lookups
// give null when something is missing, so a test asserts on the result before using it.
class TalentPanelTest : public metatest::MetaTest {
  protected:
    // Uses EXPECT and an explicit return because a gtest ASSERT cannot be used in a function that
    // returns a value. Tests also call it to reopen the screen after leaving it.
    TalentPanel* Open() {
        TalentPanel* p = UIMgr::GU<TalentPanel>();
        EXPECT_TRUE(p);
        if (!p) return nullptr;
        p->PopUp();
        Run(0.5);  // slid in; the tab group has pressed its first tab
        return p;
    }
    // Null for a place past the end of the list or a cell of another type.
    TalentCell* Cell(TalentPanel* p, size_t i) {
        const auto& v = p->list->viewList();
        return i < v.size() ? dynamic_cast<TalentCell*>(v[i]) : nullptr;
    }
    // The cell showing card `id` on the current tab.
    TalentCell* CellOf(TalentPanel* p, int id) {
        // Searches by id because a card's place depends on its level: a raised card stands
        // elsewhere at the next opening. Cells without data are passed over.
        for (YCellParSc* c : p->list->viewList())
            if (auto* t = dynamic_cast<TalentCell*>(c); t && t->data() && t->data()->idCfg() == id)
                return t;
        return nullptr;
    }
    // The model the cell's card picture shows.
    static CardModel* Picture(TalentCell* c) {
        auto* pic = c && c->card ? c->card->GetComponent<CardBtnCell>() : nullptr;
        return pic ? pic->model() : nullptr;
    }
    // A dialog that UIMgr returns but that is inactive counts as closed, so null means that no tip
    // is showing.
    TipDlg* Tip() {
        TipDlg* t = UIMgr::GU<TipDlg>();
        return t && t->gameObject().activeSelf() ? t : nullptr;
    }
    // Content offset from its place at the top.
    float Scrolled(TalentPanel* p) {
        // Means something only once the test has stored `contentTop`; it grows as the content
        // moves up.
        return p->list->gameObject().transform().localPosition().y - contentTop;
    }
    float contentTop = 0;
};

TEST_F(TalentPanelTest, TabsShowTheirListAndSwitchingScrollsBackToTheTop) {
    TalentPanel* p = Open();
    ASSERT_TRUE(p && p->list);
    // Must be read before the first scroll, since later offsets are measured from it.
    contentTop = p->list->gameObject().transform().localPosition().y;
    const auto lists = TalentLogic::BuildLists();
    ASSERT_GT(lists.foodLst.size(), 5u);  // more than the view holds
    EXPECT_EQ(p->curTab(), TalentPanel::FOOD);
    ASSERT_EQ(p->list->viewList().size(), lists.foodLst.size());
    EXPECT_EQ(Cell(p, 0)->data()->idCfg(), lists.foodLst[0]->idCfg());
    EXPECT_TRUE(Picture(Cell(p, 0))->asFood());

    auto* scroll = p->gameObject().Find("Scroll View")->GetComponent<tv::ScrollRect>();
    ASSERT_TRUE(scroll);
    scroll->ScrollBy({0, 400});
    // Without a real move here, the offset of 0 after the tab switch would prove nothing.
    ASSERT_GT(Scrolled(p), 100);

    ASSERT_TRUE(ClickPath(&p->gameObject(), "tabs/itemTab"));
    EXPECT_EQ(p->curTab(), TalentPanel::ITEM);
    EXPECT_FLOAT_EQ(Scrolled(p), 0);
    ASSERT_EQ(p->list->viewList().size(), lists.itemLst.size());
    EXPECT_EQ(Cell(p, 0)->data()->idCfg(), lists.itemLst[0]->idCfg());
    EXPECT_TRUE(Picture(Cell(p, 0))->asItem());
    // Compares pointers: the picture shows the very configuration object of the list, not just one
    // with the same id.
    EXPECT_EQ(Picture(Cell(p, 0))->cfg(), lists.itemLst[0]);

    scroll->ScrollBy({0, 300});
    ASSERT_TRUE(ClickPath(&p->gameObject(), "tabs/foodTab"));
    EXPECT_EQ(p->curTab(), TalentPanel::FOOD);
    EXPECT_FLOAT_EQ(Scrolled(p), 0);
    EXPECT_EQ(p->list->viewList().size(), lists.foodLst.size());

    // Reopened after leaving on the item tab: the food tab again, from the top.
    ASSERT_TRUE(ClickPath(&p->gameObject(), "tabs/itemTab"));
    // Leaves the item tab scrolled down, so that both the tab and the offset have something to go
    // back to on reopening.
    scroll->ScrollBy({0, 200});
    ASSERT_TRUE(ClickPath(&p->gameObject(), "CloseBtn"));
    Run(0.5);
    ASSERT_FALSE(p->gameObject().activeSelf());
    Open();
    EXPECT_EQ(p->curTab(), TalentPanel::FOOD);
    EXPECT_FLOAT_EQ(Scrolled(p), 0);
    EXPECT_EQ(p->list->viewList().size(), lists.foodLst.size());
}

TEST_F(TalentPanelTest, ATapOnACardOpensItsDetail) {
    TalentPanel* p = Open();
    ASSERT_TRUE(p);
    TalentCell* cell = Cell(p, 0);
    ASSERT_TRUE(cell && Picture(cell));
    ASSERT_TRUE(Click(cell->card));
    std::vector<DetailDadPanel*> open;
    tv::SceneObject* layer = UIMgr::Ins().dialogUI.get();
    // Looks for the base type over the whole dialog layer, so a second detail of another kind
    // would be counted too. The cast below then checks that the first tab's card opened the food
    // version.
    for (size_t i = 0; i < layer->childCount(); ++i)
        if (auto* d = layer->GetChild(i)->GetComponent<DetailDadPanel>();
            d && d->gameObject().activeSelf())
            open.push_back(d);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(dynamic_cast<FoodDetailPanel*>(open[0]));
    EXPECT_EQ(sd().diamond, 0);  // the card is no level-up button
    EXPECT_TRUE(sd().foodTal.empty());
}

TEST_F(TalentPanelTest, RaisingPaysTheNextPriceOrIsRefused) {
    struct Case {
        const char* name;
        int diamonds, lvl;
        bool raised;
        int diamondsAfter;
        const char* notice;
    };
    // The price is taken by the current level. From level 0 it is 100, so 150 leaves 50, while 50
    // is too little and stays 50. From level 9 it is the whole 130000, which leaves 0 and reaches
    // level 10.
    const Case cases[] = {
        {"from 0 costs the first price", 150, 0, true, 50, ""},
        {"without enough diamonds nothing changes", 50, 0, false, 50, "钻石不足"},
        {"from 9 costs the last price", 130000, 9, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the record is cleared, so a card raised by the case before can have moved
        // away from the end and another card may be picked. The cell is found by id below, so its
        // place does not matter.
        const int id = TalentLogic::BuildLists().foodLst.back()->idCfg();
        sd().foodTal.clear();
        // Level 0 is kept as no entry in the map, which is why the check after the click reads a
        // missing id as 0.
        if (c.lvl) sd().foodTal[id] = c.lvl;
        sd().diamond = c.diamonds;
        // Cleared ahead of the click, so a true afterwards comes from this raise, and a refused
        // one has to leave it false.
        AddCardRules::dataChanged() = false;
        TalentPanel* p = Open();
        ASSERT_TRUE(p);
        TalentCell* cell = CellOf(p, id);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->priceTxt->text(), std::to_string(CfgMgr::Ins().talentPrices[c.lvl]));
        // The notices pile up over the cases, so the count before the click is what tells a new
        // one.
        const auto before = Notices().size();
        ASSERT_TRUE(ClickPath(&cell->gameObject(), "lvlUpBtn"));
        EXPECT_EQ(sd().diamond, c.diamondsAfter);
        const int lvl = c.raised ? c.lvl + 1 : c.lvl;
        EXPECT_EQ(sd().foodTal.contains(id) ? sd().foodTal.at(id) : 0, lvl);
        EXPECT_EQ(cell->lvlNum, lvl);
        EXPECT_EQ(cell->lvlNumTxt->text(), TalentLogic::LvlText(lvl));
        EXPECT_EQ(AddCardRules::dataChanged(), c.raised);
        EXPECT_EQ(TextOf(&p->gameObject(), "DiamondSc/numTxt"), std::to_string(c.diamondsAfter));
        if (*c.notice) {
            ASSERT_EQ(Notices().size(), before + 1);
            EXPECT_EQ(Notices().back(), c.notice);
        } else {
            EXPECT_EQ(Notices().size(), before);  // spending has no notice
        }
        // At the top the button is gone and the label is in the top colour.
        EXPECT_EQ(cell->lvlUpBtn->activeSelf(), lvl < TalentLogic::MAX_LVL);
        EXPECT_EQ(cell->maxTxt->activeSelf(), lvl >= TalentLogic::MAX_LVL);
        if (lvl == TalentLogic::MAX_LVL) {
            EXPECT_EQ(cell->lvlNumTxt->text(), "<color=#FF1100>Lv.10/10</color>");
        }
        p->OnExit();
        Run(2.5);
    }
}

// The list puts higher levels first. The first card leads with level 1, and the last one is raised
// twice, for 100 and 300 of the 1000 diamonds, to pass it with level 2. The open list keeps its
// order, and the new one appears when the screen is opened again.
TEST_F(TalentPanelTest, ARaisedCardMovesUpAtTheNextOpening) {
    const auto lists = TalentLogic::BuildLists();
    const int first = lists.foodLst[0]->idCfg(), last = lists.foodLst.back()->idCfg();
    sd().foodTal[first] = 1;
    sd().diamond = 1000;
    TalentPanel* p = Open();
    ASSERT_TRUE(p);
    ASSERT_EQ(Cell(p, 0)->data()->idCfg(), first);
    TalentCell* cell = CellOf(p, last);
    ASSERT_TRUE(ClickPath(&cell->gameObject(), "lvlUpBtn"));
    ASSERT_TRUE(ClickPath(&cell->gameObject(), "lvlUpBtn"));  // level 2
    EXPECT_EQ(Cell(p, 0)->data()->idCfg(), first);            // not while the screen is open
    p->OnExit();
    Open();
    EXPECT_EQ(Cell(p, 0)->data()->idCfg(), last);
    EXPECT_EQ(Cell(p, 1)->data()->idCfg(), first);
}

// A level number other than 0 in the record marks the run. The 5000 diamonds would cover the 1500
// for the next level, and level 2 would give the reset something to refund, so it is the run that
// stops both buttons.
TEST_F(TalentPanelTest, WithARunInProgressBothButtonsOnlyShowTheTip) {
    const int id = TalentLogic::BuildLists().foodLst.front()->idCfg();
    sd().foodTal[id] = 2;
    sd().diamond = 5000;
    sd().curLvlNum = 2;
    TalentPanel* p = Open();
    ASSERT_TRUE(p);
    for (const char* path : {"lvlUpBtn", "resetBtn"}) {
        SCOPED_TRACE(path);
        // The level-up button belongs to a cell and the reset button to the panel, so the search
        // starts at a different object for each.
        tv::SceneObject* root =
            std::string(path) == "lvlUpBtn" ? &CellOf(p, id)->gameObject() : &p->gameObject();
        ASSERT_TRUE(ClickPath(root, path));
        TipDlg* tip = Tip();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->titleTxt->text(), "提示");
        EXPECT_EQ(tip->contentTxt->text(), "当前还有未完成的难度挑战，不可修改天赋！");
        EXPECT_EQ(tip->okBtn->transform().localScale().x, 0);  // no second button
        EXPECT_EQ(sd().diamond, 5000);
        EXPECT_EQ(sd().foodTal.at(id), 2);
        // The first tip has to be gone before the second button is pressed, or Tip() would find it
        // again and the second pass would succeed without a new dialog.
        ASSERT_TRUE(ClickPath(&tip->gameObject(), "CloseBtn"));
        Run(0.5);
    }
}

// Runs the reset twice, cancelled and then confirmed, on one food card and one item, so that both
// maps have to be refunded and emptied.
TEST_F(TalentPanelTest, ResetAsksFirstAndRefundsEveryLevel) {
    const auto lists = TalentLogic::BuildLists();
    const int food = lists.foodLst.front()->idCfg(), item = lists.itemLst.front()->idCfg();
    sd().foodTal[food] = 3;
    sd().itemTal[item] = 1;
    sd().diamond = 7;
    TalentPanel* p = Open();
    ASSERT_TRUE(p);

    // Cancelled: nothing happens.
    ASSERT_TRUE(ClickPath(&p->gameObject(), "resetBtn"));
    TipDlg* tip = Tip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->titleTxt->text(), "重置天赋");
    EXPECT_EQ(tip->contentTxt->text(), "是否重置所有天赋，并返还所有钻石？");
    // The confirm button is given time to reach full scale; in a tip with a single button it stays
    // at 0.
    Run(0.4);
    EXPECT_EQ(tip->okBtn->transform().localScale().x, 1);
    ASSERT_TRUE(ClickPath(&tip->gameObject(), "CloseBtn"));
    Run(0.5);
    EXPECT_EQ(sd().diamond, 7);
    EXPECT_EQ(sd().foodTal.size(), 1u);

    // Confirmed: 100 + 300 + 1500 for the food card, 100 for the item.
    AddCardRules::dataChanged() = false;
    // The cancelled dialog has closed by now, so the reset has to open it anew before it can be
    // confirmed.
    ASSERT_TRUE(ClickPath(&p->gameObject(), "resetBtn"));
    ASSERT_TRUE(Tip());
    ASSERT_TRUE(ClickPath(&Tip()->gameObject(), "okBtn"));
    // The 7 diamonds held plus 1900 for the food card and 100 for the item, 2007 in all; the
    // notice below names the refund of 2000 alone.
    EXPECT_EQ(sd().diamond, 2007);
    EXPECT_TRUE(sd().foodTal.empty());
    EXPECT_TRUE(sd().itemTal.empty());
    EXPECT_TRUE(AddCardRules::dataChanged());
    EXPECT_TRUE(Showing("钻石+2000"));
    EXPECT_EQ(TextOf(&p->gameObject(), "DiamondSc/numTxt"), "2007");
    // The list is redrawn: every card at level 0, by id.
    for (YCellParSc* c : p->list->viewList()) EXPECT_EQ(dynamic_cast<TalentCell*>(c)->lvlNum, 0);
    // Looks the cell up again by id, because the redrawn list may hold the card in another place.
    EXPECT_EQ(CellOf(p, food)->lvlNumTxt->text(), TalentLogic::LvlText(0));
    // The dialog needs a moment to close after the confirmation, while the refund above is already
    // there right after the click.
    Run(0.5);
    EXPECT_FALSE(Tip());
}

}  // namespace
