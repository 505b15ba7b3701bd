/*
 * Plays the game through its real screens by finding buttons in the scene and clicking them
 * through the event system. Update runs first through the save record, from which it learns that a
 * run began, reached a new week or ended, and then, once per step, lets Act deal with whatever is
 * on the screen. Act and its helpers return true when they pressed something or are waiting on
 * purpose, and false when nothing could be done; a long stretch of false ends the session as
 * stuck. Offer, meal and statue choices come from a SimPolicy, and Finish prints the totals and
 * reports the exit code once.
 */
#include "foundation/startup/BotSc.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ads/AdMgr.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/CardModel.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/meta/StrengthGOSc.h"
#include "rules/offers/AddCardRules.h"
#include "rules/sim/SimPolicy.h"
#include "ui/AddCardPanel.h"
#include "ui/CardDetail.h"
#include "ui/EatPanel.h"
#include "ui/ItemCellSc.h"
#include "ui/LevelPanel.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

namespace {

// An active object named `name` at or under `root`, breadth first.
tv::SceneObject* FindDeep(tv::SceneObject* root, std::string_view name) {
    // Inactive branches are not entered, so an object that is found is shown itself. Among equal
    // names the one nearest the root wins, then the earlier sibling.
    if (!root || !root->activeInHierarchy()) return nullptr;
    std::vector<tv::SceneObject*> level{root};
    while (!level.empty()) {
        std::vector<tv::SceneObject*> next;
        for (tv::SceneObject* o : level) {
            if (o->name() == name) return o;
            for (size_t i = 0; i < o->childCount(); ++i)
                if (tv::SceneObject* c = o->GetChild(i); c->activeInHierarchy()) next.push_back(c);
        }
        level.swap(next);
    }
    return nullptr;
}

// The panel of that name when it is shown.
tv::SceneObject* Panel(std::string_view name) {
    // Looks only at the direct children of the two layers, the normal one first.
    for (tv::SceneObject* layer : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()}) {
        if (!layer) continue;
        for (size_t i = 0; i < layer->childCount(); ++i) {
            tv::SceneObject* c = layer->GetChild(i);
            if (c->name() == name && c->activeInHierarchy()) return c;
        }
    }
    return nullptr;
}

// The last shown dialog (the one on top).
tv::SceneObject* TopDialog() {
    tv::SceneObject* layer = UIMgr::Ins().dialogUI.get();
    if (!layer) return nullptr;
    // The index is compared before it is decremented, so the unsigned counter visits child 0 and
    // stops without wrapping into the body.
    for (size_t i = layer->childCount(); i-- > 0;)
        if (tv::SceneObject* c = layer->GetChild(i); c->activeInHierarchy()) return c;
    return nullptr;
}

// Gives "" when the object, its "contentTxt" or the text component is absent, so callers can put
// it straight into a message.
std::string LabelOf(tv::SceneObject* o) {
    tv::SceneObject* t = o ? FindDeep(o, "contentTxt") : nullptr;
    tv::Text* text = t ? t->GetComponent<tv::Text>() : nullptr;
    return text ? text->text() : "";
}

// A raycast may hit a child of the button, such as its label, so the parents of the hit are
// searched for obj. A null hit gives false.
bool Within(tv::SceneObject* hit, tv::SceneObject* obj) {
    for (tv::SceneObject* o = hit; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

// The newest floating notice on the screen (notices rise as they age), or "".
std::string Notice() {
    tv::SceneObject* canvas = UIMgr::Ins().canvasTf.get();
    std::string text;
    float lowest = 0;
    for (size_t i = 0; canvas && i < canvas->childCount(); ++i) {
        tv::SceneObject* o = canvas->GetChild(i);
        if (!o->activeInHierarchy() ||
            (o->name() != TipWordTextSc::TIP_WORD_NM && o->name() != TipWordSc::TIP_WORD_NM))
            continue;
        const float y = o->transform().localPosition().y;
        tv::Text* t = o->GetComponentInChildren<tv::Text>(true);
        // Since notices rise with age, the lowest y is the newest: with notices at y 40 and 90,
        // the one at 40 is returned.
        if (t && (text.empty() || y < lowest)) {
            text = t->text();
            lowest = y;
        }
    }
    return text;
}

// Rounds a non-negative time to whole seconds by adding a half before truncating: 12.5 becomes "13
// s".
std::string Secs(double s) {
    return std::to_string(static_cast<long long>(s + 0.5)) + " s";
}

// How long a press of the stamina ad waits for its ad before it counts as refused, how long
// before it is pressed again, and how many refusals it takes before the bot waits for the refill
// instead (the ads cool off for up to a minute between two).
constexpr double AD_SHOW_WAIT = 1, AD_RETRY = 5;
// Twenty refusals, each noticed after 1 s, with 5 s between them, span about 115 s of game time
// before StaminaDlg gives up and closes the dialog.
constexpr int AD_REFUSALS = 20;

// Accepts the text only when the number uses all of it and lies in lo..hi; out keeps its old value
// otherwise. strtol saturates on overflow, so a huge number fails the range test.
bool ParseCount(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s || !*s || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// Takes the bot's flags out of argv and closes the gaps, leaving the rest in order for other
// parsers: {prog, --x, --bot, 3, y} becomes {prog, --x, y} with argc 3. On a bad value it stops
// with error set and argc unchanged, though earlier entries may already have moved.
bool BotSc::TakeFlags(int& argc, char** argv, int& runs, int& level, std::string& policy,
                      std::optional<uint64_t>& simSeed, std::string& error) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--bot-policy") {
            // The policy made here only proves that the name is known and is dropped at once;
            // chooser makes the one that plays.
            if (i + 1 >= argc || !SimPolicy::Make(argv[i + 1], 1)) {
                error = "--bot-policy needs random, greedy or expert";
                return false;
            }
            policy = argv[++i];
        } else if (a == "--bot-sim-seed") {
            char* end = nullptr;
            const char* v = i + 1 < argc ? argv[i + 1] : "";
            const unsigned long long n = std::strtoull(v, &end, 10);
            // A missing value arrives as "" and fails the first test. strtoull would turn "-1"
            // into a huge number instead of refusing it, hence the test for the minus.
            if (!*v || *end || *v == '-') {
                error = "--bot-sim-seed needs a whole number from 0";
                return false;
            }
            simSeed = n;
            ++i;
        } else if (a == "--bot" || a == "--bot-level") {
            int& v = a == "--bot" ? runs : level;
            if (i + 1 >= argc || !ParseCount(argv[i + 1], 1, 100000, v)) {
                error = std::string(a) + " needs a whole number from 1";
                return false;
            }
            ++i;
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    return true;
}

const char* BotSc::Usage() {
    return "  --bot N            a bot plays N level runs through the real screens, then quits\n"
           "  --bot-level L      the level the bot challenges (1)\n"
           "  --bot-policy P     whose offer choices it makes: random, greedy, expert (expert)\n"
           "  --bot-sim-seed S   each run starts as the simulator's run of that index with seed "
           "S\n";
}

// Each line is kept in log and flushed at once, so output sent to a pipe or file is there even if
// the process dies soon after.
void BotSc::Note(const std::string& line) {
    log.push_back(line);
    std::printf("bot: %s\n", line.c_str());
    std::fflush(stdout);
}

// The first call decides the result. finished_ turns later calls away and makes Update return at
// once, and done comes last so that the whole report is out before it runs.
void BotSc::Finish(int code, const std::string& why) {
    if (finished_) return;
    finished_ = true;
    Note(why);
    Note("runs " + std::to_string(runsEnded) + " (passed " + std::to_string(passes) + ", failed " +
         std::to_string(fails) + "), draws " + std::to_string(draws) + ", settles " +
         std::to_string(settles) + ", offers " + std::to_string(offers) + ", meals " +
         std::to_string(meals) + ", item cards seen " + std::to_string(itemsSeen) + ", prayers " +
         std::to_string(prayers) + ", barrels poured " + std::to_string(pours));
    if (replays > 0)
        Note("runs of a level already passed (its unlocks among the offers): " +
             std::to_string(replays) + " (passed " + std::to_string(replaysPassed) + ")");
    if (staminaAds > 0 || staminaWaits > 0)
        Note("stamina: ads watched " + std::to_string(staminaAds) + ", waits for the refill " +
             std::to_string(staminaWaits) + " (" + Secs(staminaWaited) + " of game time)");
    if (tv::ObjectPool* pool = UIMgr::Ins().uiPool)
        Note("pool: spawned " + std::to_string(pool->spawnCount()) + ", despawned " +
             std::to_string(pool->despawnCount()) + ", live " + std::to_string(pool->liveCount()) +
             ", lost " + std::to_string(pool->lostCount()));
    rusage ru{};
    // Linux gives ru_maxrss in kilobytes, so 204800 is reported as 200 MB.
    if (getrusage(RUSAGE_SELF, &ru) == 0)
        Note("peak memory: " + std::to_string(ru.ru_maxrss / 1024) + " MB");
    if (done) done(code);
}

// Clicks obj at its own position, as a player would, and returns true only when the click was
// sent. An object that is hidden, not interactable or covered is left alone, so callers can simply
// try again at a later step.
bool BotSc::Press(tv::SceneObject* obj, const std::string& what) {
    if (!obj || !obj->activeInHierarchy()) return false;
    // An object without a Selectable is still clicked; only a Selectable that refuses input stops
    // the press.
    if (auto* s = obj->GetComponent<tv::Selectable>(); s && !s->IsInteractable()) return false;
    const tv::Vec3 p = obj->transform().position();
    const tv::Vec2 at(p.x, p.y);
    tv::EventSystem& es = tv::EventSystem::Ins();
    if (tv::SceneObject* hit = es.Raycast(at); !Within(hit, obj)) {
        if (std::getenv("TV_BOT_DEBUG"))
            std::fprintf(stderr, "bot: %s at %.0f,%.0f covered by %s\n", what.c_str(),
                         static_cast<double>(at.x), static_cast<double>(at.y),
                         hit ? hit->name().c_str() : "nothing");
        return false;  // something lies over it
    }
    es.ClickAt(at);
    Note("click " + what);
    return true;
}

// Returns true only when the wheel really moved obj, in which case the caller ends its step and
// presses at the next. False covers an object already in view, one outside any scroll view and one
// that cannot be moved.
bool BotSc::ScrollIntoView(tv::SceneObject* obj, const std::string& what) {
    tv::ScrollRect* sr = nullptr;
    for (tv::SceneObject* o = obj ? obj->parent() : nullptr; o && !sr; o = o->parent())
        sr = o->GetComponent<tv::ScrollRect>();
    if (!sr) return false;
    tv::SceneObject* view = sr->viewport.get() ? sr->viewport.get() : &sr->gameObject();
    tv::Vec3 c[4];
    view->transform().GetWorldCorners(c);
    const tv::Vec3 at = obj->transform().position();
    if (at.x >= c[0].x && at.x <= c[2].x && at.y >= c[0].y && at.y <= c[2].y) return false;
    // The wheel over the view, by as much as brings the object to its middle.
    const tv::Vec2 mid((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    // The sign follows the wheel, negative being down. With the middle at y 300, the object at y
    // 100 and a combined sensitivity of 20, the wheel turns by -200 / 20 = -10.
    const float by = sr->vertical ? at.y - mid.y : mid.x - at.x;
    tv::EventSystem& es = tv::EventSystem::Ins();
    // The lower bound on the divisor avoids a division by zero when a sensitivity is 0.
    es.Scroll(mid, by / std::max(sr->scrollSensitivity * es.scrollSensitivity, 1e-3f));
    const tv::Vec3 now = obj->transform().position();
    if (now.x == at.x && now.y == at.y) return false;  // it comes no nearer
    Note("scroll to " + what);
    return true;
}

// Called every frame. The record is read on each call, before the step timer is looked at, so a
// run's start or end is noticed even in frames in which the bot does not act.
void BotSc::Update() {
    if (finished_) return;
    const double now = tv::GameClock::Ins().unscaledTime();
    // What the record says happened.
    SaveData& sd = SaveData::Ins();
    // A negative lastPassed_ marks the first call, which takes the record's count as the baseline
    // so that levels passed earlier are not announced.
    if (lastPassed_ < 0) lastPassed_ = sd.passedLvlNum;
    if (sd.curLvlNum != 0 && !inRun_) {
        inRun_ = true;
        lastWeek_ = sd.curWeekNum;
        // Must be settled at the start of the run, because a pass raises passedLvlNum and would
        // make a first pass look like a replay.
        replay_ = sd.passedLvlNum >= sd.curLvlNum;
        Note("run of level " + std::to_string(sd.curLvlNum) + " at week " +
             std::to_string(sd.curWeekNum) + " (levels passed " + std::to_string(sd.passedLvlNum) +
             ", refreshes " + std::to_string(sd.refreshNum) + ")");
        if (traces) traces->emplace_back();
    }
    if (inRun_ && sd.curWeekNum > lastWeek_) {
        lastWeek_ = sd.curWeekNum;
        Note("week " + std::to_string(sd.curWeekNum) + ", stock " + std::to_string(sd.curStockNum));
    }
    // Holds the largest size the list has reached, not a sum over the runs.
    if (inRun_ && static_cast<int>(sd.curItmCrd.size()) > itemsSeen)
        itemsSeen = static_cast<int>(sd.curItmCrd.size());
    if (sd.passedLvlNum > lastPassed_) {
        lastPassed_ = sd.passedLvlNum;
        Note("levels passed: " + std::to_string(sd.passedLvlNum));
    }
    if (inRun_ && sd.curLvlNum == 0) {
        inRun_ = false;
        ++runsEnded;
        // Act counts a pass when it answers the pass dialog, before the run ends. With 1 pass and
        // 1 failure, a third run ending makes runsEnded 3: a sum of 2 means it failed, a sum of 3
        // that its pass is already counted.
        if (passes + fails < runsEnded) {
            ++fails;
            Note("run ended without a pass");
            runPassed.push_back(false);
        } else {
            Note("run ended with a pass");
            runPassed.push_back(true);
        }
        // runPassed and runEndlessWeek each get one entry per ended run, so the same index names
        // the same run; 0 means no endless week was recorded.
        runEndlessWeek.push_back(endlessWeek_);
        endlessWeek_ = 0;
        if (replay_) {
            ++replays;
            if (runPassed.back()) ++replaysPassed;
        }
    }
    // Its steps count from the first frame of the start screen, so that a run plays the same
    // whatever the sign-in took (it answers in real time).
    if (!anchored_) {
        if (Panel("StartPanel")) {
            anchored_ = true;
            next_ = now + step;
            return;
        }
        next_ = 0;  // until then, every frame (the sign-in dialog)
    }
    if (now < next_) return;
    // Counted from now and not from the old next_, so a long frame is not followed by a burst of
    // catch-up steps.
    next_ = now + step;
    // The first step starts both idle clocks; otherwise the time since launch would count as
    // idleness.
    if (lastAct_ == 0) {
        lastAct_ = now;
        lastWall_ = std::chrono::steady_clock::now();
    }
    const auto wall = std::chrono::steady_clock::now();
    // A true result also covers waiting on purpose, such as for an ad to end, so those waits do
    // not use up the patience.
    if (Act()) {
        lastAct_ = now;
        lastWall_ = wall;
    } else if (now - lastAct_ > patience && wall - lastWall_ > std::chrono::seconds(10)) {
        // Both clocks: the sign-in and the disk answer in real time, the game in its own.
        Finish(1,
               "stuck: nothing to press for " + std::to_string(static_cast<int>(patience)) + " s");
    }
}

// The order of the tests is the priority: sign-in, messages and ads come before dialogs, dialogs
// before pages, and the level screen before the menus. A new dialog that needs its own answer must
// be tested before the general okBtn/CloseBtn step, which would otherwise answer it.
bool BotSc::Act() {
    tv::Scene& scene = tv::Scene::Ins();
    const double now = tv::GameClock::Ins().unscaledTime();
    // Counts the steps that found the login button, whether or not the press goes through.
    if (tv::SceneObject* b = scene.Find("LoginDialog/loginFrame/loginBtn")) {
        ++signIns;
        return Press(b, "登录");
    }
    if (tv::SceneObject* tip = Panel("TipDlg"); tip && !FindDeep(tip, "CloseBtn")) {
        Finish(1, "error dialog: " + LabelOf(tip));  // no button: the game will not go on
        return false;
    }
    if (tv::SceneObject* tip = Panel("TipDlg")) {
        Note("message: " + LabelOf(tip));
        // If neither button can be pressed, control falls through to the tests below instead of
        // ending the step.
        for (const char* b : {"okBtn", "CloseBtn"})
            if (Press(FindDeep(tip, b), std::string("TipDlg/") + b)) return true;
    }
    if (tv::SceneObject* ad = scene.Find("AdOverlay/adFrame/closeBtn")) {
        // adPressedAt_ is the time of the stamina press, or -1 when none is pending. Clearing it
        // here counts the ad once, although the overlay is seen at several steps.
        if (adPressedAt_ >= 0) {  // the stamina ad it pressed for
            adPressedAt_ = -1;
            adRefusals_ = 0;
            ++staminaAds;
        }
        // Its reward closes the dialog after it; it reports in real time.
        adRetryAt_ = now + AD_RETRY;
        // Renewed at each step while the overlay is up, so both delays run from the last time it
        // was seen.
        adRetryWall_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        tv::SceneObject* c = scene.Find("AdOverlay/adFrame/countdownTxt");
        tv::Text* t = c ? c->GetComponent<tv::Text>() : nullptr;
        // The countdown still names seconds ("秒"). Returning true marks the wait as activity, so a
        // long ad is not taken for a stuck game.
        if (t && t->text().find("秒") != std::string::npos) return true;  // still playing
        return Press(ad, "close the ad");
    }
    // The dialogs and pages over the screens, by what they are.
    if (tv::SceneObject* d = Panel("UnlockCardDlg"))
        return Press(FindDeep(d, "CloseBtn"), "unlocked");
    if (tv::SceneObject* d = Panel("AddStrenthDlg")) return StaminaDlg(d, now);
    adPressedAt_ = -1;  // the dialog went: a press still waiting for its ad is gone with it
    for (const char* n : {"PassLvlDlg", "GameOverDlg", "EndlessOverDlg"})
        if (tv::SceneObject* d = Panel(n)) {
            const std::string_view name = n;
            // Recorded once, when the dialog is first seen and while the level screen still
            // exists. The current week is not counted: a run over in week 31 gives 30.
            if (name == "EndlessOverDlg" && endlessWeek_ == 0)
                if (LevelPanel* screen = LevelPanel::Ins())
                    endlessWeek_ = screen->lvlMdl().currWeekNum() - 1;
            tv::SceneObject* e =
                name == "PassLvlDlg" && endless ? FindDeep(d, "endlessBtn") : nullptr;
            // Without the endless option, or when the dialog has no such button, the reward button
            // is pressed instead.
            if (e ? !Press(e, "PassLvlDlg endless")
                  : !Press(FindDeep(d, "receiveBtn"), std::string(n) + " receive"))
                return false;
            // The sum equals runsEnded only while the current run is uncounted, so pressing the
            // same dialog twice, or meeting it again in one run, adds a single pass.
            if (name == "PassLvlDlg" && passes + fails == runsEnded) ++passes;
            return true;
        }
    if (tv::SceneObject* d = Panel("LvlDetailDlg")) {
        if (runsEnded < runs) {
            // A new day gives the ads back (the record's count is reset at a save).
            if (adsUsedUp_ && SaveData::Ins().adTimes < AdMgr::MAX_AD_TIMES) adsUsedUp_ = false;
            // With no stamina but ads left it goes on to press the challenge button; the stamina
            // dialog, if it comes up, is then answered by StaminaDlg.
            if (StrengthGOSc::Ins().CurrStrenNum() < 1 && (waitStamina_ || adsUsedUp_))
                return WaitForStamina(now);
            if (waitStamina_) {
                waitStamina_ = false;
                staminaWaited += now - waitFrom_;
                Note("stamina " + StrengthGOSc::Ins().NumTxt() + " after waiting " +
                     Secs(now - waitFrom_));
            }
            chooser_.reset();  // a fresh player each run, as the simulator has
            pendingChoice_ = false;
            // Seeded right before the press so that the run's draws start from a known state; if
            // the press is blocked, the next step seeds again. The index moves with runsEnded:
            // with simFirstIndex 0 the third run uses index 2.
            if (simSeed) {
                tv::GlobalRandom().Seed(
                    Simulator::RunSeed(*simSeed, level, simFirstIndex + runsEnded));
                SaveData fresh;  // what a new record holds: the simulator's record
                fresh.OnCreateData();
                // Makes the chosen level the first one not passed, so the run starts as a first
                // attempt at it even after an earlier pass.
                SaveData::Ins().passedLvlNum = level - 1;
                SaveData::Ins().refreshNum = fresh.refreshNum;
                AddCardRules::NeedToUpdate();
            }
            return Press(FindDeep(d, "challengeBtn"), "挑战");
        }
        return Press(FindDeep(d, "CloseBtn"), "close the level detail");
    }
    if (tv::SceneObject* top = TopDialog())
        if (auto* detail = top->GetComponent<ItemDetailPanel>()) {
            // The statue it came to pray at: "祈 祷", then the question's 确定.
            const bool pray = praying_ && detail->itemModel() == praying_;
            // Cleared before the press, so each opening of the statue gives one attempt.
            praying_ = nullptr;
            if (pray && Press(detail->clearBtn.get(), "祈 祷")) {
                ++prayers;
                return true;
            }
            // While prayFailedAt_ equals draws, PrayFirst declines; the next draw changes the
            // count and allows another try.
            prayFailedAt_ = draws;  // not now: draw instead
            return Press(FindDeep(top, "CloseBtn"), "close the item detail");
        }
    if (tv::SceneObject* d = Panel("EatPanel")) return Meal(d);
    if (tv::SceneObject* page = Panel("AddCardPanel")) return Offer(page);
    if (tv::SceneObject* top = TopDialog())  // another dialog: its plain answer
        for (const char* b : {"okBtn", "CloseBtn"})
            if (Press(FindDeep(top, b), top->name() + "/" + b)) return true;
    if (tv::SceneObject* lp = Panel("LevelPanel")) {
        // Prayer comes before drawing, and settling is tried only when the draw button cannot be
        // pressed.
        if (PrayFirst(lp)) return true;
        LevelPanel* screen = LevelPanel::Ins();
        // Read before the press, since drawing may change the stock that the log and the trace
        // should show.
        const int stock = screen ? screen->lvlMdl().currStockNum() : 0;
        if (Press(FindDeep(lp, "drawBtn"), "draw (stock " + std::to_string(stock) + ")")) {
            ++draws;
            if (traces && !traces->empty()) traces->back().stockAtDraw.push_back(stock);
            return true;
        }
        if (Press(FindDeep(lp, "settleBtn"), "settle")) {
            ++settles;
            return true;
        }
        return false;
    }
    return Menus();
}

// Handles the stamina dialog over several steps: press the ad button, give the ad a moment to
// show, then either try again later or close the dialog. Act's ad branch takes over once the
// overlay is up and clears adPressedAt_.
bool BotSc::StaminaDlg(tv::SceneObject* d, double now) {
    tv::SceneObject* close = FindDeep(d, "CloseBtn");
    if (StrengthGOSc::Ins().CurrStrenNum() > 0 || waitStamina_ || adsUsedUp_) {
        adPressedAt_ = -1;  // refilled meanwhile, or it waits at the level detail
        return Press(close, "close the stamina dialog");
    }
    if (adPressedAt_ >= 0) {
        if (now - adPressedAt_ < AD_SHOW_WAIT) return true;  // its ad shows at once
        // No ad came: the game said why in a notice.
        adPressedAt_ = -1;
        const std::string said = Notice();
        const int today = SaveData::Ins().adTimes;
        adsUsedUp_ = today >= AdMgr::MAX_AD_TIMES;
        const std::string why = (said.empty() ? "no ad played" : "\"" + said + "\"") +
                                " (ads today " + std::to_string(today) + " of " +
                                std::to_string(AdMgr::MAX_AD_TIMES) + ")";
        // When the day's ads are used up the test stops before the counter, so the dialog is
        // closed at once. Otherwise the 1st to 19th refusals lead to another try and the 20th
        // closes it.
        if (!adsUsedUp_ && ++adRefusals_ < AD_REFUSALS) {
            Note("the stamina ad did not play: " + why + "; trying again");
            adRetryAt_ = now + AD_RETRY;
            // A zero time point adds no real-time delay; after a refusal only the game clock holds
            // back the next try.
            adRetryWall_ = {};
            return true;
        }
        Note("out of stamina and the stamina ad refused: " + why +
             "; waiting for the stamina to refill");
        adRefusals_ = 0;
        return Press(close, "close the stamina dialog");
    }
    // Both delays must be over, because the reward arrives in real time while the game clock may
    // run faster. Returning true keeps the wait from looking stuck.
    if (now < adRetryAt_ || std::chrono::steady_clock::now() < adRetryWall_) return true;
    const StrengthGOSc& s = StrengthGOSc::Ins();
    if (!Press(FindDeep(d, "adBtn"),
               "stamina ad (stamina " + s.NumTxt() + ", the next point in " + s.TimeTxt() + ")"))
        return false;
    adPressedAt_ = now;
    return true;
}

// Keeps the bot at the level detail until stamina returns; Act clears waitStamina_ when it does.
// Since it returns true, Update's patience does not apply, and the refill is watched here instead.
bool BotSc::WaitForStamina(double now) {
    const StrengthGOSc& s = StrengthGOSc::Ins();
    const auto wall = std::chrono::steady_clock::now();
    if (!waitStamina_) {
        waitStamina_ = true;
        ++staminaWaits;
        waitFrom_ = now;
        // -1 differs from any real reading, so the first comparison stores a reading and starts
        // both clocks.
        refillSeen_ = -1;
        Note("waiting for stamina (" + s.NumTxt() + ", the next point in " + s.TimeTxt() + ")");
    }
    // The refill moves once a second; when it stands still nothing will bring stamina back.
    const int seen = s.CurrStrenNum() * 100000 + s.StrenCountTime();
    // seen packs both numbers into one: 2 points with 95 s to go gives 200095, so a change in
    // either shows. Ten seconds without a change on both clocks ends the session.
    if (seen != refillSeen_) {
        refillSeen_ = seen;
        refillSeenAt_ = now;
        refillSeenWall_ = wall;
    } else if (now - refillSeenAt_ > 10 && wall - refillSeenWall_ > std::chrono::seconds(10)) {
        Finish(1, "stuck: no stamina (" + s.NumTxt() +
                      "), no stamina ad to watch, and the stamina does not refill");
        return false;
    }
    return true;
}

// Takes one action per step: scroll to a barrel, pour it, or eat. The policy is asked again at
// every step, so pouring goes on until it names no barrel or one already tried.
bool BotSc::Meal(tv::SceneObject* d) {
    {
        tv::SceneObject* need = FindDeep(d, "needTxt");
        tv::Text* t = need ? need->GetComponent<tv::Text>() : nullptr;
        std::string what = t ? t->text() : std::string();
        // Strips inline icon tags from the logged text: "<quad n=1/>5" becomes "5". A tag without
        // its end removes the rest of the text, which also keeps the loop finite.
        for (size_t q; (q = what.find("<quad")) != std::string::npos;) {  // an inline icon
            const size_t end = what.find("/>", q);
            what.erase(q, end == std::string::npos ? std::string::npos : end + 2 - q);
        }
        auto* page = d->GetComponent<EatPanel>();
        LevelPanel* screen = LevelPanel::Ins();
        // Once eaten the page only slides away: nothing more to pour or press.
        if (!page || !screen || !page->eatBtn || !page->eatBtn->IsInteractable()) return false;
        LevelModel& run = screen->lvlMdl();
        // Barrels first, as the player would pour them; one the rules refused is not asked again.
        if (ItemModelObj* b = chooser().BeforeMeal(run);
            b && std::find(pourTried_.begin(), pourTried_.end(), b) == pourTried_.end()) {
            for (YCellParSc* c :
                 page->itemList ? page->itemList->viewList() : std::vector<YCellParSc*>{})
                if (auto* cell = dynamic_cast<BarrelCellSc*>(c); cell && cell->data() == b) {
                    if (ScrollIntoView(&cell->gameObject(), "the barrel")) return true;
                    if (Press(FindDeep(&cell->gameObject(), "pourBtn"), "pour a barrel")) {
                        // Remembered only after a press that went through, so a covered button is
                        // tried again.
                        pourTried_.push_back(b);
                        ++pours;
                        return true;
                    }
                }
            return false;  // its cell is not there yet
        }
        std::vector<int> deck;
        // Taken before the press, because eating may change the cards. The row holds the food ids,
        // a 0, then id and count for each item: foods 12 and 15 with three of item 7 give 12, 15,
        // 0, 7, 3.
        if (traces) {
            for (const FoodModelObj* f : run.currOwnedCards()) deck.push_back(f->id());
            deck.push_back(0);
            for (const ItemModelObj* it : run.itemCards()) {
                deck.push_back(it->id());
                deck.push_back(it->pileUpNum());
            }
        }
        if (!Press(FindDeep(d, "eatBtn"), "eat (" + what + ")")) return false;
        // Barrels may be offered again at the next meal.
        pourTried_.clear();
        if (traces && !traces->empty()) traces->back().mealDecks.push_back(std::move(deck));
        ++meals;
        return true;
    }
}

// Makes the policy on first use and again after Act drops it before a run. The fixed seed of 1
// gives each run's policy the same start, and a name that Make does not know falls back to the
// greedy one.
SimPolicy& BotSc::chooser() {
    if (!chooser_) chooser_ = SimPolicy::Make(policy, 1);
    if (!chooser_) chooser_ = std::make_unique<GreedyPolicy>();
    return *chooser_;
}

// Returns true when it used up the step, by opening a statue or waiting for it to show, and false
// when the bot should go on to draw. The prayer itself is pressed by Act once the item detail is
// open.
bool BotSc::PrayFirst(tv::SceneObject* lp) {
    LevelPanel* screen = LevelPanel::Ins();
    tv::SceneObject* draw = FindDeep(lp, "drawBtn");
    auto* b = draw ? draw->GetComponent<tv::Selectable>() : nullptr;
    // An interactable draw button shows that the screen is ready for a draw, which is the moment
    // BeforeDraw is asked about.
    if (!screen || !b || !b->IsInteractable() || prayFailedAt_ == draws) return false;
    if (!screen->logic().allowUseItem()) return false;
    ItemModelObj* statue = chooser().BeforeDraw(screen->lvlMdl());
    if (!statue || !screen->ItemList()) return false;
    tv::SceneObject* shown = nullptr;
    for (YCellParSc* c : screen->ItemList()->viewList())
        if (auto* cell = dynamic_cast<ItemCellSc*>(c); cell && cell->data() == statue) {
            shown = &cell->gameObject();
            if (Press(shown, "open the statue")) {
                praying_ = statue;
                rowWaits_ = 0;
                return true;
            }
        }
    // A statue past the row's right edge: the wheel over the row, towards it. One just taken
    // shows in the row a moment later. Either way: wait for it, not draw first.
    if (shown && shown->parent() && shown->parent()->parent()) {
        const tv::Vec3 v = shown->parent()->parent()->transform().position();
        tv::EventSystem::Ins().Scroll({v.x, v.y}, -1.0f);
        Note("scroll the item row");
    }
    // Limits the wait: kRowWaits steps return true, and the next one gives up on statues until
    // another card is drawn.
    if (++rowWaits_ <= kRowWaits) return true;
    rowWaits_ = 0;
    prayFailedAt_ = draws;
    return false;
}

// Moves between the start screen and the level list, towards the chosen level while runs remain
// and back to the start when they are done.
bool BotSc::Menus() {
    if (tv::SceneObject* list = Panel("LevelChoosePanel")) {
        if (runsEnded >= runs) return Press(FindDeep(list, "CloseBtn"), "back to the start");
        tv::SceneObject* content = list->Find("Scroll View/Viewport/Content");
        std::vector<tv::SceneObject*> cells;  // the list's shown cells, in order
        for (size_t i = 0; content && i < content->childCount(); ++i)
            if (content->GetChild(i)->activeSelf()) cells.push_back(content->GetChild(i));
        // Too few cells means the level is not in the list yet; false lets the patience run, so a
        // level that never appears ends as stuck.
        if (static_cast<int>(cells.size()) < level) return false;
        tv::SceneObject* cell = cells[static_cast<size_t>(level - 1)];
        if (Press(cell, "level " + std::to_string(level))) return true;
        // Out of sight: the wheel over the list, towards the cell.
        tv::SceneObject* view = list->Find("Scroll View/Viewport");
        if (!view) return false;
        const tv::Vec3 v = view->transform().position();
        // y grows upwards, so a cell with a smaller y than the view lies below it and needs a
        // negative wheel turn.
        const bool below = cell->transform().position().y < v.y;
        tv::EventSystem::Ins().Scroll({v.x, v.y}, below ? -1.0f : 1.0f);
        Note(std::string("scroll the level list ") + (below ? "down" : "up"));
        return true;
    }
    if (tv::SceneObject* start = Panel("StartPanel")) {
        if (runsEnded >= runs) {
            // What is still out of the pool (a notice fading) goes back within a few seconds.
            tv::ObjectPool* pool = UIMgr::Ins().uiPool;
            // Waits for the pool to empty so that the report does not count objects still on their
            // way back, but for 19 steps at most, so a lost object cannot block the end.
            if (pool && pool->liveCount() > 0 && ++settleWaits_ < 20) return true;
            Finish(0, "done: the start screen is back");
            return true;
        }
        // The level list shows the levels up to the first not passed.
        if (simSeed)
            SaveData::Ins().passedLvlNum = std::max(SaveData::Ins().passedLvlNum, level - 1);
        return Press(FindDeep(start, "startBtn"), "开始游戏");
    }
    return false;
}

// Makes one decision for the offer shown and presses its button. False means the page has no
// pending offer or the press was blocked, and the step is tried again.
bool BotSc::Offer(tv::SceneObject* page) {
    AddCardPanel* offer = page->GetComponent<AddCardPanel>();
    LevelPanel* screen = LevelPanel::Ins();
    if (!offer || !screen || !offer->rules().pending()) return false;
    const OfferInfo info = offer->rules().Info();
    // One choice per offer shown, kept until its press goes through.
    if (!pendingChoice_) {
        // Asked once per offer, so a blocked press cannot lead to a different choice at the next
        // step.
        choice_ = chooser().ChooseOffer(info, screen->lvlMdl());
        pendingChoice_ = true;
    }
    const OfferAction a = choice_;
    const std::vector<AddCardCell*> cells = offer->cells();
    bool pressed = false;
    // A press that something covers (a notice, a banner) waits for the next step.
    if (a.kind == OfferAction::Take && a.index >= 0 &&
        a.index < static_cast<int>(info.cards.size())) {
        // The cell that shows the card chosen (by its definition, whatever the cells' order).
        AddCardCell* cell = nullptr;
        for (AddCardCell* c : cells)
            if (c->data() && c->data()->cfg() == info.cards[static_cast<size_t>(a.index)]) cell = c;
        // When no cell shows the chosen definition, the cell at the same position is used.
        if (!cell && a.index < static_cast<int>(cells.size()))
            cell = cells[static_cast<size_t>(a.index)];
        if (cell)
            pressed = Press(FindDeep(&cell->gameObject(), "ChooseBtn"),
                            "take offer " + std::to_string(a.index + 1));
    } else if (a.kind == OfferAction::Refresh)
        pressed = Press(FindDeep(page, "refreshBtn"), "refresh the offer");
    else  // skip; an ad or an item by hand is not what this bot does
        pressed = Press(FindDeep(page, "JumpBtn"), "skip the offer");
    // pendingChoice_ stays set here, so the next step repeats the same choice.
    if (!pressed) return false;
    ++offers;
    // A refresh also ends the decision, so the cards it brings get a new one; offers therefore
    // counts takes, refreshes and skips alike.
    pendingChoice_ = false;
    if (traces && !traces->empty()) {
        // The row is the offer type, the card ids with 0 for an empty place, the kind of action
        // and its index: taking the second of cards 11 and 14 gives type, 11, 14, kind, 1.
        std::vector<int> o{static_cast<int>(info.type)};
        for (const ICardCfg* c : info.cards) o.push_back(c ? c->idCfg() : 0);
        o.push_back(static_cast<int>(a.kind));
        o.push_back(a.index);
        traces->back().offers.push_back(std::move(o));
    }
    return true;
}
