#pragma once
// One level run: the camp, the stock, the deck, the board, the item row, the weeks and draws,
// and the order in which a round and a week go by. The counters live in the save record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "rules/OwnedTimers.h"
#include "rules/RunScreens.h"

class FoodModelObj;
class ItemModelObj;
class ICardCfg;
class LvlCfgObj;
class LevelScreenLogic;

class LevelModel {
  public:
    static constexpr int FOOD_PER_PERSON = 5;
    static constexpr int FOOD_CRD_NUM = 9;
    static constexpr int INITIAL_DRAW_NUM = 1;
    static constexpr float ADD_PERCENT = 0.07f;

    LevelModel();
    ~LevelModel();
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    // Operations of the run.
    void Init();
    void drawClk();
    void DrawNewCard();
    void itemEff();
    void countFood();
    void SettleClk();
    void sumEnd();
    void NewRound();
    void newWeek();
    void Eat();
    void OpenEndless();
    void ClearLvl();
    void CachQuit();
    void SpeedUpTurnOn(bool isUp);
    void AddCard(const ICardCfg& cfg);
    void AddNewOwnedCard(FoodModelObj* f);
    void RemoveFood(FoodModelObj* f);
    ItemModelObj* findSameItem(int id) const;
    ItemModelObj* GetItemByName(int specialName) const;
    int endlessAddNum(int weekNum) const;
    void save();

    // Steps named by the screens around.
    void load();
    void loadFood();
    void loadItem();
    void loadDrawStatus();
    void saveFood();
    void saveItem();
    int sumFoodSoon() const;
    int sumItemSoon() const;
    void addEmptyCard();
    int findEmptyCard() const;
    void addItem(const ICardCfg& cfg);
    ItemModelObj* creatNewItem(int id);
    void addPeople();
    void blackScreen();
    void closeAllowSave();
    // The settle button has opened: the record may be written again (see drawClk).
    void dealSettled();
    void eatCallBack();
    void passEatBack();
    void gameFail();
    void clearInLvlStatus();
    void initOwnedCards();

    // A card model of this run (recycled from earlier rounds), set up with `id`, off the board.
    FoodModelObj* NewFood(int id);
    ItemModelObj* NewItem(int id);
    // An item out of the row; its model is recycled at the next draw.
    void DropItem(ItemModelObj* im);
    // Removes the first entry `id` from clearedCrds (the recovering lamp).
    void RemoveClearedOnce(int id);

    // A game-time wait owned by the run: cancelled when the run closes.
    template <class F>
    tv::TimerHandle After(double delay, F&& cb) {
        return timers_.After(delay, std::forward<F>(cb));
    }
    void CancelTimers();

    // Counters in the save record.
    int currWeekNum() const;
    int currDrawNum() const;
    int currStockNum() const;
    void currStockNum(int v);
    const std::vector<int>& clearedCrds() const;
    int maxDrawNum() const;

    int currPeopleNum() const { return _currPeopleNum; }
    int currFoodNeed() const { return _currFoodNeed; }
    void currFoodNeed(int v) { _currFoodNeed = v; }
    int currRoundNum() const { return _currRoundNum; }
    void currRoundNum(int v) { _currRoundNum = v; }
    const std::vector<FoodModelObj*>& foodCards() const { return _foodCards; }
    const std::vector<ItemModelObj*>& itemCards() const { return _itemCards; }
    std::vector<ItemModelObj*>& itemCardsMut() { return _itemCards; }
    const std::vector<FoodModelObj*>& currOwnedCards() const { return _currOwnedCards; }
    const LvlCfgObj* lvlCfgObj() const { return _lvlCfgObj; }
    bool allowSetting() const { return _allowSetting; }
    void allowSetting(bool v) { _allowSetting = v; }
    int eatNum() const { return _eatNum; }
    LevelScreenLogic* levelScreen() const { return lp; }
    bool runOpen() const { return runOpen_; }

    int emptyCardI = -1;
    bool endless = false;
    int timeScale = 1;

    // The deck replaced by new cards of these ids, in order, padded to 9 with empty cards (tests
    // and tools lay out boards with it).
    void BuildDeck(const std::vector<int>& ids);

    // How a deal picks a deck card: an index in [0, size). The engine's integer random by default;
    // tests that lay out a board by hand deal the deck in order.
    using DealPick = int (*)(int size);
    void dealPick(DealPick p) { dealPick_ = p; }

    // Weeks of endless play a stored run may have reached (past it the counts would overflow).
    static constexpr int MAX_ENDLESS_WEEKS = 1000;
    // Copies of one card, or of one item, a stored run may hold.
    static constexpr int MAX_STORED_COPIES = 999;
    static constexpr int MAX_STORED_STOCK = 1000000000;

    // Continuing a stored run that no run writes (an edited record, a card or level the tables
    // no longer have) drops it instead: the notice floats and the level list opens.
    static constexpr const char* BROKEN_RUN_TIP = "存档中的对局无法继续，已结束";
    // Why the record's run cannot be continued, naming the field; empty when it can.
    static std::string StoredRunProblem();
    // Drops the record's run and writes the record (the rest of it stays); logs `why` and floats
    // BROKEN_RUN_TIP.
    static void DropStoredRun(const std::string& why);

  private:
    void releaseLimbo();
    void releaseAll();
    void removeSaveHook();
    static int randomPick(int size);

    LevelScreenLogic* lp = nullptr;
    std::vector<FoodModelObj*> _currOwnedCards;
    const LvlCfgObj* _lvlCfgObj = nullptr;
    int _currPeopleNum = 0;
    int _currFoodNeed = 0;
    std::vector<FoodModelObj*> _foodCards;
    std::vector<ItemModelObj*> _itemCards;
    int _currRoundNum = 0;
    bool _allowSetting = false;
    int _eatNum = 0;
    bool runOpen_ = false;
    bool onSaveAdded_ = false;
    uint64_t saveHandle_ = 0;
    std::vector<std::pair<int, int>> keyScratch_;
    std::vector<FoodModelObj*> dealLeft_;  // the deck cards a deal has not picked yet
    OwnedTimers timers_;
    // Pending yields that the save hook put into the stored stock; the live stock leaves them out
    // until the settle banks them.
    int bankedPending_ = 0;
    bool collecting_ = false;      // from the settle press to sumEnd
    bool dealHoldsSaves_ = false;  // saving switched off by drawClk until the settle opens

    DealPick dealPick_ = &randomPick;
    std::vector<std::unique_ptr<FoodModelObj>> foodStore_;
    std::vector<FoodModelObj*> foodFree_, foodLimbo_;
    std::vector<std::unique_ptr<ItemModelObj>> itemStore_;
    std::vector<ItemModelObj*> itemFree_, itemLimbo_;
};
