// The meal page and the result dialogs as a player sees them: their previews through the software
// renderer, kept as build/screens/<Name>.png, with their content and the safe area checked.
#include "ui/LevelDialogs.h"

#include <memory>
#include <vector>

#include "ShotFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/LevelModel.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"

namespace {

class LevelDialogsShotTest : public uitest::ShotTest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        ShotTest::SetUp();
        LevelPanel::ClearHooks();
        RegisterLevelDialogPreviews();
    }
    void TearDown() override {
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        ShotTest::TearDown();
    }
};

bool ShowsText(const tv::SceneObject& root, const std::string& s) {
    std::vector<tv::Text*> texts;
    root.GetComponentsInChildren(texts);
    for (tv::Text* t : texts)
        if (t->gameObject().activeInHierarchy() && t->text().find(s) != std::string::npos)
            return true;
    return false;
}

TEST_F(LevelDialogsShotTest, EachDialogShowsItsContentInsideTheSafeArea) {
    struct Case {
        const char* preview;
        const char* panel;
        std::vector<std::string> texts;  // shown somewhere on the panel
    };
    const Case cases[] = {
        {"EatPanel", "UINormal/EatPanel", {"第1周结束", "库存12份", "已酿4份", "已酿7份", "开 饭"}},
        {"PassLvlDlg", "DialogUI/PassLvlDlg", {"挑战成功", "×15", "双倍", "领 取"}},
        {"PassLvlDlgEndless", "DialogUI/PassLvlDlg", {"×50", "无尽模式", "领 取"}},
        {"EndlessOverDlg", "DialogUI/EndlessOverDlg", {"本次无尽模式坚持到：第20周", "×15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(c.preview, error)) << error;
        Frames();
        tv::SceneObject* root = UIMgr::Ins().canvasTf->Find(c.panel);
        ASSERT_TRUE(root && root->activeInHierarchy());
        for (const std::string& s : c.texts) EXPECT_TRUE(ShowsText(*root, s)) << s;

        // Texts and buttons on show lie inside the safe area; buttons are big enough to tap.
        const std::vector<tv::Text*> texts = uitest::ShownTexts(*root);
        for (tv::Text* t : texts)
            uitest::ExpectInSafeArea(t->gameObject(),
                                     t->gameObject().name() + " \"" + t->text() + "\"");
        // A dialog keeps its texts (its diamond counter too) inside its own panel.
        if (root->name() != "EatPanel") {
            const uitest::Box panel = uitest::WorldBox(*root);
            for (tv::Text* t : texts)
                EXPECT_TRUE(uitest::WorldBox(t->gameObject()).Inside(panel))
                    << t->gameObject().name() << " \"" << t->text() << "\"";
        }
        std::vector<tv::Button*> buttons;
        root->GetComponentsInChildren(buttons);
        for (tv::Button* b : buttons) {
            if (!b->gameObject().activeInHierarchy()) continue;
            uitest::ExpectTapSize(b->gameObject(), b->gameObject().name());
            uitest::ExpectInSafeArea(b->gameObject(), b->gameObject().name());
        }

        const uitest::Picture s = Shoot(c.preview);
        ASSERT_TRUE(s);
        ASSERT_EQ(s.width(), 720);
        EXPECT_GT(s.Colours(), 40u);  // drawn, not blank
        // The dialog's panel colour (#2B2E45) shows in its middle.
        const uint32_t mid = s.At(300, root->name() == "EatPanel" ? -520 : 150);
        EXPECT_LT((mid >> 16) & 0xFF, 0x60) << std::hex << mid;
        EXPECT_GT(mid & 0xFF, (mid >> 16) & 0xFF) << std::hex << mid;  // blue over red

        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        app.reset();
        uitest::ResetUI();
        OpenApp();
        LevelPanel::ClearHooks();
    }
}

}  // namespace
