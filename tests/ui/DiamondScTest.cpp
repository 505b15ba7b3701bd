// The diamond counter: spending and gaining with their notices (also on a menu, where no run
// carries notices), every counter on screen redrawn, and its button opening the diamond dialog.
#include "ui/DiamondSc.h"

#include "MetaFixture.h"
#include "rules/meta/TalentLogic.h"
#include "ui/RewardDlgs.h"

namespace {

class DiamondScTest : public metatest::MetaTest {};

TEST_F(DiamondScTest, ChangeNumSpendsGainsOrRefuses) {
    struct Case {
        const char* name;
        int start, num;
        bool ok;
        int end;
        const char* notice;  // "" for none
    };
    const Case cases[] = {
        {"spending more than there is is refused", 50, -100, false, 50, "钻石不足"},
        {"spending all of it", 100, -100, true, 0, ""},
        {"a gain shows its amount", 5, 100, true, 105, "钻石+100"},
        {"a gain of nothing still says so", 0, 0, true, 0, "钻石+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sd().diamond = c.start;
        const auto before = Notices().size();
        EXPECT_EQ(DiamondSc::ChangeNum(c.num), c.ok);  // no counter on screen
        EXPECT_EQ(sd().diamond, c.end);
        const auto now = Notices();
        if (*c.notice) {
            ASSERT_EQ(now.size(), before + 1);
            EXPECT_EQ(now.back(), c.notice);
        } else {
            EXPECT_EQ(now.size(), before);
        }
        Run(2.5);  // the notices have gone
    }
    EXPECT_EQ(RunNotice::sink(), nullptr);  // the menu's sink was only borrowed
}

TEST_F(DiamondScTest, EveryCounterOnScreenFollowsTheRecord) {
    sd().diamond = 300;
    DiamondSc* menu = DiamondSc::Place(UIMgr::Ins().NormalTf.get(), {0, 500, 0});
    DiamondSc* over = DiamondSc::Place(UIMgr::Ins().dialogUI.get(), {0, 100, 0});
    ASSERT_TRUE(menu && over);
    EXPECT_EQ(menu->txt->text(), "300");
    EXPECT_EQ(DiamondSc::Ins(), over);

    // A change through the rules (a raise, a reset) redraws them as well.
    EXPECT_TRUE(DiamondLogic::ChangeNum(-120));
    EXPECT_EQ(menu->txt->text(), "180");
    EXPECT_EQ(over->txt->text(), "180");

    // The upper one goes; the one below is the counter again and still follows.
    over->gameObject().SetActive(false);
    EXPECT_EQ(DiamondSc::Ins(), menu);
    DiamondSc::ChangeNum(20);
    EXPECT_EQ(menu->txt->text(), "200");
    EXPECT_EQ(over->txt->text(), "180");
    // Shown again, it catches up with what it missed.
    over->gameObject().SetActive(true);
    EXPECT_EQ(over->txt->text(), "200");
    menu->gameObject().SetActive(false);
    over->gameObject().SetActive(false);
    EXPECT_EQ(DiamondSc::Ins(), nullptr);
    EXPECT_TRUE(DiamondSc::ChangeNum(1));
    EXPECT_EQ(sd().diamond, 201);
}

TEST_F(DiamondScTest, ItsButtonOpensTheDiamondDialogOnce) {
    DiamondSc* counter = DiamondSc::Place(UIMgr::Ins().NormalTf.get(), {0, 500, 0});
    ASSERT_TRUE(counter);
    tv::SceneObject* o = &counter->gameObject();
    ASSERT_TRUE(ClickPath(o, "addDiamondBtn"));
    AddDiamondDlg* d = UIMgr::GU<AddDiamondDlg>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->gameObject().activeSelf());
    EXPECT_EQ(TextOf(&d->gameObject(), "todayTimes"), "0/10");
    const uint64_t openings = d->openings();
    // Hidden and shown again, the counter does not add a second listener.
    o->SetActive(false);
    o->SetActive(true);
    ASSERT_TRUE(ClickPath(o, "addDiamondBtn"));
    EXPECT_EQ(d->openings(), openings + 1);
    // The dialog's own counter has no button: it would only reopen the dialog.
    EXPECT_FALSE(d->gameObject().Find("DiamondSc/addDiamondBtn"));
}

}  // namespace
