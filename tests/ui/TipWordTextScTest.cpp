/*
 * Checks the floating notices: where they start, how far they rise, and that they return to the
 * pool when their time is up. The tests show a notice, advance simulated time and compare
 * positions and the pool's live count. Rich notices also pass through the label's tag processing,
 * which needs a tick after showing.
 */
#include "ui/TipWordTextSc.h"

#include "UIFixture.h"
#include "platform/engine/core/ui/Text.h"

namespace {

using uitest::UITest;

class TipWordTextScTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        LoadScene();
    }
};

TEST_F(TipWordTextScTest, NoticeRisesToThreeHundredAndGoesBackToThePool) {
    tv::SceneObject* a = TipWordTextSc::Show("体力-1", 2.2f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), UIMgr::Ins().canvasTf.get());
    EXPECT_EQ(a->GetComponentInChildren<tv::Text>()->text(), "体力-1");
    // The horizontal start may differ by up to 5 units either way, while the height starts at
    // exactly 0.
    EXPECT_LE(std::abs(a->transform().localPosition().x), 5.0f);
    EXPECT_EQ(a->transform().localPosition().y, 0);
    Run(1.0);
    tv::SceneObject* b = TipWordTextSc::Show("钻石不足", 2.2f);  // two float at once
    ASSERT_NE(a, b);
    // The first notice has now run 2.1 of its 2.2 seconds and is almost at the top.
    Run(1.1);
    EXPECT_NEAR(a->transform().localPosition().y, 300, 1);
    // At 2.25 seconds the first is over, while the second, started one second later, is still in
    // flight.
    Run(0.15);
    EXPECT_FALSE(pool().IsSpawned(a));
    EXPECT_TRUE(pool().IsSpawned(b));
    Run(1.2);
    EXPECT_EQ(pool().liveCount(), 0u);

    // The next notice starts from the centre again.
    tv::SceneObject* c = TipWordTextSc::Show("体力+1", 2.2f);
    EXPECT_EQ(c->transform().localPosition().y, 0);
}

TEST_F(TipWordTextScTest, RunNoticesFloatThroughTheSink) {
    RunNotice::sink(&TipWordNoticeSink::Ins());
    RunNotice::Show("请先选择卡牌");
    // The sink is shared state, so it is cleared for later tests; the notice already shown goes on
    // floating.
    RunNotice::sink(nullptr);
    ASSERT_EQ(pool().liveCount(), 1u);
    Run(2.3);
    EXPECT_EQ(pool().liveCount(), 0u);
}

TEST_F(TipWordTextScTest, RichNoticeUsesItsOwnTemplate) {
    tv::SceneObject* a = TipWordSc::Show("<color=#39B54A>+3</color>", 2.2f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), TipWordSc::TIP_WORD_NM);
    EXPECT_TRUE(a->GetComponentInChildren<tv::Text>()->richText());
}

TEST_F(TipWordTextScTest, RichNoticeShowsCardIconsInItsText) {
    tv::SceneObject* a = TipWordSc::Show("[food]+3", 2.2f);
    ASSERT_TRUE(a);
    Run(0.05);  // the label processes its text in the frame after it is shown
    auto* label = a->GetComponentInChildren<tv::Text>();
    // A match at position 0 means the text now begins with the placeholder in place of the food
    // tag.
    EXPECT_EQ(label->text().rfind("<quad ", 0), 0u);
    tv::SceneObject* icon = label->gameObject().Find("Image-food");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());
}

}  // namespace
