// The meal page on a level screen: what it lists, pouring a barrel, the eat button.
#include "ui/EatPanel.h"

#include <algorithm>
#include <functional>

#include "LevelDialogsFixture.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelScreenLogic.h"
#include "ui/CardDetail.h"
#include "ui/TextProQuad.h"

namespace {

constexpr int kBarrel = 9;  // the brewing barrel
constexpr int kOther = 4;   // an item that is not

class EatPanelTest : public dlgtest::LevelDialogsTest {
  protected:
    // The cells on show, in order.
    std::vector<tv::SceneObject*> Cells() {
        std::vector<tv::SceneObject*> out;
        tv::SceneObject* c = Find("EatPanel/all/itemScroll/Viewport/Content");
        for (size_t i = 1; c && i < c->childCount(); ++i)
            if (c->GetChild(i)->activeSelf()) out.push_back(c->GetChild(i));
        return out;
    }
    std::string Hold(tv::SceneObject* cell) {
        auto* q = cell->Find("holdTxt")->GetComponent<TextProQuad>();
        return q ? q->OriginalText() : "<none>";
    }
};

TEST_F(EatPanelTest, ListsOnlyTheBarrelsAndRedrawsWhenOneIsPoured) {
    LevelPanel* p = Enter(1, 0);
    ASSERT_TRUE(p);
    LevelModel& m = p->lvlMdl();
    ItemModelObj* b1 = m.creatNewItem(kBarrel);
    m.creatNewItem(kOther);
    ItemModelObj* b2 = m.creatNewItem(kBarrel);
    b1->totalCutFood(4);
    b2->totalCutFood(7);
    m.currStockNum(10);
    ICardModelView* rowView = b1->crdView();
    LevelDialogs::Ins().OpenEatPanel();
    Run(0.5);
    ASSERT_TRUE(Shown("EatPanel"));
    EXPECT_TRUE(SaveData::Ins().isEating());
    auto* page = UIMgr::GU<EatPanel>();
    EXPECT_EQ(page->items(), (std::vector<ItemModelObj*>{b1, b2}));
    std::vector<tv::SceneObject*> cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(Hold(cells[0]), "已酿4份\n倒出可得12份[food]");
    EXPECT_EQ(Hold(cells[1]), "已酿7份\n倒出可得21份[food]");
    EXPECT_FALSE(Shown("EatPanel/all/itemScroll/emptyTxt"));
    EXPECT_TRUE(Shown("EatPanel/all/barrelTxt"));
    // The row's own cells keep their models: the page only draws the barrels.
    EXPECT_EQ(b1->crdView(), rowView);

    // Pouring the first barrel by its button, once confirmed: 4 × 3 food, the page lists the
    // other one at once.
    ASSERT_TRUE(Click(cells[0]->Find("pourBtn")));
    ASSERT_TRUE(Shown("TipDlg/okBtn"));
    EXPECT_EQ(m.currStockNum(), 10);  // nothing before the answer
    ASSERT_TRUE(Click(Find("TipDlg/okBtn")));
    EXPECT_EQ(m.currStockNum(), 22);
    EXPECT_EQ(page->items(), (std::vector<ItemModelObj*>{b2}));
    cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Hold(cells[0]), "已酿7份\n倒出可得21份[food]");
    Run(0.5);
    auto* need = Find("EatPanel/all/needTxt")->GetComponent<TextProQuad>();
    EXPECT_EQ(need->OriginalText(), "1人需要5份[food]，库存22份");

    // A tap on the barrel opens its item detail, whose pour the page follows as well.
    ASSERT_TRUE(Click(cells[0]));
    ItemDetailPanel* detail = nullptr;
    tv::SceneObject* dialogs = UIMgr::Ins().dialogUI.get();
    for (size_t i = 0; i < dialogs->childCount() && !detail; ++i)
        if (dialogs->GetChild(i)->activeSelf())
            detail = dialogs->GetChild(i)->GetComponent<ItemDetailPanel>();
    ASSERT_TRUE(detail);
    Run(0.5);
    ASSERT_TRUE(Click(detail->gameObject().Find("clearBtn")));
    ASSERT_TRUE(Click(Find("TipDlg/okBtn")));
    EXPECT_EQ(m.currStockNum(), 43);
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(Shown("EatPanel/all/itemScroll/emptyTxt"));
    EXPECT_FALSE(Shown("EatPanel/all/barrelTxt"));
    EXPECT_EQ(m.itemCards().size(), 1u);  // the other item stays in the row
}

TEST_F(EatPanelTest, TheEatButtonEatsOnceAndTheBannerClosesThePage) {
    LevelPanel* p = Enter(1, 0);
    ASSERT_TRUE(p);
    LevelModel& m = p->lvlMdl();
    m.currStockNum(100);
    const int need = m.currFoodNeed();
    LevelDialogs::Ins().OpenEatPanel();
    Run(0.5);
    auto* eat = Find("EatPanel/all/eatBtn");
    ASSERT_TRUE(Click(eat));
    EXPECT_FALSE(eat->GetComponent<tv::Button>()->interactable());
    Click(eat);
    EXPECT_EQ(m.currStockNum(), 100 - need);  // eaten once
    EXPECT_FALSE(SaveData::Ins().allowSave());
    // Fed: the week banner; at its darkest the next week begins and the page closes.
    Run(1.0 + 1.0 + 2.1);
    EXPECT_EQ(SaveData::Ins().curWeekNum, 2);
    EXPECT_FALSE(Shown("EatPanel"));

    // The page opens again with its button ready.
    LevelDialogs::Ins().OpenEatPanel();
    Run(0.5);
    EXPECT_TRUE(eat->GetComponent<tv::Button>()->interactable());
    EXPECT_EQ(Label("EatPanel/all/titleTxt"), "第2周结束");
}

// Once eaten, the need line tells what the meal did, in the numbers the camp sat down with,
// while the counters above run on (the need falls to what is still missing, a short stock to 0).
TEST_F(EatPanelTest, AfterTheMealTheLineTellsWhatItDid) {
    struct Case {
        int stock;
        const char* line;
    };
    for (const Case& c :
         {Case{12, "1人吃掉5份[food]，库存剩7份"}, Case{3, "1人需要5份[food]，库存只有3份"},
          Case{0, "1人需要5份[food]，库存只有0份"}}) {
        LevelPanel* p = Enter(1, 0);
        ASSERT_TRUE(p);
        LevelModel& m = p->lvlMdl();
        m.currStockNum(c.stock);
        ASSERT_EQ(m.currFoodNeed(), 5);
        LevelDialogs::Ins().OpenEatPanel();
        Run(0.5);
        auto* need = Find("EatPanel/all/needTxt")->GetComponent<TextProQuad>();
        ASSERT_TRUE(Click(Find("EatPanel/all/eatBtn")));
        EXPECT_EQ(need->OriginalText(), c.line) << c.stock;
        // The stock flies to the need counter as "-N"; an empty one has nothing to send.
        tv::SceneObject* tip = p->gameObject().Find(LevelPanel::CUT_FOOD_TIP);
        EXPECT_EQ(tip && tip->activeInHierarchy(), c.stock > 0) << c.stock;
        Run(1.5);  // the meal's deduction has played and the need has dropped
        EXPECT_EQ(need->OriginalText(), c.line) << c.stock;
        EXPECT_EQ(m.currStockNum(), std::max(0, c.stock - 5)) << c.stock;
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        uitest::ResetUI();
        ASSERT_TRUE(LoadScene());
    }
}

// Week 1 played by clicks to its meal, stored there (the eat button not yet pressed), then the
// app starts afresh and continues the run: the meal page opens again, ready to eat.
TEST_F(EatPanelTest, ARunStoredAtTheMealReopensThePageOnContinue) {
    LevelPanel* p = Enter(1, 0);
    ASSERT_TRUE(p);
    auto ready = [&](const char* btn) {
        tv::SceneObject* o = Find(std::string("LevelPanel/") + btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    };
    auto runUntil = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 60 * 60 && !pred(); ++i) Run(1.0 / 60);
        return pred();
    };
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(runUntil([&] { return ready("drawBtn"); })) << r;
        ASSERT_TRUE(Click(Find("LevelPanel/drawBtn")));
        ASSERT_TRUE(runUntil([&] { return ready("settleBtn"); })) << r;
        ASSERT_TRUE(Click(Find("LevelPanel/settleBtn")));
    }
    ASSERT_TRUE(runUntil([&] { return Shown("EatPanel/all/eatBtn"); }));
    const int stock = p->lvlMdl().currStockNum();
    SaveData::Ins().Save();  // the app goes to the background
    ASSERT_FALSE(store->writes.empty());
    EXPECT_EQ(store->writes.back().eatOpen, 1);

    // A fresh start on the stored record.
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
    uitest::ResetUI();
    ASSERT_TRUE(LoadScene());
    tv::GameClock::Ins().Reset();
    SaveData::Dispose();
    SaveData::Ins().Load();
    SaveData::Ins().InitOnce();
    ASSERT_EQ(SaveData::Ins().curLvlNum, 1);
    p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p);
    p->runDialogs(&LevelDialogs::Ins());
    p->OnEnter(true);
    Run(0.5);
    EXPECT_TRUE(Shown("EatPanel"));
    EXPECT_TRUE(Find("EatPanel/all/eatBtn")->GetComponent<tv::Button>()->interactable());
    EXPECT_EQ(p->lvlMdl().currStockNum(), stock);
    ASSERT_TRUE(Click(Find("EatPanel/all/eatBtn")));
    Run(1.2);
    EXPECT_LT(p->lvlMdl().currStockNum(), stock);  // eaten
}

}  // namespace
