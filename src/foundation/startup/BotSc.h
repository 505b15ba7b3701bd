#pragma once
// A player for end-to-end runs of the real game (thornvale --bot N): it signs in, takes the start
// screen, picks a level, spends stamina on a challenge and plays the level screen through its
// buttons (draw, settle, the offers, the week-end and result dialogs) until N runs have ended
// and the start screen is back, then ends the app. It clicks as a player does, at the centre of
// what it clicks, so a dialog over a button takes the press. Every step is printed on stdout;
// TV_BOT_DEBUG=1 also prints each press refused because something lay over the button. It uses
// items by hand where the simulator's player would: a statue prayed at before a draw (the item's
// detail, "祈 祷"), barrels poured on the meal page before eating. Out of stamina it watches the
// stamina ad; when the ad is refused (the day's ads used up, or none ready for a while) it closes
// the dialog and waits at the level detail for the stamina to refill, and stops with exit code 1
// when the stamina does not refill either.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "rules/sim/SimPolicy.h"
#include "rules/sim/Simulator.h"

class BotSc : public tv::Component {
    TV_COMPONENT_NOCOPY(BotSc)
  public:
    BotSc() = default;

    int runs = 1;                   // level runs to finish
    int level = 1;                  // the level it challenges
    std::string policy = "expert";  // the simulator's player whose offer choices it makes
    double step = 0.25;             // seconds of game time between two actions
    double patience = 120;          // seconds of game time without an action before it gives up
    std::function<void(int code)> done;  // 0: every run ended; 1: stuck or an error dialog
    // When set, each run starts as the simulator's run of the same index with this seed does:
    // the random seeded as that run's, the levels below the bot's marked passed and no other
    // (so the offers hold the cards a first try of the level has) and the refreshes of a new
    // record, just before 挑战 (the levels below are marked passed before 开始游戏 too, so the
    // level list shows the bot's level).
    std::optional<uint64_t> simSeed;
    int simFirstIndex = 0;  // the simulator's index of the first run
    // On a pass where the dialog offers it, go on into endless play (until a meal fails).
    bool endless = false;
    // When set, every run's trace is appended here as the simulator keeps it: the stock before
    // each draw, the deck and items at each meal (after pouring), every offer and the choice.
    std::vector<RunTrace>* traces = nullptr;

    // What it did.
    int runsEnded = 0, passes = 0, fails = 0, draws = 0, settles = 0, offers = 0, meals = 0,
        itemsSeen = 0, signIns = 0, prayers = 0, pours = 0;
    int staminaAds = 0;                  // stamina ads that played
    int staminaWaits = 0;                // times it waited for the stamina to refill
    double staminaWaited = 0;            // seconds of game time it waited
    int replays = 0, replaysPassed = 0;  // runs started with their level already passed
    std::vector<std::string> log;        // one line per step
    std::vector<bool> runPassed;         // each ended run: passed or not
    std::vector<int> runEndlessWeek;     // each ended run: the last week fed in endless, or 0

    // Takes "--bot N", "--bot-level L", "--bot-policy P" and "--bot-sim-seed S" out of argv; false
    // with `error` on a bad value.
    static bool TakeFlags(int& argc, char** argv, int& runs, int& level, std::string& policy,
                          std::optional<uint64_t>& simSeed, std::string& error);
    static const char* Usage();

  protected:
    void Update() override;

  private:
    bool Act();
    // The offer page: the choice of the simulator's player.
    bool Offer(tv::SceneObject* page);
    // Before a draw: opens the detail of the statue the player would pray at (false: none).
    bool PrayFirst(tv::SceneObject* levelPanel);
    // The meal page: barrels poured as the player would, then eat.
    bool Meal(tv::SceneObject* page);
    bool Menus();  // the start screen, the level list and the level detail
    // The stamina dialog: its ad, or closed to wait for the refill.
    bool StaminaDlg(tv::SceneObject* d, double now);
    // At the level detail without stamina: true while the stamina refills.
    bool WaitForStamina(double now);
    SimPolicy& chooser();
    // Clicks `obj` at its centre when it is active, interactable and on top there.
    bool Press(tv::SceneObject* obj, const std::string& what);
    // When `obj` lies outside the scroll view it is in (a cell scrolled out of a list), scrolls
    // the view to bring it in and returns true; false when it is in view or can come no nearer.
    bool ScrollIntoView(tv::SceneObject* obj, const std::string& what);
    void Note(const std::string& line);
    void Finish(int code, const std::string& why);

    double next_ = 0, lastAct_ = 0;
    std::chrono::steady_clock::time_point lastWall_;
    std::unique_ptr<SimPolicy> chooser_;
    const ItemModelObj* praying_ = nullptr;       // the statue whose detail it opened to pray
    std::vector<const ItemModelObj*> pourTried_;  // barrels pressed at this meal
    int prayFailedAt_ = -1;                       // the draw count when a prayer was refused
    int rowWaits_ = 0;  // frames waited for a statue's cell in the item row
    static constexpr int kRowWaits = 60;
    bool pendingChoice_ = false;  // a choice made for the offer shown, not yet pressed
    OfferAction choice_;
    int lastWeek_ = 0, lastPassed_ = -1;
    int endlessWeek_ = 0;  // of the run being played
    int settleWaits_ = 0;
    // The stamina ad: when it was last pressed (-1: no press waiting for its ad), the presses
    // that no ad followed, whether it waits for the refill instead, and since when.
    double adPressedAt_ = -1, adRetryAt_ = 0;
    std::chrono::steady_clock::time_point adRetryWall_;
    int adRefusals_ = 0;
    bool adsUsedUp_ = false;  // the day's ads are used up: only the refill, until a new day
    bool waitStamina_ = false;
    double waitFrom_ = 0, refillSeenAt_ = 0;
    std::chrono::steady_clock::time_point refillSeenWall_;
    int refillSeen_ = -1;  // the stamina count and countdown last seen, as one number
    bool replay_ = false;  // the run being played started with its level already passed
    bool inRun_ = false, finished_ = false, anchored_ = false;
};
