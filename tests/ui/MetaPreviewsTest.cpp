// The talent screen and the reward dialogs through the software renderer, on their previews' sample
// record: what they show, the safe area, the tap targets. The pictures stay in build/screens/.
#include <algorithm>

#include "ShotFixture.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/TalentPanel.h"

namespace {

class MetaPreviewsTest : public uitest::ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        ResetThreadState(3, 1003);
        RegisterMetaPanelPreviews();
    }
    void TearDown() override {
        ResetThreadState(3, 1003);
        ShotTest::TearDown();
    }

    // Shows the preview, lets it settle, keeps its picture; checks the texts and the tap targets
    // under `root`.
    void Check(const char* name, tv::SceneObject* (*root)()) {
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(name, error)) << error;
        CheckScreen(name, root);
    }

    static std::string TextAt(tv::SceneObject* root, const char* path) {
        tv::SceneObject* o = root->Find(path);
        auto* t = o ? o->GetComponent<tv::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST_F(MetaPreviewsTest, TalentScreen) {
    Check("TalentPanel", [] { return &UIMgr::GU<TalentPanel>()->gameObject(); });
    TalentPanel* p = UIMgr::GU<TalentPanel>();
    tv::SceneObject& o = p->gameObject();
    EXPECT_EQ(TextAt(&o, "DiamondSc/numTxt"), "2860");
    ASSERT_GE(p->list->viewList().size(), 4u);
    // The raised cards first: the top one at level 10 without its button.
    auto* top = dynamic_cast<TalentCell*>(p->list->viewList()[0]);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->lvlNum, 10);
    EXPECT_FALSE(top->lvlUpBtn->activeSelf());
    EXPECT_NE(TextAt(&top->gameObject(), "card/cardFrame/nameText"), "");
}

TEST_F(MetaPreviewsTest, DiamondDialog) {
    Check("AddDiamondDlg", [] { return &UIMgr::GU<AddDiamondDlg>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<AddDiamondDlg>()->gameObject();
    EXPECT_EQ(TextAt(o, "todayTimes"), "3/10");
    EXPECT_EQ(TextAt(o, "diamondNumTxt"), "+100");
    EXPECT_EQ(TextAt(o, "DiamondSc/numTxt"), "2860");
}

TEST_F(MetaPreviewsTest, StaminaDialog) {
    Check("AddStrenthDlg", [] { return &UIMgr::GU<AddStrenthDlg>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<AddStrenthDlg>()->gameObject();
    EXPECT_EQ(TextAt(o, "StrenthUI/numTxt"), "0/5");
    // 600 - 168 s to the next point, less the second the step may have counted since.
    const std::string left = TextAt(o, "StrenthUI/timeTxt");
    EXPECT_TRUE(left == "07:12" || left == "07:11") << left;
}

TEST_F(MetaPreviewsTest, UnlockDialog) {
    Check("UnlockCardDlg", [] { return &UIMgr::GU<UnlockCardDlg>()->gameObject(); });
    EXPECT_EQ(UIMgr::GU<UnlockCardDlg>()->btnList->viewList().size(), 5u);  // level 3: 3 + 2
}

// The counters on the list cards ("0/2", "50%") carry a dark rim, so they read on the blue face.
TEST_F(MetaPreviewsTest, ListCardCountersReadOnTheBlueItemCards) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("TalentPanel", error)) << error;
    Frames(30);
    TalentPanel* p = UIMgr::GU<TalentPanel>();
    ASSERT_TRUE(Click(p->gameObject().Find("tabs/itemTab")));
    Frames(30);
    const uitest::Picture s = Shoot("TalentItems");
    ASSERT_TRUE(s);
    auto luma = [&s](float x, float y) {
        const uint32_t px = s.At(x, y);
        return static_cast<int>(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF));
    };
    const uitest::Box view = uitest::WorldBox(*p->gameObject().Find("Scroll View/Viewport"));
    int counters = 0;
    for (YCellParSc* c : p->list->viewList()) {
        tv::SceneObject* frame = c->gameObject().Find("card/cardFrame");
        tv::SceneObject* num = frame ? frame->Find("tipNum") : nullptr;
        auto* t = num ? num->GetComponent<tv::Text>() : nullptr;
        if (!t || !num->activeInHierarchy() || t->text().empty()) continue;
        const uitest::Box card = uitest::WorldBox(*frame), box = uitest::WorldBox(*num);
        if (!card.Inside(view)) continue;
        ++counters;
        const int face = luma(card.x0 + 16, (card.y0 + card.y1) / 2);
        int darkest = 3 * 255;
        for (float y = box.y0 + 1; y < box.y1; y += 1)
            for (float x = box.x0 + 1; x < box.x1; x += 1) darkest = std::min(darkest, luma(x, y));
        EXPECT_GT(face, 420) << c->gameObject().path();          // the blue face
        EXPECT_LT(darkest, face / 3) << c->gameObject().path();  // the rim around the digits
    }
    EXPECT_GE(counters, 2);
}

}  // namespace
