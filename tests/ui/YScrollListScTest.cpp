/*
 * Checks the scroll list's fill, which differs from YListSc in using the template as a live cell:
 * entry i is shown by child i, with no hidden child in front.
 */
#include "ui/YScrollListSc.h"

#include "UIFixture.h"
#include "platform/engine/core/ViewTemplate.h"

namespace {

using uitest::UITest;

class YScrollListScTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        LoadScene();
    }
};

// The template itself is cell 0; a hidden cell drops its button's listeners.
TEST_F(YScrollListScTest, TemplateServesAsTheFirstCellAndCellsAreReused) {
    tv::SceneObject* holder = tv::SceneObject::Instantiate(
        *tv::ViewTemplate::BuildFromText(
            R"({"name": "old", "components": [{"type": "YScrollListSc"}],
            "children": [{"name": "cell", "components": [{"type": "Image"}, {"type": "CellSc"}]}]})"),
        UIMgr::Ins().NormalTf.get());
    auto* list = holder->GetComponent<YScrollListSc>();
    std::vector<int> seen;
    list->onInit = [&](CellSc* c) { seen.push_back(std::any_cast<int>(c->dataObj)); };
    list->dataList = {std::any(1), std::any(2), std::any(3)};
    list->updateView();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Three entries need only two clones beside the template.
    EXPECT_EQ(holder->childCount(), 3u);
    EXPECT_EQ(list->getCell<CellSc>(0)->gameObject().name(), "cell");
    EXPECT_EQ(list->getData<int>(2), 3);
    // Valid indexes are 0 to 2; a read past the end throws.
    EXPECT_THROW(list->getData<int>(3), std::out_of_range);

    list->dataList = {std::any(9)};
    list->updateView();
    // Shrinking to one entry hides the two clones but keeps them.
    EXPECT_EQ(holder->childCount(), 3u);
    EXPECT_TRUE(holder->GetChild(0)->activeSelf());
    EXPECT_FALSE(holder->GetChild(1)->activeSelf());
    holder->SetActive(false);
    holder->SetActive(true);
    // Showing the holder again leaves even cell 0 hidden until the next updateView.
    EXPECT_FALSE(holder->GetChild(0)->activeSelf());
}

}  // namespace
