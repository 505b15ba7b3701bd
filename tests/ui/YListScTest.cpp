/*
 * Fills a YListSc from vectors and checks which child cells are visible, which are reused and
 * which callbacks fire. The first child is the template and stays hidden; clones follow it in data
 * order, so entry i is shown by child i + 1. Clones are kept when the list shrinks and taken up
 * again when it grows. The callbacks are set on the list, not on single cells, and apply to cells
 * made by later fills.
 */
#include "ui/YListSc.h"

#include "UIFixture.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"

namespace {

using uitest::UITest;

// A cell of ints whose fill wires its inner button every time.
class NumCell : public YCellSc<int> {
    TV_COMPONENT(NumCell)
  public:
    NumCell() = default;
    void Init(const std::any& obj, YListSc* l) override {
        // The base fill takes the entry and the list before the button is wired. Since this runs
        // on every fill, wiring must replace the earlier listener, or a reused cell would report
        // one press several times.
        YCellSc<int>::Init(obj, l);
        InitInnerBtn();
    }
};

// Holds a list of one template cell with an inner button. The scene owns the holder, so the raw
// pointers here are valid only while it stays there; inits gathers values over all fills of a test
// and is not cleared between them.
class YListScTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // Registered before the template is built, which names the cell class by text.
        tv::ComponentRegistry::Ins().Register<NumCell>();
        LoadScene();
        holder = tv::SceneObject::Instantiate(*tv::ViewTemplate::BuildFromText(R"({
            "name": "list", "components": [{"type": "YListSc"}],
            "children": [{"name": "cell", "components": [{"type": "Image"}, {"type": "NumCell"}],
                          "children": [{"name": "btn", "components": [{"type": "Image"},
                                                                       {"type": "Button"}]}]}]
        })"),
                                              UIMgr::Ins().NormalTf.get());
        list = holder->GetComponent<YListSc>();
        list->onInit([this](YCellParSc* c) { inits.push_back(static_cast<NumCell*>(c)->data()); });
    }
    // Visibility of each child in order, with the template at index 0.
    std::vector<bool> Active() const {
        std::vector<bool> a;
        for (size_t i = 0; i < holder->childCount(); ++i)
            a.push_back(holder->GetChild(i)->activeSelf());
        return a;
    }
    tv::SceneObject* holder = nullptr;
    YListSc* list = nullptr;
    std::vector<int> inits;
};

TEST_F(YListScTest, FillsGrowsShrinksAndReusesCellsInChildOrder) {
    // Three entries make three clones, so there are four children with the template.
    list->Init(std::vector<int>{10, 20, 30});
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(inits, (std::vector<int>{10, 20, 30}));
    tv::SceneObject* firstCell = holder->GetChild(1);

    // One entry keeps the first clone and hides the other two, without destroying them.
    list->Init(std::vector<int>{7});
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false, false}));
    ASSERT_EQ(list->viewList().size(), 1u);
    EXPECT_EQ(&list->viewList()[0]->gameObject(), firstCell);  // reused, not cloned
    EXPECT_EQ(static_cast<NumCell*>(list->viewList()[0])->data(), 7);

    // Five entries need five clones; three exist, so two are added and the child count goes from 4
    // to 6.
    list->Init(std::vector<int>{1, 2, 3, 4, 5});
    EXPECT_EQ(holder->childCount(), 6u);  // two more clones
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(&list->viewList()[0]->gameObject(), firstCell);

    // An empty fill is valid: it hides all cells but keeps the six children for reuse.
    list->Init(std::vector<int>{});
    EXPECT_EQ(Active(), (std::vector<bool>(6, false)));
    EXPECT_TRUE(list->viewList().empty());
    EXPECT_EQ(holder->childCount(), 6u);
}

TEST_F(YListScTest, CellAndInnerButtonClicksReachTheirCallbacksOncePerPress) {
    std::vector<int> cellClicks, innerClicks;
    list->cellClkCall(
        [&](YCellParSc* c) { cellClicks.push_back(std::any_cast<int>(c->getDataObj())); });
    list->innerBtnClkCall(
        [&](YCellParSc* c) { innerClicks.push_back(static_cast<NumCell*>(c)->data()); });
    list->Init(std::vector<int>{1, 2});
    list->Init(std::vector<int>{3, 4});  // the inner buttons are wired again by the fill
    // Child 2 is the second cell, now holding 4, and child 1 the first, holding 3. A press on the
    // inner button must not count as a press on its cell, so cellClicks gets no 3.
    ASSERT_TRUE(Click(holder->GetChild(2)));
    ASSERT_TRUE(Click(holder->GetChild(1)->Find("btn")));
    EXPECT_EQ(cellClicks, std::vector<int>{4});
    EXPECT_EQ(innerClicks, std::vector<int>{3});
}

TEST_F(YListScTest, ShowingTheHolderAgainHidesItsCellsUntilTheNextFill) {
    list->Init(std::vector<int>{1, 2});
    holder->SetActive(false);
    holder->SetActive(true);
    // Three children: the template and two clones. Old data is not shown again on its own; the
    // owner has to refill the list after showing it.
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(YListScTest, EntryOfAnotherTypeStopsTheFillAtThatCell) {
    // Set directly, because Init with a typed vector could not mix types.
    list->dataList = {std::any(1), std::any(std::string("x")), std::any(3)};
    EXPECT_THROW(list->updateView(), std::runtime_error);
    // Only the cell for 1 is listed. The string throws before its cell is added or onInit runs,
    // and the 3 is never reached.
    EXPECT_EQ(list->viewList().size(), 1u);
    EXPECT_EQ(inits, std::vector<int>{1});
}

TEST_F(YListScTest, HolderWithoutTemplateCannotBeFilled) {
    auto* bare =
        tv::SceneObject::Create("bare", UIMgr::Ins().NormalTf.get())->AddComponent<YListSc>();
    EXPECT_THROW(bare->Init(std::vector<int>{1}), std::runtime_error);
    // With no entries no cell has to be cloned, so the lack of a template does no harm.
    EXPECT_NO_THROW(bare->Init(std::vector<int>{}));
}

TEST_F(YListScTest, StarRowShowsAsManyStarsAsAsked) {
    auto* stars = tv::SceneObject::Instantiate(*tv::ViewTemplate::BuildFromText(R"({
        "name": "stars", "components": [{"type": "StarListSc"}],
        "children": [{"name": "star", "components": [{"type": "Image"}, {"type": "YCellParSc"}]}]
    })"),
                                               UIMgr::Ins().NormalTf.get())
                      ->GetComponent<StarListSc>();
    // The number of stars is the number of entries; the cells carry no data of interest, so the
    // plain base cell is enough.
    stars->setStarNum(3);
    EXPECT_EQ(stars->viewList().size(), 3u);
    stars->setStarNum(0);
    EXPECT_EQ(stars->starNum, 0);
    EXPECT_TRUE(stars->viewList().empty());
    // The loop covers the template as well as the clones kept from the three stars.
    for (size_t i = 0; i < stars->gameObject().childCount(); ++i)
        EXPECT_FALSE(stars->gameObject().GetChild(i)->activeSelf());
}

}  // namespace
