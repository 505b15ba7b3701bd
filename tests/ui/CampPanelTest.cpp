// The camp page driven by clicks: each card once with its count in both tabs, the counts taken
// again at every opening, the people button, and a tap on a card opening its detail.
#include "ui/CampPanel.h"

#include <map>

#include "CampFixture.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/LevelModel.h"

namespace {

using camptest::CampTest;

class CampPanelTest : public CampTest {
  protected:
    CampPanel* Open() {
        CampPanel* p = UIMgr::GU<CampPanel>();
        if (!p) return nullptr;
        p->PopUp();
        Run(0.6);  // slid in, the first tab pressed
        return p;
    }
    YListSc* List(CampPanel* p) { return p->list; }
    tv::SceneObject* Tab(CampPanel* p, size_t i) {
        return p->gameObject().Find("tabs")->GetChild(i);
    }
    // (name, count label) of every card shown.
    std::vector<std::pair<std::string, std::string>> Shown(CampPanel* p) {
        std::vector<std::pair<std::string, std::string>> out;
        for (tv::SceneObject* c : Cells(List(p))) out.push_back({CardName(c), TextAt(c, "numTxt")});
        return out;
    }
    static std::string Name(int id) { return Food(id).nameCfg(); }
    static std::string Count(int n) { return n > 1 ? "×" + std::to_string(n) : ""; }
};

TEST_F(CampPanelTest, EachCardOnceWithItsCountDeckByIdClearedInOrder) {
    const int fox = CampSampleRun::FoodId("fox"), pheasant = CampSampleRun::FoodId("pheasant"),
              hen = CampSampleRun::FoodId("hen"), fish = CampSampleRun::FoodId("fish");
    ASSERT_TRUE(fox && pheasant && hen && fish);
    const std::vector<int> deck = {fox, pheasant, pheasant, pheasant, fish};  // padded with empties
    const std::vector<int> cleared = {hen, pheasant, hen, fox, hen};
    Start(&deck, &cleared);
    CampPanel* p = Open();
    ASSERT_TRUE(p && p->gameObject().activeInHierarchy());
    EXPECT_EQ(TextAt(&p->gameObject(), CampPanel::PEOPLE_TEXT_PATH),
              "×" + std::to_string(run->screen->lvlMdl().currPeopleNum()));

    std::map<int, int> want;
    for (const FoodModelObj* f : run->screen->lvlMdl().currOwnedCards()) ++want[f->id()];
    ASSERT_EQ(want[pheasant], 3);
    ASSERT_EQ(want[TheUtils::EMPTY_CRD_ID], 4);
    std::vector<std::pair<std::string, std::string>> deckShown;
    for (auto [id, n] : want) deckShown.push_back({Name(id), Count(n)});  // ascending ids
    EXPECT_EQ(Shown(p), deckShown);
    // The small number of the card picture stays hidden in the camp's cells.
    for (tv::SceneObject* c : Cells(List(p)))
        EXPECT_FALSE(c->GetComponent<FoodCardSc>()->tipNum->gameObject().activeSelf());

    ASSERT_TRUE(Click(Tab(p, 1)));
    Run(0.1);
    const std::vector<std::pair<std::string, std::string>> clearedShown = {
        {Name(hen), "×3"}, {Name(pheasant), ""}, {Name(fox), ""}};
    EXPECT_EQ(Shown(p), clearedShown);
    ASSERT_TRUE(Click(Tab(p, 0)));
    Run(0.1);
    EXPECT_EQ(Shown(p), deckShown);
}

TEST_F(CampPanelTest, CountsAfterARoundThatClearsAndAgainAtTheNextOpening) {
    // The fox in the centre clears its neighbours: two pheasants, a rabbit and a hen.
    const int fox = CampSampleRun::FoodId("fox"), pheasant = CampSampleRun::FoodId("pheasant"),
              rabbit = CampSampleRun::FoodId("rabbit"), hen = CampSampleRun::FoodId("hen");
    const int e = TheUtils::EMPTY_CRD_ID;
    const std::vector<int> deck = {e, pheasant, e, rabbit, fox, pheasant, e, hen, e};
    const std::vector<int> none;
    CampSampleRun& r = Start(&deck, &none);
    r.screen->lvlMdl().dealPick([](int) { return 0; });
    r.screen->drawClk();
    for (int i = 0; i < 60 * 30 && !r.screen->settleBtnInteractable(); ++i) Run(1.0 / 60);
    ASSERT_TRUE(r.screen->settleBtnInteractable());
    const std::vector<int> clearedNow = r.screen->lvlMdl().clearedCrds();
    ASSERT_EQ(clearedNow.size(), 4u);

    CampPanel* p = Open();
    ASSERT_TRUE(p);
    std::map<int, int> deckNow;
    for (const FoodModelObj* f : r.screen->lvlMdl().currOwnedCards()) ++deckNow[f->id()];
    std::vector<std::pair<std::string, std::string>> want;
    for (auto [id, n] : deckNow) want.push_back({Name(id), Count(n)});
    EXPECT_EQ(Shown(p), want);
    ASSERT_TRUE(Click(Tab(p, 1)));
    Run(0.1);
    std::vector<int> order;
    std::map<int, int> n;
    for (int id : clearedNow)
        if (n[id]++ == 0) order.push_back(id);
    want.clear();
    for (int id : order) want.push_back({Name(id), Count(n[id])});
    EXPECT_EQ(Shown(p), want);

    // Closed by its button, then more cards join the deck: the next opening counts again and
    // starts on the deck.
    ASSERT_TRUE(Click(p->gameObject().Find("CloseBtn")));
    Run(0.5);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(p->ownedCrdDic.has_value());
    r.screen->lvlMdl().AddCard(Food(fox));
    r.screen->lvlMdl().AddCard(Food(fox));
    const int foxes = deckNow[fox];
    deckNow.clear();
    for (const FoodModelObj* f : r.screen->lvlMdl().currOwnedCards()) ++deckNow[f->id()];
    ASSERT_EQ(deckNow[fox], foxes + 2);
    p = Open();
    want.clear();
    for (auto [id, c] : deckNow) want.push_back({Name(id), Count(c)});
    EXPECT_EQ(Shown(p), want);
}

// The cleared tab of a run that has cleared nothing says so; the note goes with the tab and
// with a run that has cleared cards.
TEST_F(CampPanelTest, AnEmptyClearedTabSaysSo) {
    const int fox = CampSampleRun::FoodId("fox"), hen = CampSampleRun::FoodId("hen");
    const std::vector<int> deck = {fox};
    struct Case {
        std::vector<int> cleared;
        bool note;
    } cases[] = {{{}, true}, {{hen}, false}};
    for (const Case& c : cases) {
        Start(&deck, &c.cleared);
        CampPanel* p = Open();
        ASSERT_TRUE(p);
        tv::SceneObject* note = p->gameObject().Find(CampPanel::EMPTY_TEXT_PATH);
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->activeSelf());  // the deck tab
        ASSERT_TRUE(Click(Tab(p, 1)));
        Run(0.1);
        EXPECT_EQ(note->activeSelf(), c.note) << c.cleared.size();
        EXPECT_EQ(Cells(List(p)).size(), c.cleared.size());
        ASSERT_TRUE(Click(Tab(p, 0)));
        Run(0.1);
        EXPECT_FALSE(note->activeSelf());
        ASSERT_TRUE(Click(p->gameObject().Find("CloseBtn")));
        Run(0.5);
    }
}

TEST_F(CampPanelTest, PeopleButtonShowsThePeopleAndTheWeeksNeed) {
    CampSampleRun& r = Start();
    CampPanel* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Click(p->gameObject().Find("PeopleBtn")));
    Run(0.4);
    CampDetailDlg* d = UIMgr::GU<CampDetailDlg>();
    ASSERT_TRUE(d && d->gameObject().activeInHierarchy());
    EXPECT_EQ(d->peopleNum->text(), "×" + std::to_string(r.screen->lvlMdl().currPeopleNum()));
    EXPECT_EQ(d->foodNeedNum->text(), "×" + std::to_string(r.screen->lvlMdl().currFoodNeed()));
    EXPECT_GT(r.screen->lvlMdl().currFoodNeed(), 0);
}

TEST_F(CampPanelTest, ATapOnACardOpensItsDetail) {
    Start();
    CampPanel* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Click(Tab(p, 1)));
    Run(0.1);
    auto cells = Cells(List(p));
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(Click(cells[0]->Find("cardFrame")));
    Run(0.4);
    auto open = OpenDetails();
    ASSERT_EQ(open.size(), 1u);
    auto* food = dynamic_cast<FoodDetailPanel*>(open[0]);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->nameText->text(), CardName(cells[0]));
}

}  // namespace
