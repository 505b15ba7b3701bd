/*
 * Turns button presses and animation ends into the steps of a round and calls LevelModel at the
 * right moments. A draw deals after a delay, the ninth finished card starts the food count, and
 * the settle button opens once no card is waiting. Settling gathers yields into one total, which
 * is then banked. The flags inRoundEffects_ and yieldsCounted_ together with the waiting list
 * decide when a step may happen, and the delays run on timers owned by the screen. Item uses
 * outside the round, such as pouring a barrel, are handled here too.
 */
#include "rules/LevelScreenLogic.h"

#include <algorithm>

#include "config/TheUtils.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/RunTables.h"

namespace {
// Each thread has its own current screen, so runs on different threads do not see one another. It
// is null until a screen is entered.
thread_local LevelScreenLogic* g_screen = nullptr;
}

LevelScreenLogic* LevelScreenLogic::ins() {
    return g_screen;
}
void LevelScreenLogic::ins(LevelScreenLogic* s) {
    g_screen = s;
}

LevelScreenLogic::LevelScreenLogic(IOfferScreen& offer, IRunDialogs& dialogs)
    : offer_(offer), dialogs_(dialogs), lvlMdl_(std::make_unique<LevelModel>()) {
    // Resized rather than reserved: slots are written by index, and waitN_, not the vector's size,
    // says how many are in use.
    waitAnis_.resize(32);
}

LevelScreenLogic::~LevelScreenLogic() {
    CancelTimers();
    // Another screen may have been entered since; its registration must survive this one's
    // destruction.
    if (g_screen == this) g_screen = nullptr;
}

void LevelScreenLogic::CancelTimers() {
    timers_.CancelAll();
    // The timer that would clear isWaiting is gone. Left true, it would keep AddFood from ever
    // starting another collection.
    isWaiting = false;
    inRoundEffects_ = false;
}

void LevelScreenLogic::OnEnter(bool isContinue) {
    // Must precede LevelModel::Init, which fetches its screen through ins(). The buttons are
    // likewise reset first, because Init may open the draw and a later reset would hide it again.
    g_screen = this;
    waitN_ = 0;
    _isContinue = isContinue;
    _aniIsPlayingNum = 0;
    isWaiting = false;
    inRoundEffects_ = false;
    ShowOfferBtn(false);
    settleShown_ = settleInteractable_ = false;
    drawShown_ = drawInteractable_ = false;
    vwButtons();
    lvlMdl_->Init();
    updateView();
}

bool LevelScreenLogic::allowSetting() const {
    return lvlMdl_->allowSetting();
}

bool LevelScreenLogic::allowToClk() {
    // An unanswered offer blocks both drawing and settling.
    if (offerBtnShown_) {
        RunNotice::Show("请先选择卡牌", RunNotice::SHORT_TIME);
        return false;
    }
    return true;
}

void LevelScreenLogic::drawClk() {
    if (!drawShown_ || !drawInteractable_) return;
    if (!allowToClk()) return;
    tv::Log::Info("in---drawClk");
    inRoundEffects_ = true;
    yieldsCounted_ = false;
    // Drops waits left from the previous round, so they cannot hold up this round's settle.
    waitN_ = 0;
    lvlMdl_->drawClk();
    updateView();
    onDrawBack_.Invoke();
    After(static_cast<double>(DRAW_DELAY), [this] { drawNewCard(); });
    drawInteractable_ = false;
    vwButtons();
}

void LevelScreenLogic::drawNewCard() {
    // Set before the deal, so a card whose animation ends at once is already counted.
    _aniIsPlayingNum = FOOD_CRD_NUM;
    lvlMdl_->DrawNewCard();
}

void LevelScreenLogic::OnOneAniEnd() {
    const int before = _aniIsPlayingNum;
    _aniIsPlayingNum -= 1;
    // The count runs from 9 down and the food is counted when it goes from 1 to 0. Further ends
    // make it negative and do not trigger a second count.
    if (before == 1) {
        yieldsCounted_ = true;
        lvlMdl_->countFood();
    }
}

// A card is in waitAnis_ only at its waitSlot_ (each card added or moved there gets it), so the
// slot tells at once whether and where it waits.
bool LevelScreenLogic::awaits(const CardModel* c) const {
    const auto i = static_cast<size_t>(c->waitSlot_);
    // A stale slot is harmless: it is either outside the waiting range or now holds another card,
    // and the comparison tells. The sign test covers a card without a slot, whose index would
    // otherwise be a huge number.
    return c->waitSlot_ >= 0 && i < waitN_ && waitAnis_[i] == c;
}

void LevelScreenLogic::AddWaitAni(CardModel* c) {
    // A card waits once however often it is added, so one WaitToSettle is enough to release it.
    if (awaits(c)) return;
    if (waitN_ == waitAnis_.size()) growWaits();
    c->waitSlot_ = static_cast<int>(waitN_);
    waitAnis_[waitN_++] = c;
}

void LevelScreenLogic::growWaits() {
    // From 32 slots this goes to 80. The added 16 makes an empty list grow as well.
    waitAnis_.resize(waitAnis_.size() * 2 + 16);
}

void LevelScreenLogic::WaitToSettle(CardModel* c) {
    if (awaits(c)) {  // the order of the waiting cards does not matter
        // The last card fills the gap, so removal takes the same time at any length. Removing A
        // from A B C leaves C B, and C must learn its new slot or it could no longer be found. If
        // `c` is itself the last, it is written over itself and the count drops.
        CardModel* last = waitAnis_[waitN_ - 1];
        waitAnis_[static_cast<size_t>(c->waitSlot_)] = last;
        last->waitSlot_ = c->waitSlot_;
        --waitN_;
    }
    // The settle opens only once this round's yields are counted. A yield shown outside that
    // time (a pickle ripened in an offer, its tip landing early in the next round) waits for the
    // round's settle; it never opens the settle button by itself.
    if (waitN_ == 0 && inRoundEffects_ && yieldsCounted_) openSettleSoon();
}

void LevelScreenLogic::openSettleSoon() {
    After(static_cast<double>(OPEN_SETTLE_DELAY), [this] { openSettle(); });
}

void LevelScreenLogic::openSettle() {
    // Several timers may be under way, since further WaitToSettle calls on an empty list start
    // more. The first to fire clears inRoundEffects_ and the rest return here.
    if (!inRoundEffects_ || !yieldsCounted_) return;
    inRoundEffects_ = false;
    drawShown_ = false;
    SaveData::Ins().drawBtnOpen(false);
    // Saving comes back after the draw is marked closed, so the next write counts the pending
    // yields and a continued run goes on from the settle.
    lvlMdl_->dealSettled();
    settleShown_ = true;
    settleInteractable_ = true;
    lvlMdl_->allowSetting(true);
    vwButtons();
}

void LevelScreenLogic::settleClk() {
    if (!settleShown_ || !settleInteractable_) return;
    if (!allowToClk()) return;
    // Locked before the cards settle, so a second press cannot collect the same yields again.
    settleInteractable_ = false;
    vwButtons();
    lvlMdl_->SettleClk();
}

void LevelScreenLogic::AddFood(int num) {
    lvlMdl_->currRoundNum(lvlMdl_->currRoundNum() + num);
    // The first amount starts the timer and later ones join the total. Yields of 5, 3 and 4 within
    // the delay are collected once, as 12.
    if (!isWaiting) {
        collectSoon();
        isWaiting = true;
    }
    settlementShown_ = true;
    vwSettlement(true, lvlMdl_->currRoundNum());
}

void LevelScreenLogic::collectSoon() {
    After(static_cast<double>(COLLECT_DELAY), [this] { sumToTotal(); });
}

void LevelScreenLogic::sumToTotal() {
    isWaiting = false;
    vwSettlementRise([this] { sumEnd(); });
}

void LevelScreenLogic::sumEnd() {
    // The model banks the total first, so the view that follows shows the new stock.
    lvlMdl_->sumEnd();
    updateView();
    settlementShown_ = false;
    vwSettlement(false, 0);
}

void LevelScreenLogic::OpenDraw() {
    drawShown_ = true;
    drawInteractable_ = true;
    SaveData::Ins().drawBtnOpen(true);
    settleShown_ = false;
    vwButtons();
}

void LevelScreenLogic::CloseDraw() {
    // The button stays visible but cannot be pressed. The record's drawBtnOpen is left as it is,
    // unlike in OpenDraw.
    drawShown_ = true;
    drawInteractable_ = false;
    vwButtons();
}

void LevelScreenLogic::eatView(int num, RunAction callBack) {
    vwEatTip(num);
    After(static_cast<double>(EAT_TIME), std::move(callBack));
}

void LevelScreenLogic::InitItemList() {
    vwItemList(lvlMdl_->itemCards());
}

void LevelScreenLogic::PlayAddPeople(int num, RunAction callBack) {
    Chain* c = takeChain();
    c->num = num;
    c->done = std::move(callBack);
    vwArrivalSlide(num, [this, c] {
        // The number is copied out before the chain is given back, because the chain may be reused
        // as soon as it is free. Four arrivals announce a need of 20, in line with
        // FOOD_PER_PERSON.
        const int n = c->num;
        RunAction cb = giveBack(c);
        if (RunNotice::Wanted())
            RunNotice::Show(tv::Fmt("{0}个流浪者入住营地\n本周需要食物+{1}", n, n * 5),
                            ARRIVAL_NOTICE);
        if (cb) cb();
    });
}

void LevelScreenLogic::ShowWeekBanner(const std::string& str, RunAction callBack) {
    Chain* c = takeChain();
    c->text = str;
    c->done = std::move(callBack);
    After(static_cast<double>(BANNER_WAIT), [this, c] {
        vwBannerIn(c->text, [this, c] {
            // The week changes between the banner's arrival and its departure, and the eat panel
            // closes in the same step. The caller's action runs after the banner has left, when
            // the new counters are in place.
            newWeek();
            dialogs_.CloseEatPanel();
            vwBannerOut([this, c] {
                RunAction cb = giveBack(c);
                if (cb) cb();
            });
        });
    });
}

// Freed chains are linked through their own `next`, so reuse needs no allocation. chains_ owns
// them all, and their addresses stay fixed while callbacks hold them.
LevelScreenLogic::Chain* LevelScreenLogic::takeChain() {
    if (!freeChains_) {
        chains_.push_back(std::make_unique<Chain>());
        return chains_.back().get();
    }
    Chain* c = freeChains_;
    freeChains_ = c->next;
    return c;
}

RunAction LevelScreenLogic::giveBack(Chain* c) {
    // The action is moved out before the chain joins the free list, so running it may take this
    // very chain for the next animation.
    RunAction done = std::move(c->done);
    c->done = nullptr;
    c->next = freeChains_;
    freeChains_ = c;
    return done;
}

ItemModelObj* LevelScreenLogic::GetHaveItem(int specialName) const {
    // An index outside the table reads as an item the run does not have; the setter ignores such
    // an index.
    if (specialName < 0 || specialName >= ITEM_NAME_SLOTS) return nullptr;
    return haveItems_[specialName];
}

void LevelScreenLogic::SetHaveItem(int specialName, ItemModelObj* item) {
    if (specialName < 0 || specialName >= ITEM_NAME_SLOTS) return;
    haveItems_[specialName] = item;
}

void LevelScreenLogic::ClearHaveItems() {
    haveItems_.fill(nullptr);
}

void LevelScreenLogic::ShowOfferBtn(bool shown) {
    offerBtnShown_ = shown;
    vwOfferBtn(shown);
}

void LevelScreenLogic::addFoodDirectly(int num) {
    // Goes straight to the live stock and not through the round total, so no settle is needed.
    lvlMdl_->currStockNum(lvlMdl_->currStockNum() + num);
    updateView();
}

void LevelScreenLogic::RemoveItem(ItemModelObj* im) {
    auto& row = lvlMdl_->itemCardsMut();
    auto it = std::find(row.begin(), row.end(), im);
    // A second removal of the same item ends here. The model itself goes to limbo, so a caller's
    // pointer is not reused before the next draw. Listeners are told last and find the row without
    // the item.
    if (it == row.end()) return;
    row.erase(it);
    im->Kill();
    im->DetachView();
    lvlMdl_->DropItem(im);
    InitItemList();
    onItemClear_.Invoke();
}

void LevelScreenLogic::AddCard(const ICardCfg& cfg) {
    lvlMdl_->AddCard(cfg);
}
void LevelScreenLogic::NewRound() {
    lvlMdl_->NewRound();
}
void LevelScreenLogic::newWeek() {
    lvlMdl_->newWeek();
}
void LevelScreenLogic::Eat() {
    lvlMdl_->Eat();
}
void LevelScreenLogic::Quit() {
    lvlMdl_->ClearLvl();
}
ItemModelObj* LevelScreenLogic::findSameItem(int id) {
    return lvlMdl_->findSameItem(id);
}

bool LevelScreenLogic::PrayAtStatue(ItemModelObj* item) {
    if (!allowUseItem() || !item || !lvlMdl_->runOpen()) return false;
    const auto& row = lvlMdl_->itemCards();
    // The search compares pointers without reading through them, so an item that has left the row
    // is turned away before its configuration is looked at.
    if (std::find(row.begin(), row.end(), item) == row.end()) return false;
    if (item->itemCfg()->itemEff != ItemEff::StatueLike) return false;
    const ICardCfg* cfg = item->itemCfg();
    // A pile of 3 becomes 2 and stays in the row; the last statue is removed. The offer opens
    // after the statue is spent, with the configuration fetched beforehand.
    if (item->pileUpNum() > 1) {
        item->pileUpNum(item->pileUpNum() - 1);
        UpdateItemListView();
    } else {
        RemoveItem(item);
    }
    offer_.PopUp(AddCardType::Food, cfg, false, nullptr);
    return true;
}

bool LevelScreenLogic::PourBarrel(ItemModelObj* item) {
    if (!allowUseItem() || !item || !lvlMdl_->runOpen()) return false;
    const auto& row = lvlMdl_->itemCards();
    if (std::find(row.begin(), row.end(), item) == row.end()) return false;
    if (item->itemCfg()->specialName != SpecialItemName::brewingBarrel) return false;
    // Worked out before the barrel leaves the row. With 12 food cut and a factor of 3 it pays 36.
    const int num = item->totalCutFood() * item->itemCfg()->effTargetArr.at(0);
    RemoveItem(item);
    addFoodDirectly(num);
    TheUtils::AddFoodTipTxt(num);
    return true;
}
