// Card details driven by clicks: what a food detail shows (text with icons, named cards,
// keyword explanations), details opened from the board, the item row, a list and a detail, and
// praying and pouring from the item detail against the screen logic's own operations.
#include "ui/CardDetail.h"

#include <algorithm>

#include "CampFixture.h"
#include "platform/Format.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Image.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/sim/SimPolicy.h"
#include "ui/AddCardPanel.h"
#include "ui/CardViewPreviews.h"
#include "ui/ItemCellSc.h"
#include "ui/RewardDlgs.h"
#include "ui/SampleRun.h"
#include "ui/TextPro.h"
#include "ui/TextProQuad.h"
#include "ui/TipDadDlg.h"

namespace {

using camptest::CampTest;

// Adds the steps repeated below on top of the camp fixture: opening a food detail and reading the
// lists inside it as strings.
class CardDetailTest : public CampTest {
  protected:
    // Needs Start first, since the card comes from the run. The base type is returned; callers
    // cast it to FoodDetailPanel, so a null or a panel of the wrong kind fails at their assertion.
    DetailDadPanel* OpenFood(int id) {
        DetailDadPanel* d = DetailDadPanel::OpenDetail(run->SampleFood(id));
        Run(0.4);  // opened, rich text processed
        return d;
    }
    static std::vector<std::string> Names(YListSc* list) {
        std::vector<std::string> out;
        for (tv::SceneObject* c : Cells(list)) out.push_back(CardName(c));
        return out;
    }
    // For lists whose cells hold plain text instead of a card, such as the keyword list. Like
    // Names, it keeps the order of the cells.
    static std::vector<std::string> Texts(YListSc* list) {
        std::vector<std::string> out;
        for (tv::SceneObject* c : Cells(list)) out.push_back(TextAt(c, "Text"));
        return out;
    }
    tv::SceneObject* Child(DetailDadPanel* d, const char* path) {
        return d->gameObject().Find(path);
    }
    // A food card of the tables that yields nothing by itself (the empty card, lamps), or 0.
    static int NoYieldFoodId() {
        for (const auto& [id, c] : CfgMgr::Ins().foodCardCfgObjs)
            if (c.foodAdd == 0) return id;
        // 0 doubles as "not found", so callers assert on the result before they look the id up.
        return 0;
    }
};

TEST_F(CardDetailTest, FoodDetailShowsTheCardItsNamedCardsAndItsKeywords) {
    Start();
    const int fox = CampSampleRun::FoodId("fox");
    // A cast to a reference throws on a wrong type, so a table entry that is not a food ends the
    // test here.
    const auto& cfg = dynamic_cast<const FoodCardCfgObj&>(Food(fox));
    // The fox has to name keywords and cards; with empty tables the two list comparisons at the
    // end would pass without showing anything.
    ASSERT_FALSE(cfg.tipKeyWords.empty());
    ASSERT_FALSE(cfg.tipCardCfgs.empty());
    auto* d = dynamic_cast<FoodDetailPanel*>(OpenFood(fox));
    ASSERT_TRUE(d);
    // Compared by address: the panel must refer to the table's own entry.
    EXPECT_EQ(d->iCardCfg, &cfg);
    EXPECT_EQ(d->nameText->text(), cfg.Name);
    EXPECT_EQ(d->img->sprite(), "Img/ico/" + cfg.icoName);
    EXPECT_EQ(Cells(d->starList).size(), static_cast<size_t>(cfg.starNum));
    EXPECT_EQ(d->introTip->text(), cfg.introTip);
    // Food leaves this field empty, while a barrel's detail puts a number in it.
    EXPECT_EQ(d->tipNum->text(), "");
    // The rule text shows its card names and the food as pictures: no tag is left as text.
    EXPECT_EQ(d->tipTxt->text().find('['), std::string::npos) << d->tipTxt->text();
    EXPECT_FALSE(d->tipTxt->spriteInfoList.empty());
    // Position 0 means the line starts with the yield: a foodAdd of 2 gives "每次获取2份". The food tag
    // after it has become a picture, which is the single sprite counted next.
    EXPECT_EQ(d->foodAddTxt->text().find("每次获取" + std::to_string(cfg.foodAdd) + "份"), 0u);
    EXPECT_EQ(d->foodAddTxt->spriteInfoList.size(), 1u);

    std::vector<std::string> named;
    for (const ICardCfg* c : cfg.tipCardCfgs) named.push_back(c->nameCfg());
    // The vectors are compared whole, so the cells must follow the order of the definition as well
    // as its content.
    EXPECT_EQ(Names(d->btnList), named);
    std::vector<std::string> words;
    for (const std::string& k : cfg.tipKeyWords) words.push_back(DetailDadPanel::KeyWordText(k));
    EXPECT_EQ(Texts(d->keyWordList), words);
}

// A card that yields nothing by itself (the empty card, lamps) shows no yield line, as on its
// offer cell; the next card that yields shows it again.
TEST_F(CardDetailTest, TheYieldLineShowsOnlyForACardThatYields) {
    Start();
    const int none = NoYieldFoodId();
    ASSERT_NE(none, 0) << "no food card without a yield in the tables";
    const int fox = CampSampleRun::FoodId("fox");
    ASSERT_GT(dynamic_cast<const FoodCardCfgObj&>(Food(fox)).foodAdd, 0);
    // The order covers both changes, hidden to shown and shown to hidden, so a state left over
    // from the previous opening would be caught.
    for (int id : {none, fox, none}) {
        auto* d = dynamic_cast<FoodDetailPanel*>(OpenFood(id));
        ASSERT_TRUE(d) << id;
        const bool yields = id == fox;
        EXPECT_EQ(d->foodAddTxt->gameObject().activeSelf(), yields) << id;
        d->CloseView();
        Run(0.4);
    }
}

TEST_F(CardDetailTest, KeywordTextsGiveTheWordInItsColourAndItsExplanation) {
    struct Case {
        std::string word, want;
    } cases[] = {
        {"相邻",
         "<b><color=#FF00BE>相邻</color></"
         "b>\n抽卡时位于这张牌上，下，左，右位置的卡牌视作和它相邻。"},
        {"消除",
         "<b><color=#FF00BE>消除</color></b>\n消除后这张卡永远从卡组中移除，不会再被抽到。"},
        {"添加", "<b><color=#FF00BE>添加</color></b>\n在卡组中新增一张卡，下次有概率再抽到。"},
        // A word that is no keyword shows without an explanation instead of failing the dialog.
        {"翻倍", "<b><color=#FF00BE>翻倍</color></b>\n"},
    };
    // KeyWordText is static and needs no open dialog, so no run is started for this test.
    for (const Case& c : cases) EXPECT_EQ(DetailDadPanel::KeyWordText(c.word), c.want) << c.word;
}

TEST_F(CardDetailTest, NamedCardsOpenTheirOwnDetailsWhichNestAndGoBackToThePool) {
    Start();
    // The berry bush names the dried leaves, an item: a list cell shows items too.
    const int bush = CampSampleRun::FoodId("berryBush");
    // Baseline taken before any dialog opens. The test ends by comparing against it, so a dialog
    // or cell that is not given back shows as a higher count.
    const size_t live = pool().liveCount();
    DetailDadPanel* first = OpenFood(bush);
    ASSERT_TRUE(first);
    auto cells = Cells(first->btnList);
    ASSERT_EQ(cells.size(), 1u);
    // The tap goes to the cardFrame child, not to the root of the cell; the other card taps in
    // these tests do the same.
    ASSERT_TRUE(Click(cells[0]->Find("cardFrame")));
    Run(0.4);
    auto open = OpenDetails();
    ASSERT_EQ(open.size(), 2u);
    // The list has the newest dialog last, so the food detail that was opened first is still there
    // beneath the item's.
    EXPECT_EQ(open[0], first);
    auto* item = dynamic_cast<ItemDetailPanel*>(open[1]);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->nameText->text(), Food(bush).tipCardCfgs[0]->nameCfg());
    // A passive item has no use button.
    EXPECT_FALSE(item->clearBtn->activeSelf());
    // The item's detail names the bush back: a third dialog.
    auto back = Cells(item->btnList);
    ASSERT_FALSE(back.empty());
    ASSERT_TRUE(Click(back[0]->Find("cardFrame")));
    Run(0.4);
    ASSERT_EQ(OpenDetails().size(), 3u);
    // The loop runs over a list collected before the first click, so closing a dialog does not
    // disturb it. It starts with the oldest one, which closes while the dialogs opened from it are
    // still up.
    for (DetailDadPanel* d : OpenDetails()) ASSERT_TRUE(Click(d->gameObject().Find("CloseBtn")));
    // The dialogs need this time to finish closing; the pool count is compared only afterwards.
    Run(0.5);
    EXPECT_TRUE(OpenDetails().empty());
    EXPECT_EQ(pool().liveCount(), live);
}

TEST_F(CardDetailTest, AnEmptyEntryHidesACardCellAndAFilledOneShowsItsKind) {
    Start();
    // A list with a single template cell; Init has to make the further cells from it.
    auto holder =
        tv::ViewTemplate::BuildFromText(R"({"name": "list", "components": [{"type": "YListSc"}],
        "children": [{"template": "Ferrox/Prefab/Widget/CardBtnCell"}]})");
    tv::SceneObject* o = tv::SceneObject::Instantiate(*holder, UIMgr::Ins().NormalTf.get());
    auto* list = o->GetComponent<YListSc>();
    const ICardCfg* statue = run->statue->cfg();
    // The null in the middle is the empty entry. It still gets a cell, so cell positions keep
    // matching entry positions, but that cell has no model and its first child is hidden.
    list->Init(std::vector<const ICardCfg*>{&Food(CampSampleRun::FoodId("fish")), nullptr, statue});
    ASSERT_EQ(list->viewList().size(), 3u);
    auto* a = dynamic_cast<CardBtnCell*>(list->viewList()[0]);
    auto* b = dynamic_cast<CardBtnCell*>(list->viewList()[1]);
    auto* c = dynamic_cast<CardBtnCell*>(list->viewList()[2]);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->model() && a->model()->asFood());
    EXPECT_EQ(b->model(), nullptr);
    EXPECT_FALSE(b->gameObject().GetChild(0)->activeSelf());
    ASSERT_TRUE(c->model() && c->model()->asItem());
    // The card in the list is built from the definition. It does not count as held in the level,
    // although the run owns a statue with the same definition.
    EXPECT_FALSE(c->model()->asItem()->inLevel());
    EXPECT_EQ(c->gameObject().Find("cardFrame")->GetComponent<tv::Image>()->sprite(),
              "Img/other/ItemCard");
    // Refilled: the empty cell shows again.
    list->Init(std::vector<const ICardCfg*>{statue, statue});
    // Read through the pointer from the first Init, so this relies on the list reusing its cells
    // when it is filled again.
    EXPECT_TRUE(b->gameObject().GetChild(0)->activeSelf());
    EXPECT_TRUE(b->model() && b->model()->asItem());
}

// What praying or pouring changes, as the player can see it.
struct RunState {
    // In the order of the item row; equality therefore also asks for the same order.
    std::vector<std::pair<int, int>> items;  // (id, pile)
    int stock = 0;
    std::vector<int> deck;
    bool offerShown = false;
    // The id of the card that caused the offer, or 0 when there is none.
    int offerFrom = 0;
    std::vector<int> offered;
    std::vector<std::string> notices;
    // Compares member by member: a new field joins the comparison by itself, but the printer below
    // has to be extended by hand.
    bool operator==(const RunState&) const = default;
};

// The deck appears only as its size. When two unequal states print alike, the difference lies in
// the ids or the order of the deck.
std::ostream& operator<<(std::ostream& os, const RunState& s) {
    os << "items";
    for (auto [id, n] : s.items) os << ' ' << id << 'x' << n;
    os << " stock " << s.stock << " deck " << s.deck.size() << " offer " << s.offerShown << " from "
       << s.offerFrom << " offered";
    for (int id : s.offered) os << ' ' << id;
    for (const auto& n : s.notices) os << " [" << n << ']';
    return os;
}

class CardDetailUseTest : public CardDetailTest {
  protected:
    enum class Kind { Statue, Barrel };
    // One use to compare: which item, and how many of it are piled up beforehand. A pile of 2 and
    // a pile of 1 separate lowering the count from using the last one.
    struct Case {
        const char* name;
        Kind kind;
        int pile;
    };
    // Starts over with the default seed, so two calls with the same case begin from equal runs;
    // the comparison of the two ways rests on that. Pointers from an earlier call belong to an
    // ended run. Null when the run has no such item.
    ItemModelObj* Prepare(const Case& c) {
        CampSampleRun& r = Start();
        ItemModelObj* it = c.kind == Kind::Statue ? r.statue : r.barrel;
        if (it) it->pileUpNum(c.pile);
        return it;
    }
    // Copies plain values out of the run, so a state stays usable after the run it was taken from
    // has ended.
    RunState Take() {
        RunState s;
        const LevelModel& m = run->screen->lvlMdl();
        for (const ItemModelObj* i : m.itemCards()) s.items.push_back({i->id(), i->pileUpNum()});
        s.stock = m.currStockNum();
        for (const FoodModelObj* f : m.currOwnedCards()) s.deck.push_back(f->id());
        s.offerShown = run->offer.rules().pending();
        s.offerFrom = run->offer.info().fromCard ? run->offer.info().fromCard->idCfg() : 0;
        // An empty slot is kept as 0, so the positions of the offered cards are compared too.
        for (const ICardCfg* c : run->offer.info().cards) s.offered.push_back(c ? c->idCfg() : 0);
        s.notices = notices.shown;
        return s;
    }
};

TEST_F(CardDetailUseTest, PrayingAndPouringFromTheDetailDoWhatTheScreensOperationsDo) {
    const Case cases[] = {{"statue held twice", Kind::Statue, 2},
                          {"last statue", Kind::Statue, 1},
                          {"brewing barrel", Kind::Barrel, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // By the screen's own operation.
        ItemModelObj* it = Prepare(c);
        ASSERT_TRUE(it);
        // Read before the operation, so that the gain from pouring can be worked out at the end.
        const int stockBefore = run->screen->lvlMdl().currStockNum();
        ASSERT_TRUE(c.kind == Kind::Statue ? run->screen->PrayAtStatue(it)
                                           : run->screen->PourBarrel(it));
        Run(0.5);
        const RunState want = Take();

        // By the detail: its use button, then the confirmation.
        it = Prepare(c);
        // The second Prepare has replaced the first run, so the item now belongs to the new one.
        // This state is compared again while the question is on screen.
        const RunState before = Take();
        auto* d = dynamic_cast<ItemDetailPanel*>(DetailDadPanel::OpenDetail(it));
        ASSERT_TRUE(d);
        Run(0.4);
        ASSERT_TRUE(d->clearBtn->activeInHierarchy());
        EXPECT_EQ(d->clearTxt->text(), c.kind == Kind::Statue ? "祈 祷" : "倒 酒");
        EXPECT_EQ(d->tipNum->text(),
                  c.kind == Kind::Barrel ? std::to_string(CampSampleRun::BARREL_CUT) : "");
        // A barrel says over its button what it holds and what pouring gives.
        tv::SceneObject* hold = d->gameObject().Find("holdTxt");
        ASSERT_TRUE(hold);
        EXPECT_EQ(hold->activeInHierarchy(), c.kind == Kind::Barrel);
        if (c.kind == Kind::Barrel) {
            const int cut = CampSampleRun::BARREL_CUT;
            EXPECT_EQ(
                hold->GetComponent<TextProQuad>()->OriginalText(),
                tv::Fmt(ItemDetailPanel::HOLD_TXT, cut, cut * it->itemCfg()->effTargetArr.at(0)));
        }
        ASSERT_TRUE(Click(d->clearBtn.get()));
        Run(0.4);
        TipDlg* ask = UIMgr::GU<TipDlg>();
        ASSERT_TRUE(ask && ask->gameObject().activeInHierarchy());
        EXPECT_EQ(ask->titleTxt->text(), "提示");
        EXPECT_EQ(ask->contentTxt->text(), "是否消除这张卡?");
        EXPECT_EQ(Take(), before) << "nothing changes before the confirmation";
        ASSERT_TRUE(Click(ask->okBtn));
        Run(0.5);
        // Both runs started from the same seed, so even the cards offered after a prayer must be
        // the same ones in the same places.
        EXPECT_EQ(Take(), want);
        EXPECT_TRUE(OpenDetails().empty()) << "the detail closes";

        // Checks the result itself, since two equal states could both be unchanged. It is enough
        // to look at one of them, because they were compared just above.
        if (c.kind == Kind::Barrel) {
            const int food = CampSampleRun::BARREL_CUT * it->itemCfg()->effTargetArr.at(0);
            // With a cut of 3 and a first effect value of 2, for example, the stock rises by 6 and
            // the single notice reads "食物+6".
            EXPECT_EQ(want.stock, stockBefore + food);
            EXPECT_EQ(want.notices, std::vector<std::string>{"食物+" + std::to_string(food)});
        } else {
            EXPECT_TRUE(want.offerShown);
            EXPECT_EQ(want.offerFrom, it->cfg()->idCfg());
        }
    }
}

TEST_F(CardDetailUseTest, ClosingTheQuestionUsesNothing) {
    // The pile is 1, so an unwanted use would show in the item row as well as in the offer.
    ItemModelObj* it = Prepare({"statue", Kind::Statue, 1});
    const RunState before = Take();
    auto* d = DetailDadPanel::OpenDetail(it);
    Run(0.4);
    ASSERT_TRUE(Click(dynamic_cast<ItemDetailPanel*>(d)->clearBtn.get()));
    Run(0.4);
    ASSERT_TRUE(Click(UIMgr::GU<TipDlg>()->GetCloseBtn()));
    Run(0.5);
    EXPECT_EQ(Take(), before);
    // Only the question goes away; the detail below it stays open.
    EXPECT_EQ(OpenDetails().size(), 1u);
}

TEST_F(CardDetailUseTest, AnItemNotInTheRowAnswersWithANoticeAndAPendingOfferHidesTheButton) {
    CampSampleRun& r = Start();
    // Shown from a list: not the run's.
    ItemModelObj listed;
    // Given the id of the run's statue, so matching by id alone would take it for the run's own.
    // The detail has to tell the two apart.
    listed.InitCard(r.statue->id(), nullptr);
    const RunState before = Take();
    auto* d = dynamic_cast<ItemDetailPanel*>(DetailDadPanel::OpenDetail(&listed));
    ASSERT_TRUE(d);
    Run(0.4);
    ASSERT_TRUE(d->clearBtn->activeInHierarchy());
    ASSERT_TRUE(Click(d->clearBtn.get()));
    Run(0.2);
    EXPECT_EQ(notices.shown, std::vector<std::string>{"还未拥有该卡"});
    // GU returns the dialog even when it is not shown, so its active state is checked instead of
    // the pointer.
    EXPECT_FALSE(UIMgr::GU<TipDlg>()->gameObject().activeSelf());
    // Take includes the notices, so the expected one has to be removed before the states are
    // compared.
    notices.shown.clear();
    EXPECT_EQ(Take(), before);

    // While an offer waits, the run's own statue and barrel show no use button.
    r.screen->ShowOfferBtn(true);
    // Both items offer their button when nothing is pending, as the test of praying and pouring
    // shows, so a hidden button here comes from the waiting offer.
    for (ItemModelObj* it : {r.statue, r.barrel}) {
        auto* e = dynamic_cast<ItemDetailPanel*>(DetailDadPanel::OpenDetail(it));
        ASSERT_TRUE(e);
        Run(0.4);
        EXPECT_FALSE(e->clearBtn->activeInHierarchy());
    }
    // The flag was raised by hand without a real offer, so it is lowered by hand as well.
    r.screen->ShowOfferBtn(false);
}

// The board's card views: a tap on a dealt card opens its detail through the views' tap hook.
TEST_F(CardDetailTest, ATapOnABoardCardOpensItsDetail) {
    // Brings its own screen and deck, so the fixture's run is not started and stays null. It has
    // to live until the last check, because the cards and views belong to it.
    CardBoardRun board(UIMgr::Ins().NormalTf.get(), SampleBoardDeck());
    board.screen->drawClk();
    Run(2.5);  // dealt and entered
    const auto& cards = board.screen->lvlMdl().foodCards();
    // The size is checked before indexing, so a deal with fewer than two cards fails the assertion
    // instead of reading past the end.
    FoodModelObj* m = cards.size() > 1 ? cards[1] : nullptr;
    ASSERT_TRUE(m);
    // The view is reached through the model, which ties the tapped picture to the definition
    // compared at the end.
    auto* view = dynamic_cast<FoodCardSc*>(m->foodCardSc());
    ASSERT_TRUE(view);
    ASSERT_TRUE(Click(view->gameObject().Find("cardFrame")));
    Run(0.4);
    auto open = OpenDetails();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(dynamic_cast<FoodDetailPanel*>(open[0]));
    EXPECT_EQ(open[0]->iCardCfg, m->cfg());
}

// The level screen: a tap on an item of its row opens the item's detail, whose praying works on
// the screen's run; its camp button opens the camp page.
TEST_F(CardDetailTest, TheLevelScreensItemRowAndCampButtonOpenTheirPages) {
    // Seeded before the record and the panel are set up, so the deal repeats.
    tv::GlobalRandom().Seed(9);
    sample::FreshRecord().curLvlNum = 1;
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p);
    p->OnEnter(false);
    Run(0.5);
    const ItemCardCfgObj* statue = nullptr;
    // Takes the first statue-like item in table order, so the test does not depend on a fixed id.
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs)
        if (!statue && c.itemEff == ItemEff::StatueLike) statue = &c;
    ASSERT_TRUE(statue);
    // The item goes straight into the model; the short run after it gives the row time to show it.
    p->lvlMdl().addItem(*statue);
    Run(0.1);
    ASSERT_TRUE(p->ItemList());
    auto cells = Cells(p->ItemList());
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_TRUE(Click(cells[0]->Find("cardFrame")));
    Run(0.4);
    auto open = OpenDetails();
    ASSERT_EQ(open.size(), 1u);
    auto* d = dynamic_cast<ItemDetailPanel*>(open[0]);
    ASSERT_TRUE(d);
    // The same object as in the run, not one rebuilt from the definition, so praying through this
    // detail changes this run.
    EXPECT_EQ(d->itemModel(), p->lvlMdl().itemCards().at(0));
    ASSERT_TRUE(Click(d->clearBtn.get()));
    Run(0.4);
    ASSERT_TRUE(Click(UIMgr::GU<TipDlg>()->okBtn));
    Run(0.5);
    // The statue was held once, so praying empties the row and leaves an offer that names the
    // statue as its source.
    EXPECT_TRUE(p->lvlMdl().itemCards().empty());
    EXPECT_TRUE(p->headlessOffer().rules().pending());
    EXPECT_EQ(p->headlessOffer().info().fromCard, statue);
    // Skipped so that no offer is pending when the camp button is tapped.
    p->headlessOffer().Act(OfferAction::SkipIt());
    Run(0.5);

    ASSERT_TRUE(Click(p->gameObject().Find("camp")));
    Run(0.6);
    CampPanel* camp = UIMgr::GU<CampPanel>();
    ASSERT_TRUE(camp && camp->gameObject().activeInHierarchy());
    // The page shows each card once with its count, so the counts are added up: cells of 3, 1 and
    // 4 stand for 8 owned cards.
    int shown = 0;
    for (YCellParSc* c : camp->list->viewList())
        shown += std::any_cast<const CampFdCrdObj&>(c->getDataObj()).num;
    EXPECT_EQ(shown, static_cast<int>(p->lvlMdl().currOwnedCards().size()));
    // Timers still waiting in the logic and in the model are cancelled, so that none fires after
    // this test.
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
}

// A whole run on the level screen where a statue and a barrel are used through their details
// (clicks on the item row, the use button and the question) against the same run on the
// display-free screen that calls the operations directly: round by round the same run.
struct RoundState {
    int stock = 0, need = 0, week = 0, draws = 0, people = 0;
    // Ids in the order the cards are owned, so two runs match only if their cards also joined in
    // the same order.
    std::vector<int> deck;
    std::vector<std::pair<int, int>> items;
    bool operator==(const RoundState&) const = default;
};

// The number of people is left out and the deck is given as its size; states that print alike can
// still differ in those.
std::ostream& operator<<(std::ostream& os, const RoundState& s) {
    os << "stock " << s.stock << " need " << s.need << " week " << s.week << " draws " << s.draws
       << " deck " << s.deck.size() << " items";
    for (auto [id, n] : s.items) os << ' ' << id << 'x' << n;
    return os;
}

// The week comes from the global save data and the rest from the model, so call this while the run
// of that model is the current one.
RoundState Round(const LevelModel& m) {
    RoundState s;
    s.stock = m.currStockNum();
    s.need = m.currFoodNeed();
    s.week = SaveData::Ins().curWeekNum;
    s.draws = m.currDrawNum();
    s.people = m.currPeopleNum();
    for (const FoodModelObj* f : m.currOwnedCards()) s.deck.push_back(f->id());
    for (const ItemModelObj* i : m.itemCards()) s.items.push_back({i->id(), i->pileUpNum()});
    return s;
}

// An upper limit: the run can end earlier, when the level choice opens.
constexpr int kRunRounds = 8;
// Both runs get this seed through FreshRecord. Another value deals other cards and may end the run
// before both items have had their turn.
constexpr uint64_t kRunSeed = 21;

// Clock and record start over together, so both runs begin at the same time, on the same level and
// with the same seed.
void FreshRecord() {
    tv::GameClock::Ins().Reset();
    sample::RunRecord(1, kRunSeed);
}

// The statue before round 2, the barrel before round 4 (by id; null when the run has none).
ItemModelObj* UseAt(const LevelModel& m, int round, int statue, int barrel) {
    // Rounds count from 0. Round 2 looks for the statue's id and round 4 for the barrel's; round 3
    // gives 0, which the test in the loop keeps from matching any item.
    const int id = round == 2 ? statue : round == 4 ? barrel : 0;
    for (ItemModelObj* i : m.itemCards())
        if (id && i->id() == id) return i;
    return nullptr;
}

// Shared by both runs because the order of items is part of RoundState: adding the barrel first in
// one of them would fail the comparison.
void AddItems(LevelModel& m, const ItemCardCfgObj& statue, const ItemCardCfgObj& barrel) {
    m.addItem(statue);
    m.addItem(barrel);
}

TEST_F(CardDetailTest, ARunWithItemsUsedThroughTheirDetailsIsTheRunOfTheOperations) {
    const ItemCardCfgObj* statue = nullptr;
    const ItemCardCfgObj* barrel = nullptr;
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs) {
        if (!statue && c.itemEff == ItemEff::StatueLike) statue = &c;
        if (!barrel && c.specialName == SpecialItemName::brewingBarrel) barrel = &c;
    }
    ASSERT_TRUE(statue && barrel);
    // Jumps from one due timer to the next instead of stepping through time. It stops when the
    // condition holds or no timer is left, and the limit ends a chain of timers that keeps
    // renewing itself. The condition is asked once more for the result.
    auto until = [](const std::function<bool()>& pred) {
        for (int i = 0; i < 100000 && !pred(); ++i)
            if (!tv::GameClock::Ins().AdvanceToNextDue()) break;
        return pred();
    };

    // The display-free screen, by the operations.
    std::vector<RoundState> want;
    {
        FreshRecord();
        GreedyPolicy greedy;
        HeadlessDialogs dialogs;
        HeadlessAddCardPanel offer;
        auto screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
        // The screen takes the offer and the dialogs in its constructor, so they can learn about
        // the screen only afterwards. Both must be attached before OnEnter starts the run.
        dialogs.Attach(*screen);
        offer.Attach(*screen);
        offer.policy([&](const OfferInfo& i) { return greedy.ChooseOffer(i, screen->lvlMdl()); });
        // Makes this screen the current one for code that asks for it globally; it is set back to
        // null at the end of the block.
        LevelScreenLogic::ins(screen.get());
        screen->OnEnter(false);
        AddItems(screen->lvlMdl(), *statue, *barrel);
        // An opened level choice means the level is over, so no further round is played.
        for (int r = 0; r < kRunRounds && dialogs.levelChooseOpened == 0; ++r) {
            if (ItemModelObj* it = UseAt(screen->lvlMdl(), r, statue->Id, barrel->Id)) {
                ASSERT_TRUE(r == 2 ? screen->PrayAtStatue(it) : screen->PourBarrel(it));
                // Praying leaves an offer, which the policy answers. The draw waits for that; with
                // nothing pending the wait ends at once.
                until([&] { return !offer.rules().pending(); });
            }
            screen->drawClk();
            ASSERT_TRUE(
                until([&] { return screen->settleBtnShown() && screen->settleBtnInteractable(); }));
            screen->settleClk();
            // Two endings are possible: the next draw is ready, or the level choice has opened.
            // The state is recorded only after one of them, when the round has been settled.
            until([&] {
                return (screen->drawBtnShown() && screen->drawBtnInteractable()) ||
                       dialogs.levelChooseOpened > 0;
            });
            want.push_back(Round(screen->lvlMdl()));
        }
        screen.reset();
        LevelScreenLogic::ins(nullptr);
        RunNotice::sink(nullptr);
        // The global screen, the notice sink and the clock are cleared so that nothing of this run
        // reaches the one on the level screen.
        tv::GameClock::Ins().Reset();
    }
    // want[4] is read at the end, so fewer than five rounds would go past the end of the vector.
    ASSERT_GE(want.size(), 5u);

    // The level screen, by clicks.
    FreshRecord();
    GreedyPolicy greedy;
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p);
    // The same kind of policy as in the first run, newly made and looking at this run's model, so
    // equal offers lead to equal choices.
    p->headlessOffer().policy(
        [&](const OfferInfo& i) { return greedy.ChooseOffer(i, p->lvlMdl()); });
    p->OnEnter(false);
    AddItems(p->lvlMdl(), *statue, *barrel);
    // Found, visible and interactable: the counterpart of the shown and interactable checks on the
    // display-free screen.
    auto ready = [&](const char* btn) {
        tv::SceneObject* o = p->gameObject().Find(btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    };
    // Steps whole frames, up to 7200 of them or 120 seconds at 60 a second. Unlike the timer jumps
    // above, this also moves the display along.
    auto runUntil = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 120 * 60 && !pred(); ++i) Run(1.0 / 60);
        return pred();
    };
    for (size_t r = 0; r < want.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "round " << r);
        ASSERT_TRUE(runUntil([&] { return ready("drawBtn"); }));
        if (ItemModelObj* it = UseAt(p->lvlMdl(), static_cast<int>(r), statue->Id, barrel->Id)) {
            const auto& row = p->lvlMdl().itemCards();
            // The position in the model's row picks the cell to tap, since the row shows the items
            // in the same order. The check that follows catches a list with too few cells.
            const size_t at = std::find(row.begin(), row.end(), it) - row.begin();
            auto cells = Cells(p->ItemList());
            ASSERT_LT(at, cells.size());
            ASSERT_TRUE(Click(cells[at]->Find("cardFrame")));
            Run(0.4);
            auto open = OpenDetails();
            ASSERT_EQ(open.size(), 1u);
            auto* d = dynamic_cast<ItemDetailPanel*>(open[0]);
            ASSERT_TRUE(d && d->clearBtn->activeInHierarchy());
            ASSERT_TRUE(Click(d->clearBtn.get()));
            Run(0.4);
            ASSERT_TRUE(Click(UIMgr::GU<TipDlg>()->okBtn));
            // The draw button can be waited for only after the offer from praying has been
            // answered; a draw before that would not match the first run.
            ASSERT_TRUE(runUntil([&] { return !p->headlessOffer().rules().pending(); }));
            ASSERT_TRUE(runUntil([&] { return ready("drawBtn"); }));
        }
        ASSERT_TRUE(Click(p->gameObject().Find("drawBtn")));
        ASSERT_TRUE(runUntil([&] { return ready("settleBtn"); }));
        ASSERT_TRUE(Click(p->gameObject().Find("settleBtn")));
        // The last round may end with the level choice instead of a new draw, so either one ends
        // the wait.
        runUntil([&] { return ready("drawBtn") || p->headlessDialogs().levelChooseOpened > 0; });
        // Stops at the first round that differs, because the rounds after it would differ as a
        // consequence.
        ASSERT_EQ(Round(p->lvlMdl()), want[r]);
    }
    auto holds = [](const RoundState& st, int id) {
        return std::any_of(st.items.begin(), st.items.end(),
                           [id](auto e) { return e.first == id; });
    };
    // want[r] is the state after round r. The statue is used before the draw of round 2, so it is
    // present in want[1] and gone in want[2]; the barrel goes between want[3] and want[4]. Without
    // this, two runs that both skipped the items would pass.
    EXPECT_TRUE(holds(want[1], statue->Id) && !holds(want[2], statue->Id)) << "the statue was used";
    EXPECT_TRUE(holds(want[3], barrel->Id) && !holds(want[4], barrel->Id))
        << "the barrel was poured";
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
}

// The offer screen on the level screen: a tap on an offered card (not its take button) opens the
// card's detail and takes nothing.
TEST_F(CardDetailTest, ATapOnAnOfferedCardOpensItsDetail) {
    // Registers the real offer panel, so that the offer waits on screen for a tap.
    RegisterAddCardPanel();
    FreshRecord();
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    AddCardPanel* offer = UIMgr::GU<AddCardPanel>();
    ASSERT_TRUE(p && offer);
    p->OnEnter(false);
    auto ready = [&](const char* btn) {
        tv::SceneObject* o = p->gameObject().Find(btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    };
    auto runUntil = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 120 * 60 && !pred(); ++i) Run(1.0 / 60);
        return pred();
    };
    ASSERT_TRUE(runUntil([&] { return ready("drawBtn"); }));
    ASSERT_TRUE(Click(p->gameObject().Find("drawBtn")));
    ASSERT_TRUE(runUntil([&] { return ready("settleBtn"); }));
    ASSERT_TRUE(Click(p->gameObject().Find("settleBtn")));
    // Being visible is not enough: the panel must also have its cells and be unlocked before a tap
    // on a card means anything.
    ASSERT_TRUE(runUntil([&] {
        return offer->gameObject().activeInHierarchy() && !offer->locked() &&
               !offer->cells().empty();
    }));
    Run(0.5);
    // A copy, not a reference, so the comparison after the tap can show whether the saved offer
    // has changed.
    const std::vector<int> offered = SaveData::Ins().curAddCrd;
    ASSERT_EQ(offered.size(), 3u);
    // Cell 1 belongs to offered[1], so the detail can be checked against the saved id at the same
    // position.
    ASSERT_TRUE(Click(offer->cells()[1]->gameObject().Find("face")));
    Run(0.4);
    auto open = OpenDetails();
    ASSERT_EQ(open.size(), 1u);
    ASSERT_TRUE(dynamic_cast<FoodDetailPanel*>(open[0]));
    EXPECT_EQ(open[0]->iCardCfg->idCfg(), offered[1]);
    EXPECT_EQ(SaveData::Ins().curAddCrd, offered) << "nothing taken";
    ASSERT_TRUE(Click(open[0]->gameObject().Find("CloseBtn")));
    Run(0.5);
    EXPECT_TRUE(OpenDetails().empty());
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
}

// A list of cards: the unlock dialog's cells open the detail of their card, food or item; an item
// shown there is not the run's.
TEST_F(CardDetailTest, ATapInTheUnlockListOpensTheCardsDetail) {
    Start();
    // Set to the same level that Entries is asked for below, so the dialog and the expected list
    // describe the same unlock.
    SaveData::Ins().passedLvlNum = 1;
    const auto entries = UnlockCardDlg::Entries(1);
    UnlockCardDlg* dlg = UIMgr::GU<UnlockCardDlg>();
    ASSERT_TRUE(dlg);
    dlg->PopUp(std::any{});
    Run(0.4);
    YListSc* list = dlg->gameObject().Find("btnList")->GetComponent<YListSc>();
    ASSERT_EQ(list->viewList().size(), entries.size());
    int opened = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An empty entry still takes a place in the list, which is why the sizes match above and
        // the index stays valid for both.
        if (!entries[i]) continue;
        SCOPED_TRACE(entries[i]->nameCfg());
        ASSERT_TRUE(Click(list->viewList()[i]->gameObject().Find("cardFrame")));
        Run(0.4);
        auto open = OpenDetails();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->iCardCfg, entries[i]);
        const bool item = dynamic_cast<const ItemCardCfgObj*>(entries[i]) != nullptr;
        // Compares two truth values, so it fails for an item without an item panel and also for a
        // food that gets one.
        EXPECT_EQ(dynamic_cast<ItemDetailPanel*>(open[0]) != nullptr, item);
        if (auto* d = dynamic_cast<ItemDetailPanel*>(open[0])) {
            EXPECT_EQ(d->itemModel(), nullptr);
        }
        // Each detail is closed before the next tap; otherwise the count of one open dialog would
        // fail in the next pass.
        ASSERT_TRUE(Click(open[0]->gameObject().Find("CloseBtn")));
        Run(0.5);
        ++opened;
    }
    // If every entry were empty, the loop would pass without opening a single detail.
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(OpenDetails().empty());
}

// A food card block of a template, and the food-only list cell.
TEST_F(CardDetailTest, AFoodBlockAndAFoodCellShowTheirDefinition) {
    Start();
    const auto& fox = dynamic_cast<const FoodCardCfgObj&>(Food(CampSampleRun::FoodId("fox")));
    // A block made of only the children that are read below, with names equal to the fields they
    // fill, plus a food-only list to try the cell.
    auto tree = tv::ViewTemplate::BuildFromText(R"({"name": "block",
        "components": [{"type": "FdCdDetailSc"}], "children": [
        {"name": "nameText", "components": [{"type": "Text"}]},
        {"name": "img", "components": [{"type": "Image"}]},
        {"name": "tipTxt", "components": [{"type": "TextPro"}]},
        {"name": "foodAddTxt", "components": [{"type": "TextPro"}]},
        {"name": "starList", "components": [{"type": "StarListSc"}], "children": [
            {"name": "star", "components": [{"type": "YCellParSc"}]}]},
        {"name": "list", "components": [{"type": "YListSc"}], "children": [
            {"name": "cell", "components": [{"type": "FoodCardBtnCell"}, {"type": "FoodCardSc"}],
             "children": [{"name": "cardFrame", "components": [{"type": "Image"}], "children": [
                {"name": "nameText", "components": [{"type": "Text"}]},
                {"name": "img", "components": [{"type": "Image"}]}]}]}]}]})");
    tv::SceneObject* o = tv::SceneObject::Instantiate(*tree, UIMgr::Ins().NormalTf.get());
    auto* b = o->GetComponent<FdCdDetailSc>();
    ASSERT_TRUE(b);
    b->Init(&fox);
    EXPECT_EQ(b->nameText->text(), fox.Name);
    EXPECT_EQ(b->img->sprite(), "Img/ico/" + fox.icoName);
    // No frame runs in this test, so the rich text has not been processed and the text still
    // equals its source, tags included. The "[food]" in the yield line is there for the same
    // reason.
    EXPECT_EQ(b->tipTxt->text(), fox.Tip);
    EXPECT_EQ(b->foodAddTxt->text(), "每次获取" + std::to_string(fox.foodAdd) + "份[food]");
    EXPECT_TRUE(b->foodAddTxt->gameObject().activeSelf());
    EXPECT_EQ(Cells(b->starList).size(), static_cast<size_t>(fox.starNum));
    // A card that yields nothing hides the line; a yielding card after it shows it again.
    const int none = NoYieldFoodId();
    ASSERT_NE(none, 0) << "no food card without a yield in the tables";
    b->Init(&dynamic_cast<const FoodCardCfgObj&>(Food(none)));
    EXPECT_FALSE(b->foodAddTxt->gameObject().activeSelf());
    b->Init(&fox);
    EXPECT_TRUE(b->foodAddTxt->gameObject().activeSelf());
    EXPECT_EQ(b->foodAddTxt->text(), "每次获取" + std::to_string(fox.foodAdd) + "份[food]");

    auto* list = o->Find("list")->GetComponent<YListSc>();
    list->Init(std::vector<const ICardCfg*>{&fox});
    ASSERT_EQ(list->viewList().size(), 1u);
    // In this template the cell and the card view are two components of the same object, which is
    // why CardName can read the name from the cell itself.
    auto* cell = dynamic_cast<FoodCardBtnCell*>(list->viewList()[0]);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->cfg, &fox);
    ASSERT_TRUE(cell->model() && cell->model()->asFood());
    EXPECT_EQ(CardName(&cell->gameObject()), fox.Name);
}

}  // namespace
