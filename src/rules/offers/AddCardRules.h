#pragma once
// The card offer rules that the offer screen drives: the pool of cards that may be offered, their
// odds (random table, talents, clover), the three-of-N draw, choosing, skipping, refreshing, the
// statue series and what the save record keeps of a pending offer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/CfgMgr.h"
#include "config/OfferOdds.h"
#include "platform/OrderedMap.h"
#include "rules/RunScreens.h"
#include "rules/offers/OfferChoice.h"

class LevelScreenLogic;

// What the offer rules need of the offer screen and the level screen around it. The level
// screen's part goes by default to the screen given as the host (a call without one throws
// std::logic_error), the tip to the floating notice.
class IAddCardView {
  public:
    virtual ~IAddCardView() = default;
    // The level screen the offer belongs to.
    void host(LevelScreenLogic* screen) { host_ = screen; }
    LevelScreenLogic* host() const { return host_; }
    // The level screen.
    virtual void AddCard(const ICardCfg& cfg);
    virtual void NewRound();
    virtual void ShowOfferBtn(bool shown);
    // The refresh contract's food when it is in play.
    virtual std::optional<int> RefreshContractNum() const;
    // Food into the stock at once.
    virtual void AddStock(int num);
    // The run already holds an item of this id.
    virtual bool HoldsItem(int id) const;
    virtual void ShowTip(const std::string& txt, float time);
    // The offer screen's own view.
    virtual void SlideIn() {}
    virtual void SlideOut() {}
    virtual void ShowTitle(const std::string& /*txt*/, const std::string& /*col*/) {}
    // `cfg` is the card that opened the offer, or none (then "itemTip" shows for an item offer).
    virtual void ShowFromCard(const ICardCfg* /*cfg*/, AddCardType /*type*/) {}
    // The cards on offer, in order; the list control shows a card model of each.
    virtual void ShowOffer(AddCardType /*type*/, const std::vector<int>& /*ids*/) {}
    virtual void StopTweens() {}
    virtual void PlayRefreshAni() {}
    virtual void UpdateRefreshView(int /*refreshNum*/, bool /*showAdBtn*/) {}
    // A rewarded ad; `reward` runs when it rewards.
    virtual void PlayVdAd(std::function<void()> reward) = 0;

  private:
    LevelScreenLogic& Host() const;
    LevelScreenLogic* host_ = nullptr;
};

class AddCardRules {
  public:
    static constexpr int ADD_REFRESH_TIMES = 4;
    static inline const std::string TITLE_TXTS[2] = {"选择1张觅食卡", "选择1张道具卡"};
    static inline const std::string TITLE_COL[2] = {"#C39151", "#C37451"};

    // Cells by card id, kept in table order.
    using RndDic = OfferOdds::CellsById;

    explicit AddCardRules(IAddCardView& view);
    AddCardRules(const AddCardRules&) = delete;
    AddCardRules& operator=(const AddCardRules&) = delete;

    // Binds the offer to its level screen: the view's host, and onLvlDrawBack on the screen's
    // draw-back listeners (held weakly: either side may go first). Again for the same screen:
    // no-op.
    void Attach(LevelScreenLogic& lp);

    // The pool.
    void initData();
    void unLockCardCount();
    void AddFoodCrdPool(const std::vector<int>& idArr);
    void AddItemCrdPool(const std::vector<int>& idArr);
    static void NeedToUpdate() { dataChanged() = true; }
    static bool& dataChanged();  // per thread

    // The clover.
    float cloverMultiNum = 0;
    void cloverJudge();
    void addProb(std::vector<RandomCell>& origList,
                 std::optional<std::vector<RandomCell>>& cachList,
                 const OfferOdds::StarFn& starNum);
    void onLvlDrawBack();

    // One offer.
    void PopUp(AddCardType aType, const ICardCfg* cfg, bool _isContinue, RunAction _onCloseCall);
    void rdmList();
    const std::vector<int>& randomThree(std::vector<RandomCell>& cells);
    void OnChooseClk(const ICardCfg& iCfg);
    void jump();
    // The refresh button; false when refused ("刷新次数不足").
    bool refresh();
    // The ad button (shown only at 0 refreshes).
    void adRefresh();
    void RealClose();
    void closeAndNextRound();
    void fromItemChooseClk();
    void Recover();
    // The run closed: the screen goes without running anything; the record keeps what it holds.
    void ClosePanel();

    // An `isOnly` item the run already holds cannot be taken.
    bool CanTake(const ICardCfg& cfg) const;
    // The cards on offer (the record's `curAddCrd`), their definitions, and whether one is pending.
    const std::vector<int>& curAddCrd() const;
    const ICardCfg* OfferCfg(int id) const;
    bool pending() const { return open; }
    int currRefreshNum() const;
    // The pending offer as the player sees it (the cards of the record's `curAddCrd`).
    OfferInfo Info() const;
    // The same, written over `into` (its lists keep their room: the simulator asks every offer).
    void Info(OfferInfo& into) const;

    int fromCardId() const;
    void fromCardId(int id);
    int rdmTimes() const;
    void rdmTimes(int n);
    const ICardCfg* getSaveFromCfg() const;

    AddCardType aCrdType = AddCardType::Food;
    const ICardCfg* currCfg = nullptr;
    bool isContinue = false;
    RunAction onCloseCall;

    RndDic foodRndDic, itemRndDic;
    std::vector<int> currFoodIds, currItemIds;
    std::optional<std::vector<RandomCell>> currFoodRndList, currItemRndList;
    std::optional<std::vector<RandomCell>> foodCacheList, itemCacheList;

  private:
    void fromCardInit();
    void updateView();
    IAddCardView& view;
    bool open = false;
    LevelScreenLogic* attached_ = nullptr;
    std::shared_ptr<AddCardRules*> self_;
};
