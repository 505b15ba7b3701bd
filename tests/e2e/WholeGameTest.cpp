// The whole game, headless, from the start screen, driven by clicks on object paths: a level
// picked from the list and played to its pass (the offers chosen by the simulator's expert), the
// reward collected, the next level and the unlock dialog, a challenge abandoned from the settings
// and back to the start screen; a failed run; an endless run to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "InProcessGame.h"
#include "config/CfgMgr.h"
#include "foundation/startup/StartupScene.h"
#include "platform/Random.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"
#include "rules/meta/StrengthGOSc.h"
#include "rules/sim/ExpertPolicy.h"
#include "ui/AddCardPanel.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"

namespace {

class WholeGameTest : public e2e::InProcessGameTest {
  protected:
    // The game from its start: a record already in the store (or none), the chain, the start
    // screen.
    void Start(const SaveData* rec = nullptr) {
        if (rec) store->Put("save", SaveData::Encode(*rec));
        StartupScene::Load();
        ASSERT_TRUE(RunUntil([&] { return Shown("StartPanel"); }, 2)) << "no start screen";
    }

    tv::SceneObject* Panel(const std::string& name) {
        for (tv::SceneObject* layer : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()})
            for (size_t i = 0; layer && i < layer->childCount(); ++i)
                if (layer->GetChild(i)->name() == name) return layer->GetChild(i);
        return nullptr;
    }
    std::string ShownPanels() {
        std::string out;
        for (tv::SceneObject* layer : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()})
            for (size_t i = 0; layer && i < layer->childCount(); ++i)
                if (layer->GetChild(i)->activeSelf()) out += layer->GetChild(i)->name() + " ";
        return out;
    }
    bool Shown(const std::string& name) {
        tv::SceneObject* o = Panel(name);
        return o && o->activeInHierarchy();
    }
    tv::SceneObject* At(const std::string& panel, const std::string& path) {
        tv::SceneObject* p = Panel(panel);
        tv::SceneObject* o = p ? p->Find(path) : nullptr;
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    bool Ready(tv::SceneObject* o) {
        auto* b = o ? o->GetComponent<tv::Selectable>() : nullptr;
        return b && b->interactable();
    }
    // A click on the active object at `path` of the panel; false when it is not there.
    bool Press(const std::string& panel, const std::string& path) {
        tv::SceneObject* o = At(panel, path);
        return o && Click(o);
    }
    // Presses once the object shows (at most `seconds` of game time), then lets the screen move.
    void PressWhenShown(const std::string& panel, const std::string& path, double seconds = 5) {
        ASSERT_TRUE(RunUntil([&] { return At(panel, path) != nullptr; }, seconds))
            << panel << "/" << path << " never showed; shown: " << ShownPanels();
        Run(0.5);
        ASSERT_TRUE(Press(panel, path)) << panel << "/" << path;
        Run(0.5);
    }
    std::string Label(const std::string& panel, const std::string& path) {
        tv::SceneObject* o = At(panel, path);
        tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string CellPath(int lvl) {
        return std::string(LevelChoosePanel::LIST_PATH) + "/" + ChooseCellSc::CellName(lvl);
    }

    // From the level list: the level's cell, its challenge; the level screen at 4x speed.
    void Challenge(int lvl) {
        PressWhenShown("LevelChoosePanel", CellPath(lvl));
        PressWhenShown("LvlDetailDlg", "challengeBtn");
        ASSERT_TRUE(Shown("LevelPanel"));
        PressWhenShown("LevelPanel", "settingBtn");
        PressWhenShown("SettingDlg", "speedGroup/fastTgl");
        PressWhenShown("SettingDlg", "CloseBtn");
        ASSERT_EQ(tv::GameClock::Ins().timeScale(), 4.0f);
    }

    // Plays the run by its buttons until `done`: draw, settle, eat, and each offer as `choose`
    // says (a card's choose button, skip or refresh). At most `seconds` of game time.
    using Chooser = std::function<OfferAction(const OfferInfo&, const LevelModel&)>;
    bool Play(const Chooser& choose, const std::function<bool()>& done, double seconds) {
        double wait = 0;
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            scene().Tick(1.0 / 60);
            if ((wait -= 1.0 / 60) > 0) continue;
            if (Act(choose)) wait = 0.25;
        }
        return done();
    }
    bool Act(const Chooser& choose) {
        if (Shown("AddCardPanel")) {
            auto* offer = UIMgr::GU<AddCardPanel>();
            if (offer->locked() || offer->cells().empty()) return false;
            const OfferAction a = choose(offer->rules().Info(), LevelPanel::Ins()->lvlMdl());
            if (a.kind == OfferAction::Take) {
                tv::SceneObject* b = offer->cells()[a.index]->gameObject().Find("ChooseBtn");
                return b && b->activeInHierarchy() && Click(b);
            }
            return Press("AddCardPanel", a.kind == OfferAction::Refresh ? "refreshBtn" : "JumpBtn");
        }
        if (Shown("EatPanel"))
            return Ready(At("EatPanel", "all/eatBtn")) && Press("EatPanel", "all/eatBtn");
        if (!Shown("LevelPanel") || Shown("SettingDlg")) return false;
        for (const char* b : {"drawBtn", "settleBtn"})
            if (Ready(At("LevelPanel", b)) && LevelPanel::Ins()->logic().settleBtnInteractable() ==
                                                  (std::string(b) == "settleBtn"))
                return Press("LevelPanel", b);
        return false;
    }
    // Challenges the level from the list and plays it with the expert until a run passes: a
    // failed run's dialog leads back to the list and the next try (stamina topped up as the
    // stamina dialog would). True with the pass dialog open.
    bool PlayToPass(int lvl, int tries) {
        for (int i = 0; i < tries; ++i) {
            if (StrengthGOSc::Ins().CurrStrenNum() == 0) StrengthGOSc::Ins().changeStrenNum(5);
            Challenge(lvl);
            if (::testing::Test::HasFatalFailure()) return false;
            Play(
                Expert(), [&] { return Shown("PassLvlDlg") || Shown("TipDlg"); }, 3000);
            if (Shown("PassLvlDlg")) return true;
            if (!Shown("TipDlg")) return false;  // neither passed nor failed: stuck
            EXPECT_EQ(Label("TipDlg", "titleTxt"), "挑战失败");
            PressWhenShown("TipDlg", "CloseBtn");
            if (!Shown("LevelChoosePanel")) return false;
        }
        return false;
    }
    Chooser Expert() {
        auto expert = std::make_shared<ExpertPolicy>();
        return [expert](const OfferInfo& info, const LevelModel& run) {
            return expert->ChooseOffer(info, run);
        };
    }
    static Chooser SkipAll() {
        return [](const OfferInfo&, const LevelModel&) { return OfferAction::SkipIt(); };
    }
};

TEST_F(WholeGameTest, PassALevelCollectTheRewardStartTheNextAbandonItAndGoBack) {
    Start();
    PressWhenShown("StartPanel", "startBtn");
    ASSERT_TRUE(PlayToPass(1, 10)) << "no pass of level 1 in 10 runs; shown: " << ShownPanels();
    const int diamonds = SaveData::Ins().diamond;
    PressWhenShown("PassLvlDlg", "receiveBtn");
    EXPECT_EQ(SaveData::Ins().diamond, diamonds + 5);  // level 1 × 5, paid once
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 1);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    // The level list with level 2 next, the unlock dialog over it.
    ASSERT_TRUE(RunUntil([&] { return Shown("UnlockCardDlg"); }, 3));
    EXPECT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_EQ(Label("LevelChoosePanel", CellPath(1)), "难度-1\n\n(已通关)");
    EXPECT_EQ(Label("LevelChoosePanel", CellPath(2)), "难度-2\n\n(未通关)");
    PressWhenShown("UnlockCardDlg", "CloseBtn");
    EXPECT_FALSE(Shown("UnlockCardDlg"));
    EXPECT_EQ(SaveData::Ins().diamond, diamonds + 5);
    // Level 2, abandoned from the settings.
    Challenge(2);
    // The settings open between deals.
    ASSERT_TRUE(Play(
        Expert(),
        [&] {
            LevelModel& m = LevelPanel::Ins()->lvlMdl();
            return m.currDrawNum() >= 1 && m.allowSetting() && Ready(At("LevelPanel", "drawBtn"));
        },
        120));
    PressWhenShown("LevelPanel", "settingBtn");
    PressWhenShown("SettingDlg", "AbandonBtn");
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 1.0f);
    EXPECT_FALSE(Shown("LevelPanel"));
    PressWhenShown("LevelChoosePanel", "CloseBtn");
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_EQ(Label("StartPanel", "startBtn"), "开始游戏");
    EXPECT_TRUE(At("StartPanel", "talentBtn"));
    // What the store holds is what the screens show.
    SaveData stored;
    SaveData::Decode(store->Get("save"), stored);
    EXPECT_EQ(stored.passedLvlNum, 1);
    EXPECT_EQ(stored.curLvlNum, 0);
}

TEST_F(WholeGameTest, AFailedRunEndsInTheLevelList) {
    Start();
    PressWhenShown("StartPanel", "startBtn");
    Challenge(1);
    ASSERT_TRUE(Play(
        SkipAll(), [&] { return Shown("TipDlg") || Shown("PassLvlDlg"); }, 900));
    ASSERT_TRUE(Shown("TipDlg")) << "the run did not fail";
    EXPECT_EQ(Label("TipDlg", "titleTxt"), "挑战失败");
    PressWhenShown("TipDlg", "CloseBtn");
    EXPECT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 0);
    EXPECT_EQ(Label("LevelChoosePanel", CellPath(1)), "难度-1\n\n(未通关)");
}

TEST_F(WholeGameTest, AnEndlessRunToItsEnd) {
    // The first level that unlocks no cards goes on endless; the player has passed those below.
    int lvl = 0, weeks = 0;
    for (const auto& [id, row] : CfgMgr::Ins().lvlCfgObjs)
        if (row.foodIdArr.empty()) {
            lvl = id;
            weeks = row.passLvlNum;
            break;
        }
    ASSERT_GT(lvl, 0) << "no level allows endless play";
    SaveData rec;
    rec.passedLvlNum = lvl - 1;
    rec.curStrnNum = 5;
    Start(&rec);
    PressWhenShown("StartPanel", "startBtn");
    ASSERT_TRUE(PlayToPass(lvl, 20))
        << "no pass of level " << lvl << " in 20 runs; shown: " << ShownPanels();
    PressWhenShown("PassLvlDlg", "endlessBtn");
    EXPECT_TRUE(Shown("LevelPanel"));
    EXPECT_EQ(SaveData::Ins().passedLvlNum, lvl);
    // On without taking cards until the camp goes hungry.
    ASSERT_TRUE(Play(
        SkipAll(), [&] { return Shown("EndlessOverDlg"); }, 3000));
    const int week = SaveData::Ins().curWeekNum;
    PressWhenShown("EndlessOverDlg", "receiveBtn");
    EXPECT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    ASSERT_TRUE(SaveData::Ins().endlessRec.contains(lvl));
    const int best = SaveData::Ins().endlessRec.at(lvl);
    EXPECT_GT(best, weeks);
    EXPECT_LE(best, week);
    EXPECT_EQ(Label("LevelChoosePanel", CellPath(lvl)),
              "难度-" + std::to_string(lvl) + "\n\n无尽记录\n第" + std::to_string(best) + "周");
}

}  // namespace
