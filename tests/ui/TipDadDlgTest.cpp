/*
 * Drives the message dialog through its one-button and two-button forms and the callbacks behind
 * its buttons. The fixture loads the scene and gets the dialog from UIMgr. A test then calls
 * PopUp, sets callbacks after it and presses a button while simulated time passes the opening and
 * closing. Callbacks last for one opening, so they must be set again after each PopUp.
 */
#include "ui/TipDadDlg.h"

#include "UIFixture.h"
#include "platform/engine/core/ui/Text.h"

namespace {

using uitest::UITest;

class TipDadDlgTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        LoadScene();
        dlg = UIMgr::GU<TipDlg>();
        ASSERT_TRUE(dlg);
    }
    tv::SceneObject* ok() { return dlg->gameObject().Find("okBtn"); }
    tv::SceneObject* close() { return dlg->GetCloseBtn(); }
    // The waits let the opening finish before the click and the closing finish after it. A failed
    // click ends only this helper, not the calling test.
    void Press(tv::SceneObject* b) {
        Run(0.35);  // opened
        ASSERT_TRUE(Click(b));
        Run(0.25);  // closed
    }
    TipDlg* dlg = nullptr;
};

TEST_F(TipDadDlgTest, OneAndTwoButtonModesFollowEachOther) {
    dlg->PopUp("提示", "是否消除这张卡?", std::nullopt, true);
    EXPECT_EQ(dlg->titleTxt->text(), "提示");
    EXPECT_EQ(dlg->contentTxt->text(), "是否消除这张卡?");
    EXPECT_EQ(ok()->transform().localScale(), tv::Vec3::one());
    EXPECT_FLOAT_EQ(close()->transform().localPosition().x, 150);
    EXPECT_EQ(dlg->closeTxt->text(), "取消");
    EXPECT_EQ(dlg->okTxt->text(), "确定");  // the template's label

    dlg->PopUp("错误", "请求网络失败，请检查网络连接", std::nullopt, false);
    // The button is hidden by scaling it to zero while its object stays active, so activeSelf()
    // does not tell the two modes apart.
    EXPECT_EQ(ok()->transform().localScale(), tv::Vec3());
    EXPECT_TRUE(ok()->activeSelf());
    // Alone, the close button moves from 150 to the middle and takes over the confirming label.
    EXPECT_FLOAT_EQ(close()->transform().localPosition().x, 0);
    EXPECT_EQ(dlg->closeTxt->text(), "确定");

    dlg->PopUp("提示", "好", std::string("知道了"), false);
    EXPECT_EQ(dlg->closeTxt->text(), "知道了");
    // The custom label applies to the one-button form only; with two buttons the close button
    // reads as cancel again.
    dlg->PopUp("提示", "好", std::string("知道了"), true);
    EXPECT_EQ(dlg->closeTxt->text(), "取消");
    EXPECT_EQ(ok()->transform().localScale(), tv::Vec3::one());
}

TEST_F(TipDadDlgTest, EachButtonRunsItsCallbackOnceAndCloses) {
    int closes = 0, oks = 0;
    dlg->PopUp("挑战失败", "食物不足，大家即将逃离营地，自谋生路去了", std::nullopt, false);
    dlg->callBack([&] { ++closes; });
    dlg->okCallBack([&] { ++oks; });
    Press(close());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(dlg->gameObject().activeSelf());

    // The callbacks are gone at the next opening.
    dlg->PopUp("重置天赋", "是否重置所有天赋，并返还所有钻石？", std::nullopt, true);
    Press(close());
    EXPECT_EQ(closes, 1);

    dlg->PopUp("重置天赋", "是否重置所有天赋，并返还所有钻石？", std::nullopt, true);
    dlg->okCallBack([&] { ++oks; });
    Run(0.35);
    ASSERT_TRUE(Click(ok()));
    ASSERT_TRUE(Click(ok()));  // a second press while it shrinks confirms nothing more
    Run(0.25);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dlg->gameObject().activeSelf());
    EXPECT_EQ(pool().liveCount(), 0u);
}

TEST_F(TipDadDlgTest, DialogOpenedFromItsOwnCallbackStaysOpen) {
    int seconds = 0;
    dlg->PopUp("提示", "第一条", std::nullopt, false);
    // The callback reopens the dialog while it is being closed, and that closing must not take the
    // new message away.
    dlg->callBack([&] {
        dlg->PopUp("提示", "第二条", std::nullopt, true);
        dlg->okCallBack([&] { ++seconds; });
    });
    Press(close());
    EXPECT_TRUE(dlg->gameObject().activeSelf());
    EXPECT_EQ(dlg->contentTxt->text(), "第二条");
    EXPECT_EQ(pool().liveCount(), 1u);

    // Replaces the callback set during the reopening, so the press counts once and not twice.
    dlg->okCallBack([&] {
        ++seconds;
        dlg->PopUp("提示", "第三条", std::nullopt, false);
    });
    Press(ok());
    EXPECT_EQ(seconds, 1);
    EXPECT_TRUE(dlg->gameObject().activeSelf());
    EXPECT_EQ(dlg->contentTxt->text(), "第三条");
    Press(close());
    EXPECT_FALSE(dlg->gameObject().activeSelf());
    EXPECT_EQ(pool().liveCount(), 0u);
}

}  // namespace
