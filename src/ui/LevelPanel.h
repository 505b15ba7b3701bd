#pragma once
// The level screen: the board, the item row, the week's counters and the draw and settle buttons.
// Every timing and gating decision is LevelScreenLogic's; this panel finds its objects by path,
// turns button presses into the logic's operations and plays the visual steps it asks for.
//
// The offer screen and the dialogs are whatever higher code plugs in (offerScreen / runDialogs,
// typically from an AddSetup hook); until then they are the rules' display-free ones, which answer
// by themselves after as long as the real ones take.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "rules/HeadlessDialogs.h"
#include "rules/LevelScreenLogic.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "ui/BasePanel.h"

namespace tv {
class Text;
class Button;
}  // namespace tv
class YListSc;
class AddPeopelSc;
class BlackScrnTxtEffSc;

class LevelPanel : public BasePanel {
    TV_COMPONENT_NOCOPY(LevelPanel)
  public:
    static inline const std::string FOOD_CARD = "FoodCard";
    static constexpr float SETTLEMENT_FLY = LevelScreenLogic::SETTLEMENT_FLY;
    static constexpr int FOOD_CRD_NUM = LevelScreenLogic::FOOD_CRD_NUM;
    static inline const std::string CUT_FOOD_TIP = "CutFoodTip";

    LevelPanel();
    ~LevelPanel() override;

    // The screen made on creation, once the panel was created (null before).
    static LevelPanel* Ins();

    void OnEnter() override { OnEnter(false); }
    void OnEnter(bool isContinue);
    void OnExit() override;

    LevelScreenLogic& logic();
    LevelModel& lvlMdl();
    bool isContinue() const;
    bool allowToClk();
    bool allowUseItem() const;
    void OpenDraw();
    void CloseDraw();
    void addFoodDirectly(int num);
    void updateView();

    // The offer screen and the dialogs the run talks to. Null puts the display-free ones back.
    void offerScreen(IOfferScreen* o);
    void runDialogs(IRunDialogs* d);
    IOfferScreen& offerScreen() const;
    IRunDialogs& runDialogs() const;
    // The display-free ones (their policies are set on them).
    HeadlessAddCardPanel& headlessOffer() { return offer_; }
    HeadlessDialogs& headlessDialogs() { return dialogs_; }

    // Runs on every LevelPanel of this thread right after its creation, in the order added: the
    // place for higher code to plug in its offer screen, dialogs and button actions.
    using Setup = std::function<void(LevelPanel&)>;
    static void AddSetup(Setup s);
    // What a press of "camp", "settingBtn" or "commnBtn" does (nothing until set; "settingBtn"
    // only while the run allows it). Per thread; an empty action clears it.
    using BtnAction = std::function<void(LevelPanel&)>;
    static void SetBtnAction(const std::string& btnName, BtnAction act);
    // Forgets every setup and button action of this thread (tests).
    static void ClearHooks();
    // The item row's list (a YListSc of ItemCellSc under itemScroll), null without one.
    YListSc* ItemList() const { return itemList_; }
    AddPeopelSc* addPeopelSc() const { return addPeopelSc_; }

    tv::SceneObject* CardLayer() const { return cardLayer_.get(); }
    tv::SceneObject* AniLayer() const { return aniLayer_.get(); }
    tv::SceneObject* TrailLayer() const { return trailLayer_.get(); }
    tv::SceneObject* OpenAddCardUIBtn() const { return openAddCardUIBtn_.get(); }
    tv::Vec3 campPos() const;
    tv::Vec3 settlementPos() const;
    // The board origin read from the template card on the first entry.
    tv::Vec3 startP() const { return startP_; }

  protected:
    void Awake() override;
    void OnBtnClick() override;

  private:
    class Screen;
    struct OfferFwd;
    struct DialogsFwd;
    friend class Screen;

    void initPoint();
    void drawButtons();
    void drawCounters();
    void drawSettlement(bool shown, int sum);
    void riseSettlement(RunAction done);
    void playEatTip(int num);
    void drawItemList(const std::vector<ItemModelObj*>& items);
    void playArrival(int num, RunAction done);
    void bannerIn(const std::string& str, RunAction done);
    void bannerOut(RunAction done);
    IFoodCardView* spawnFoodCard();
    // A view's end that runs only while the run it was started in is open.
    RunAction guard(RunAction a);

    tv::SceneObject* find(const std::string& path) const;
    tv::Text* text(const std::string& path) const;

    HeadlessDialogs dialogs_;
    HeadlessAddCardPanel offer_;
    std::unique_ptr<OfferFwd> offerFwd_;
    std::unique_ptr<DialogsFwd> dialogsFwd_;
    std::unique_ptr<Screen> logic_;
    uint32_t runEpoch_ = 0;  // moves on when the run's waits are cancelled
    YListSc* itemList_ = nullptr;
    AddPeopelSc* addPeopelSc_ = nullptr;
    tv::Weak<tv::SceneObject> banner_;

    tv::Weak<tv::SceneObject> foodStoreUI_, foodNeedUI_, foodSettlement_, drawBtn_, settleBtn_,
        aniLayer_, trailLayer_, cardLayer_, itemScroll_, itemEmptyTxt_, addPeople_, camp_,
        openAddCardUIBtn_;
    tv::Text *foodStockNum_ = nullptr, *foodNeedNum_ = nullptr, *foodSettlementNum_ = nullptr,
             *drawBtnTxt_ = nullptr, *lvlTxt_ = nullptr, *passLvlTxt_ = nullptr,
             *weekTxt_ = nullptr, *peopleNum_ = nullptr, *roundTxt_ = nullptr;
    tv::Vec3 startP_{};
    bool startPRead_ = false;
};

// `thornvale --panel LevelPanel` and its seeded mid-run preview.
void RegisterLevelPanelPreviews();

// The dev entry that starts a level directly: `--level N [--continue] [--speed 1|4]`, on the
// record in the data directory ($THORNVALE_DATA_DIR). A new run marks levels 1 to N-1 passed.
struct LevelStart {
    int level = 0;  // 0: no level asked for
    bool isContinue = false;
    int speed = 1;
};
// Takes the flags out of the arguments (argv[0] kept); false with `error` on a bad value.
bool TakeLevelFlags(int argc, char** argv, std::vector<char*>& rest, LevelStart& out,
                    std::string& error);
// Loads the UI scene and enters the level screen; false with `error` when it cannot.
bool StartLevel(const LevelStart& s, std::string& error);
const char* LevelFlagsUsage();
