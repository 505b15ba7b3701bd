// Pictures of the camp page and the card details through the software renderer, kept in
// build/screens/: each shows its content inside the safe area, and every button and card cell is
// big enough to tap and not covered by anything.
#include <functional>

#include "CampFixture.h"
#include "ShotFixture.h"
#include "platform/engine/sdl/app/App.h"
#include "ui/PanelPreviews.h"
#include "ui/TextPro.h"

namespace {

using camptest::CampTest;

// One row per picture. The preview and panel names differ where several previews show the same
// panel, as CampPanelCleared does with CampPanel.
struct Shot {
    const char* preview;
    const char* panel;  // the shown panel's object name
    std::function<void(tv::SceneObject&, const uitest::Picture&)> content;
};

// GoogleTest finds this by argument-dependent lookup and prints the preview's name for a failing
// row instead of the bytes of the struct.
void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.preview;
}

class CampShotsTest : public CampTest, public testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        // The preview loads the UI scene itself.
        CfgMgr::Ins();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        // Calls the grandparent directly, because CampTest::SetUp would load a scene of its own;
        // its table and hook steps are therefore repeated here.
        UITest::SetUp();
        InstallCampHooks();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterCampPanelPreviews();
    }
    void TearDown() override {
        // The preview is disposed while the app still exists; the shared teardown follows once
        // both are gone.
        DisposeCampPreview();
        app.reset();
        CampTest::TearDown();
    }
    std::unique_ptr<tv::App> app;
};

// Matches by prefix, so an object name may carry a suffix. A later match replaces an earlier one:
// the result is the last in child order, and a panel under NormalTf wins over one under dialogUI.
// Null when nothing active matches.
tv::SceneObject* Panel(const char* name) {
    tv::SceneObject* found = nullptr;
    for (auto* layer : {UIMgr::Ins().dialogUI.get(), UIMgr::Ins().NormalTf.get()})
        for (size_t i = 0; layer && i < layer->childCount(); ++i) {
            tv::SceneObject* o = layer->GetChild(i);
            if (o->activeInHierarchy() && o->name().rfind(name, 0) == 0) found = o;
        }
    return found;
}

// Red over blue: parchment; blue over red: the item card's face.
bool Warm(uint32_t px) {
    // Red sits in bits 16 to 23 and blue in bits 0 to 7. For 0xF0E0C0 that is 240 against 192, so
    // warm; equal values count as not warm.
    return ((px >> 16) & 0xFF) > (px & 0xFF);
}

// Serves both tabs. The minimum of three cells keeps an empty list from passing the name check
// without comparing anything.
void CardsShown(tv::SceneObject& root, const uitest::Picture&) {
    auto* list = root.GetComponent<CampPanel>()->list;
    ASSERT_GE(CampTest::Cells(list).size(), 3u);
    for (tv::SceneObject* c : CampTest::Cells(list)) EXPECT_NE(CampTest::CardName(c), "<none>");
}

// Builds the check for one kind of card. The flag is captured by value because the returned
// function outlives this call.
std::function<void(tv::SceneObject&, const uitest::Picture&)> Face(bool food) {
    return [food](tv::SceneObject& root, const uitest::Picture& s) {
        auto* d = root.GetComponent<DetailDadPanel>();
        ASSERT_TRUE(d && d->iCardCfg);
        EXPECT_FALSE(d->tipTxt->text().empty());
        EXPECT_EQ(d->tipTxt->text().find('['), std::string::npos) << "a tag left as text";
        // The large card's face, beside its icon.
        const tv::Vec3 c = d->card->transform().position();
        // Sampled 190 to the left of the card's centre. Food must be warm there and an item must
        // not, so one comparison covers both kinds.
        EXPECT_EQ(Warm(s.At(c.x - 190, c.y)), food);
    };
}

const Shot kShots[] = {
    {"CampPanel", "CampPanel", CardsShown},
    {"CampPanelCleared", "CampPanel", CardsShown},
    {"CampDetailDlg", "CampDetailDlg",
     [](tv::SceneObject& root, const uitest::Picture&) {
         EXPECT_EQ(CampTest::TextAt(&root, "peopleNum").rfind("×", 0), 0u);
         EXPECT_EQ(CampTest::TextAt(&root, "foodNeedNum").rfind("×", 0), 0u);
     }},
    {"FoodDetailPanel", "FoodDetailPanel", Face(true)},
    {"ItemDetailPanel", "ItemDetailPanel", Face(false)},
    {"ItemDetailBarrel", "ItemDetailPanel", Face(false)},
};

TEST_P(CampShotsTest, ShowsItsContentInsideTheSafeAreaWithTappableTargets) {
    const Shot& shot = GetParam();
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show(shot.preview, error)) << error;
    // Sixty fixed frames let the opening finish before positions are measured.
    for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
    tv::SceneObject* root = Panel(shot.panel);
    ASSERT_TRUE(root);

    for (tv::Text* t : uitest::ShownTexts(*root))
        uitest::ExpectInSafeArea(t->gameObject(),
                                 t->gameObject().name() + " \"" + t->text() + "\"");
    // Buttons and card cells: big enough, and the topmost thing at their centre.
    std::vector<tv::SceneObject*> targets;
    std::vector<tv::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    for (tv::Button* b : buttons) targets.push_back(&b->gameObject());
    std::vector<YCellParSc*> cells;
    root->GetComponentsInChildren(cells);
    // The search also returns other list cells; only the two card cell kinds are treated as tap
    // targets.
    for (YCellParSc* c : cells)
        if (dynamic_cast<CardBtnCell*>(c) || dynamic_cast<CampFdCrdCell*>(c))
            targets.push_back(&c->gameObject());
    for (tv::SceneObject* o : targets) {
        // A hidden button cannot be tapped, so its size and cover are not checked.
        if (!o->activeInHierarchy()) continue;
        uitest::ExpectTapSize(*o, o->name());
        uitest::ExpectUncovered(*o, o->name());
    }

    const uitest::Picture s = uitest::Shoot(*app, shot.preview);
    ASSERT_TRUE(s);
    ASSERT_EQ(s.width(), 720);
    EXPECT_GT(s.Colours(), 40u) << "drawn, not blank";
    // Runs after the picture is taken, because some checks read its pixels.
    shot.content(*root, s);
}

INSTANTIATE_TEST_SUITE_P(Previews, CampShotsTest, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<Shot>& i) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the preview names in the
                             // table.
                             return std::string(i.param.preview);
                         });

}  // namespace
