/*
 * Plays one level from start to close: deals nine cards from the deck, lets cards and items yield
 * food, banks the round total in the stock, feeds the camp after the week's last draw and moves on
 * to the next week. Control passes back and forth with the screen, which supplies the delays:
 * drawClk, DrawNewCard, countFood, SettleClk and sumEnd follow one another in a round, then an
 * offer or the eat panel takes over. SaveData is shared state, written by these steps and by the
 * save hook. Card models belong to the stores, while deck, board, item row, limbo and free lists
 * hold plain pointers to them.
 */
#include "rules/LevelModel.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "config/TheUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/CardViewLogic.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

LevelModel::LevelModel() {
    _currOwnedCards.reserve(64);
    // One slot more than the board has positions, because index 0 of _foodCards holds a null and
    // the cards sit at 1 to 9.
    _foodCards.reserve(FOOD_CRD_NUM + 1);
    _itemCards.reserve(16);
    foodStore_.reserve(64);
}

int LevelModel::randomPick(int size) {
    return tv::GlobalRandom().Range(0, size);
}

// ---- counters in the save record ----

int LevelModel::currWeekNum() const {
    return SaveData::Ins().curWeekNum;
}
int LevelModel::currDrawNum() const {
    return SaveData::Ins().curDrawNum;
}
int LevelModel::currStockNum() const {
    // With 30 stored and 12 of it pending, the run has 18 to spend. The setter adds the same 12
    // back, so reading a value and writing it again leaves the record unchanged.
    return SaveData::Ins().curStockNum - bankedPending_;
}
void LevelModel::currStockNum(int v) {
    SaveData::Ins().curStockNum = v + bankedPending_;
}
const std::vector<int>& LevelModel::clearedCrds() const {
    return SaveData::Ins().clearedCrds;
}
int LevelModel::maxDrawNum() const {
    // Week 1 has 2 draws, week 2 has 3, and so on until the cap holds the number level.
    return std::min(currWeekNum() + INITIAL_DRAW_NUM, TheUtils::MAX_DRAW_NUM);
}

void LevelModel::RemoveClearedOnce(int id) {
    auto& list = SaveData::Ins().clearedCrds;
    // The list may hold an id several times, once for each removed copy, so a single erase leaves
    // the other copies recorded. An absent id changes nothing.
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

// ---- timers ----

void LevelModel::CancelTimers() {
    timers_.CancelAll();
}

// ---- card models ----

namespace {
// Blank models a thread keeps from its closed runs for the next ones (the simulator plays
// thousands of runs one after another). Spares beyond a bound are dropped.
template <class T>
class SpareModels {
  public:
    static constexpr size_t MAX_SPARE = 256;
    ~SpareModels() { Alive() = false; }
    static std::unique_ptr<T> Take() {
        if (Alive()) {
            auto& spare = Ins().spare_;
            if (!spare.empty()) {
                std::unique_ptr<T> m = std::move(spare.back());
                spare.pop_back();
                return m;
            }
        }
        // Reached when the pool is empty and also when the thread's pool has been destroyed, so a
        // caller gets a model in both cases.
        return std::make_unique<T>();
    }
    // `m` must be blank (ResetForReuse).
    static void Give(std::unique_ptr<T> m) {
        if (!Alive()) return;  // the thread is ending
        auto& spare = Ins().spare_;
        // When the pool is full, `m` still owns the model and deletes it on return.
        if (spare.size() < MAX_SPARE) spare.push_back(std::move(m));
    }

  private:
    static SpareModels& Ins() {
        thread_local SpareModels pool;
        return pool;
    }
    // Trivially destructible, so it can still be read once the pool itself is gone.
    static bool& Alive() {
        thread_local bool alive = true;
        return alive;
    }
    std::vector<std::unique_ptr<T>> spare_;
};

// A model from the free list, or one more that `store` owns.
template <class T>
T* TakeModel(std::vector<T*>& free, std::vector<std::unique_ptr<T>>& store) {
    if (!free.empty()) {
        T* m = free.back();
        free.pop_back();
        return m;
    }
    // The store keeps unique_ptrs, so a model stays at its address when the vector reallocates and
    // the raw pointers in deck, board and row remain valid.
    store.push_back(SpareModels<T>::Take());
    return store.back().get();
}

// Empties a store into the thread's pool. Raw pointers to these models must not be used
// afterwards, since the next run on the thread may take them. The reset comes before Give because
// the pool holds blank models.
template <class T>
void GiveBackAll(std::vector<std::unique_ptr<T>>& store) {
    for (auto& m : store) {
        m->ResetForReuse();
        SpareModels<T>::Give(std::move(m));
    }
    store.clear();
}
}  // namespace

LevelModel::~LevelModel() {
    // Waiting callbacks capture this object and may reach its models, so they go before the models
    // are handed back.
    CancelTimers();
    GiveBackAll(foodStore_);
    GiveBackAll(itemStore_);
}

FoodModelObj* LevelModel::NewFood(int id) {
    FoodModelObj* f = TakeModel(foodFree_, foodStore_);
    f->Init(id, 0, nullptr);
    return f;
}

ItemModelObj* LevelModel::NewItem(int id) {
    ItemModelObj* m = TakeModel(itemFree_, itemStore_);
    m->InitCard(id, nullptr);
    return m;
}

void LevelModel::DropItem(ItemModelObj* im) {
    itemLimbo_.push_back(im);
}

// Limbo exists because a card removed from the deck in mid-round still stands on the board, where
// countFood and SettleClk go on visiting it. Resetting it at once would blank a card in play. Call
// this after the board has been cleared, as drawClk does.
void LevelModel::releaseLimbo() {
    for (FoodModelObj* f : foodLimbo_) {
        f->ResetForReuse();
        foodFree_.push_back(f);
    }
    foodLimbo_.clear();
    for (ItemModelObj* m : itemLimbo_) {
        m->ResetForReuse();
        itemFree_.push_back(m);
    }
    itemLimbo_.clear();
}

// Makes the whole store available again, wherever the models were. The limbo and free lists are
// emptied first, otherwise a model already listed would enter the free list twice and be handed
// out as two cards. Deck, board and item row must hold no pointers by now.
void LevelModel::releaseAll() {
    foodLimbo_.clear();
    itemLimbo_.clear();
    foodFree_.clear();
    itemFree_.clear();
    for (auto& f : foodStore_) {
        f->ResetForReuse();
        foodFree_.push_back(f.get());
    }
    for (auto& m : itemStore_) {
        m->ResetForReuse();
        itemFree_.push_back(m.get());
    }
}

// ---- start and continue ----

void LevelModel::Init() {
    lp = LevelScreenLogic::ins();
    SaveData& sd = SaveData::Ins();
    if (lp->isContinue()) {
        // The check comes before the level lookup and load(), which take the record's ids and
        // counts as they are.
        if (const std::string why = StoredRunProblem(); !why.empty()) {
            // Nothing of it is loaded and the run never opens.
            _lvlCfgObj = nullptr;
            DropStoredRun(why);
            lp->dialogs().CloseLevelScreen();
            lp->dialogs().OpenLevelChoose();
            return;
        }
    }
    _lvlCfgObj = &LvlCfg(sd.curLvlNum);
    runOpen_ = true;
    bankedPending_ = 0;
    _foodCards.clear();
    if (lp->isContinue()) {
        load();
    } else {
        sd.curWeekNum = 1;
        sd.curDrawNum = 0;
        sd.curStockNum = 0;
        sd.clearedCrds.clear();
        initOwnedCards();
        lp->OpenDraw();
    }
    // At the start of a week the newcomers arrive only after the week's item offer has closed.
    int n = currWeekNum();
    if (currDrawNum() == 0 && sd.hasCacheAdd() && !sd.isAddFoodModel()) n -= 1;
    int people = 0;
    // The camp size is not stored but summed again from the tables. With passLvlNum 5 in week 7, i
    // from 0 to 4 reads addPeopleArr, and i of 5 and 6 adds endlessAddNum(6) and endlessAddNum(7).
    for (int i = 0; i < n; ++i)
        people +=
            i < _lvlCfgObj->passLvlNum ? _lvlCfgObj->addPeopleArr.at(i) : endlessAddNum(i + 1);
    _currPeopleNum = people;
    _currFoodNeed = _currPeopleNum * FOOD_PER_PERSON;
    tv::GameClock::Ins().timeScale(static_cast<float>(timeScale));
    _allowSetting = true;
    // Init can run again on the same model. The flag keeps one hook registered, as a second would
    // run save() twice and leave the first handle lost.
    if (!onSaveAdded_) {
        saveHandle_ = SaveData::Ins().addOnSave([this] { save(); });
        onSaveAdded_ = true;
    }
}

// The tests build on one another: the level must be found before its passLvlNum can bound the
// week, and the week must be in range before it can bound the draws. The first failing field is
// the one reported.
std::string LevelModel::StoredRunProblem() {
    const SaveData& sd = SaveData::Ins();
    const auto& levels = CfgMgr::Ins().lvlCfgObjs;
    const auto lvl = levels.find(sd.curLvlNum);
    if (lvl == levels.end()) return "level " + std::to_string(sd.curLvlNum);
    const int week = sd.curWeekNum;
    if (week < 1 || week > lvl->second.passLvlNum + MAX_ENDLESS_WEEKS)
        return "week " + std::to_string(week);
    // The same formula as maxDrawNum, repeated because this method is static and may run with no
    // model. In week 1 a draw number from 0 to 2 passes.
    const int maxDraw = std::min(week + INITIAL_DRAW_NUM, TheUtils::MAX_DRAW_NUM);
    if (sd.curDrawNum < 0 || sd.curDrawNum > maxDraw)
        return "draw " + std::to_string(sd.curDrawNum) + " in week " + std::to_string(week);
    // Far from any stock a run reaches, and far enough from the int range that sums stay in it.
    if (sd.curStockNum < -MAX_STORED_STOCK || sd.curStockNum > MAX_STORED_STOCK)
        return "stock " + std::to_string(sd.curStockNum);
    const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
    const auto& items = CfgMgr::Ins().itemCardCfgObjs;
    for (const auto& e : sd.curFdCrd) {
        // A food entry is {id, count} or {id, count, counter}, the two shapes saveFood writes.
        if (e.size() < 2 || e.size() > 3) return "food entry of " + std::to_string(e.size());
        if (!foods.contains(e[0])) return "unknown food card id " + std::to_string(e[0]);
        // A count of 0 has to be refused here, because loadFood creates the first card before it
        // looks at the count.
        if (e[1] < 1 || e[1] > MAX_STORED_COPIES)
            return "food card " + std::to_string(e[0]) + " count " + std::to_string(e[1]);
    }
    for (const auto& e : sd.curItmCrd) {
        // An AddFood pickle or barrel is stored with both of its counters.
        if (e.size() < 2 || e.size() > 4) return "item entry of " + std::to_string(e.size());
        if (!items.contains(e[0])) return "unknown item card id " + std::to_string(e[0]);
        if (e[1] < 1 || e[1] > MAX_STORED_COPIES)
            return "item card " + std::to_string(e[0]) + " count " + std::to_string(e[1]);
    }
    for (int id : sd.clearedCrds)
        if (!foods.contains(id)) return "unknown cleared card id " + std::to_string(id);
    return "";
}

void LevelModel::DropStoredRun(const std::string& why) {
    tv::Log::Error("the stored run cannot be continued: " + why);
    SaveData& sd = SaveData::Ins();
    // The run fields are blanked before the write, so the next start finds no run to continue.
    sd.curLvlNum = 0;
    sd.Init();
    sd.Save();
    RunNotice::Show(BROKEN_RUN_TIP, RunNotice::SHORT_TIME);
}

// Appends to the deck, so it relies on the deck being empty, as clearInLvlStatus leaves it.
void LevelModel::initOwnedCards() {
    for (int id : TheUtils::START_FOODS) _currOwnedCards.push_back(NewFood(id));
    emptyCardI = findEmptyCard();
}

void LevelModel::BuildDeck(const std::vector<int>& ids) {
    // The old cards go to limbo rather than to the free list, since the board may still show them.
    // NewFood below therefore cannot hand one of them out again.
    for (FoodModelObj* f : _currOwnedCards) foodLimbo_.push_back(f);
    _currOwnedCards.clear();
    for (int id : ids) _currOwnedCards.push_back(NewFood(id));
    addEmptyCard();
    emptyCardI = findEmptyCard();
}

void LevelModel::load() {
    loadFood();
    loadItem();
    // Endless play has no field of its own in the record; a week past passLvlNum implies it.
    endless = currWeekNum() > _lvlCfgObj->passLvlNum;
    SaveData& sd = SaveData::Ins();
    // An offer that was open when the run was stored has to be answered first. The draw or settle
    // state is restored from its callback, so the run does not move on behind the offer.
    if (sd.hasCacheAdd() && sd.addFromCfg >= 1)
        lp->offer().PopUp(AddCardType::Food, nullptr, true, [this] { loadDrawStatus(); });
    else
        loadDrawStatus();
}

void LevelModel::loadFood() {
    for (const auto& e : SaveData::Ins().curFdCrd) {
        const int id = e.at(0);
        const int count = e.at(1);
        FoodModelObj* f = NewFood(id);
        // The third number means a different counter for each of the two effects, so the card's
        // configuration decides where it goes. A negative value is ignored.
        if (e.size() > 2 && e[2] >= 0) {
            if (f->foodCfg()->effEnumType == EffectType::ClearNearAddSelf) f->foreverAdd(e[2]);
            if (f->foodCfg()->effEnumType == EffectType::CountClearAdd) f->clearCountNum(e[2]);
        }
        _currOwnedCards.push_back(f);
        // Copies stored in one entry share their counter, because saveFood groups by id and
        // counter. An entry {7, 3, 2} gives three cards of id 7, and for an effect with a counter
        // each one has 2.
        for (int k = 1; k < count; ++k) {
            FoodModelObj* g = NewFood(id);
            g->foreverAdd(f->foreverAdd());
            g->clearCountNum(f->clearCountNum());
            _currOwnedCards.push_back(g);
        }
    }
    addEmptyCard();
    emptyCardI = findEmptyCard();
}

void LevelModel::loadItem() {
    for (const auto& e : SaveData::Ins().curItmCrd) {
        ItemModelObj* it = NewItem(e.at(0));
        it->pileUpNum(e.at(1));
        _itemCards.push_back(it);
        it->AddToLevel();
        if (e.size() > 2 && e[2] >= 0) {
            const int v = e[2];
            if (it->itemCfg()->itemEff == ItemEff::AddFood) it->roundNum(v);
            if (it->itemCfg()->specialName == SpecialItemName::pickle) {
                it->picklePer(static_cast<double>(static_cast<float>(v) / 100.0f));
                // Stored ripe and not yet paid: it pays at the next settle, as it would have.
                if (it->picklePer() == 1.0) {
                    it->markCleared(true);
                    it->totalAddFood(it->itemCfg()->effNum);
                }
            } else if (it->itemCfg()->specialName == SpecialItemName::brewingBarrel)
                it->totalCutFood(v);
        }
    }
    // The row is shown once after the loop, unlike creatNewItem, which refreshes it for a single
    // item.
    lp->InitItemList();
}

void LevelModel::loadDrawStatus() {
    if (SaveData::Ins().drawBtnOpen()) {
        // Stored while the week's last draw was dealt: the week has no draw left, so the run
        // goes on to the meal rather than opening a draw past the week's last.
        if (currDrawNum() >= maxDrawNum()) {
            lp->CloseDraw();
            NewRound();
            return;
        }
        lp->OpenDraw();
    } else {
        // A closed draw means the record was written with the pending yields already in its stock.
        // Init has set bankedPending_ to 0 and the round total is 0, so sumEnd keeps a stored 42
        // at 42 and just picks the next step.
        lp->CloseDraw();
        sumEnd();
    }
}

// ---- the save hook ----

void LevelModel::save() {
    // This path serves the write that ClearLvl makes after emptying the run: the card lists come
    // out empty and the stock is left alone.
    if (!runOpen_) {
        saveFood();
        saveItem();
        return;
    }
    saveFood();
    saveItem();
    SaveData& sd = SaveData::Ins();
    // The previous save's pending part is taken out before the new one goes in, so repeated saves
    // do not pile up. With 20 live and 8 pending the record gets 28; the next save finds 28 - 8 =
    // 20 and writes 28 again.
    const int live = sd.curStockNum - bankedPending_;
    // Yields already collected into the round total count as pending until sumEnd banks them.
    const int pending =
        sd.drawBtnOpen() ? 0 : sumFoodSoon() + sumItemSoon() + (collecting_ ? _currRoundNum : 0);
    sd.curStockNum = live + pending;
    bankedPending_ = pending;
}

// Folds the deck into one entry per id and counter. Cards whose effect has no counter use 0 in the
// key, so their copies merge.
void LevelModel::saveFood() {
    auto& out = SaveData::Ins().curFdCrd;
    out.clear();
    // Keys (id, counter) in order of first appearance; the deck holds few distinct keys.
    keyScratch_.clear();
    // Empties are counted apart and written last, which keeps them out of the index pairing below.
    // A deck of 9 with 4 empties stores none of them, as addEmptyCard restores them; a deck of 12
    // with 1 empty stores that one.
    int empties = 0;
    for (const FoodModelObj* f : _currOwnedCards) {
        const FoodCardCfgObj* c = f->foodCfg();
        const int id = c->Id;
        if (id == TheUtils::EMPTY_CRD_ID) {
            ++empties;
            continue;
        }
        const EffectType k = c->effEnumType;
        const bool hasCounter = k == EffectType::ClearNearAddSelf || k == EffectType::CountClearAdd;
        const int counter = k == EffectType::ClearNearAddSelf ? f->foreverAdd()
                            : k == EffectType::CountClearAdd  ? f->clearCountNum()
                                                              : 0;
        size_t i = 0;
        const size_t n = keyScratch_.size();
        while (i < n && (keyScratch_[i].first != id || keyScratch_[i].second != counter)) ++i;
        if (i < n) {
            // keyScratch_ and `out` grow together, one element each per new key, so the index
            // found in one is valid in the other. Pushing to either alone inside this loop would
            // credit copies to the wrong entry.
            out[i][1] += 1;
            continue;
        }
        keyScratch_.emplace_back(id, counter);
        if (hasCounter)
            out.push_back({id, 1, counter});
        else
            out.push_back({id, 1});
    }
    // Loading pads the deck with empties up to nine; a larger deck keeps its empties stored.
    if (empties > 0 && _currOwnedCards.size() > static_cast<size_t>(FOOD_CRD_NUM))
        out.push_back({TheUtils::EMPTY_CRD_ID, empties});
}

void LevelModel::saveItem() {
    auto& out = SaveData::Ins().curItmCrd;
    out.clear();
    // The same condition under which save() adds pending yields to the stock. If the two differed,
    // a ripe pickle could be stored along with food already counted for it, or be lost before it
    // paid.
    const bool yieldsBanked = runOpen_ && !SaveData::Ins().drawBtnOpen();
    for (const ItemModelObj* it : _itemCards) {
        // A ripe pickle is spent once its food is in the stored stock: pending in this save, or
        // already handed over and only waiting to leave the row.
        if (it->willBeCleard() && (yieldsBanked || it->totalAddFood() == 0)) continue;
        std::vector<int> e{it->id(), it->pileUpNum()};
        if (it->itemCfg()->itemEff == ItemEff::AddFood) e.push_back(it->roundNum());
        if (it->itemCfg()->specialName == SpecialItemName::pickle)
            e.push_back(static_cast<int>(it->picklePer() * 100));
        else if (it->itemCfg()->specialName == SpecialItemName::brewingBarrel)
            e.push_back(it->totalCutFood());
        out.push_back(std::move(e));
    }
}

// Adds positive card yields and starts at 1 to pass over the null at index 0. A null elsewhere on
// the board is skipped too.
int LevelModel::sumFoodSoon() const {
    int sum = 0;
    for (size_t p = 1; p < _foodCards.size(); ++p)
        if (_foodCards[p] && _foodCards[p]->totalAddFood() > 0)
            sum += _foodCards[p]->totalAddFood();
    return sum;
}

// Unlike the card sum, this one takes negative amounts, so a cut lowers the pending yield: 10 from
// cards and -3 from an item make 7.
int LevelModel::sumItemSoon() const {
    int sum = 0;
    for (const ItemModelObj* it : _itemCards)
        if (it->totalAddFood() != 0) sum += it->totalAddFood();
    return sum;
}

// ---- the round ----

// From the draw until the settle opens the record keeps the run as the draw found it: a write
// in between would store the draw counted, with what its deal's effects did to the deck and the
// items, but none of its yields.
void LevelModel::drawClk() {
    SaveData& sd = SaveData::Ins();
    // The hold is noted only if saving was on. If something else had already switched it off,
    // dealSettled leaves it off. closeAllowSave writes the record here, before the draw is counted
    // below.
    if (sd.allowSave()) {
        closeAllowSave();
        dealHoldsSaves_ = true;
    }
    _allowSetting = false;
    SaveData::Ins().curDrawNum += 1;
    _currRoundNum = 0;
    // The old cards are sent back while the board still lists them. The board is cleared next, and
    // then limbo can be reset without touching a card in play.
    for (size_t p = 1; p < _foodCards.size(); ++p)
        if (_foodCards[p]) _foodCards[p]->drawBack();
    _foodCards.clear();
    releaseLimbo();
}

void LevelModel::DrawNewCard() {
    _foodCards.clear();
    // The null takes index 0, so a card's position is also its index in _foodCards.
    _foodCards.push_back(nullptr);
    // Each pick is an index into what is left of the deck, in deck order.
    if (dealLeft_.capacity() < _currOwnedCards.size())
        dealLeft_.reserve(std::max<size_t>(2 * _currOwnedCards.size(), 64));
    // Picks come out of a copy, which leaves the deck's own order as it was. Erasing the picked
    // card keeps it from being dealt twice: from A B C D, pick 1 takes B and leaves A C D, so a
    // second pick 1 takes C.
    dealLeft_.assign(_currOwnedCards.begin(), _currOwnedCards.end());
    for (int pos = 1; pos <= FOOD_CRD_NUM; ++pos) {
        IFoodCardView* sc = lp->SpawnFoodCardView();
        const int left = static_cast<int>(dealLeft_.size());
        // addEmptyCard pads the deck to 9, so this stops a deck built by another route before an
        // index is drawn from an empty range.
        if (left <= 0) throw std::out_of_range("DrawNewCard: the deck holds fewer than 9 cards");
        const int idx = dealPick_(left);
        if (idx < 0 || idx >= left) throw std::out_of_range("DrawNewCard: pick out of range");
        FoodModelObj* c = dealLeft_[static_cast<size_t>(idx)];
        dealLeft_.erase(dealLeft_.begin() + idx);
        // The deck's own model goes on the board, not a copy, so counters an effect raises stay
        // with the card for later draws.
        c->Init(-1, pos, sc);
        _foodCards.push_back(c);
    }
    // The first card's view sets the wait for the whole board; without a view the standard entry
    // time is used. Item effects thus start after a single delay, not one per card.
    const double entry = static_cast<double>(_foodCards[1]->foodCardSc()
                                                 ? _foodCards[1]->foodCardSc()->beforeEffTime()
                                                 : FoodCardViewLogic::ENTRY_TIME);
    After(entry, [this] { itemEff(); });
}

void LevelModel::itemEff() {
    // The size is read again on each pass and no iterator is held, because an item effect may
    // change the row.
    for (size_t i = 0; i < _itemCards.size(); ++i) _itemCards[i]->EffectModel();
}

void LevelModel::countFood() {
    for (size_t p = 1; p < _foodCards.size(); ++p) _foodCards[p]->countFood();
}

void LevelModel::SettleClk() {
    _allowSetting = false;
    // Set before any card settles. A save that falls in the middle then counts both the yields
    // still on the cards and those already moved to the round total.
    collecting_ = true;
    for (size_t p = 1; p < _foodCards.size(); ++p) _foodCards[p]->Settle();
    for (size_t i = 0; i < _itemCards.size(); ++i) _itemCards[i]->Settle();
}

void LevelModel::sumEnd() {
    _allowSetting = true;
    collecting_ = false;
    SaveData& sd = SaveData::Ins();
    // A cut (the brewing barrel) from an empty stock takes nothing: the stock never goes below 0.
    sd.curStockNum = std::max(0, sd.curStockNum - bankedPending_ + _currRoundNum);
    bankedPending_ = 0;
    // After the last draw of the level's final week the run goes straight to the meal without
    // offering another card. Otherwise an unanswered offer is reopened first, then an unfinished
    // meal, and failing both a new food offer starts. The order matters for a continued run, which
    // also arrives here.
    if (currDrawNum() == maxDrawNum() && currWeekNum() == _lvlCfgObj->passLvlNum) {
        NewRound();
    } else if (sd.hasCacheAdd()) {
        lp->offer().PopUp(sd.isAddFoodModel() ? AddCardType::Food : AddCardType::Item, nullptr,
                          true, nullptr);
    } else if (sd.isEating()) {
        lp->dialogs().OpenEatPanel();
    } else {
        lp->offer().PopUp(AddCardType::Food, nullptr, false, nullptr);
    }
}

void LevelModel::NewRound() {
    if (currDrawNum() == maxDrawNum()) {
        lp->dialogs().OpenEatPanel();
        return;
    }
    // The first week is left out because Init has already counted its people. Later weeks get
    // their newcomers here, before their first draw.
    if (currDrawNum() == 0 && currWeekNum() >= 2) addPeople();
    lp->OpenDraw();
}

void LevelModel::addPeople() {
    _allowSetting = false;
    // The number is fixed before the animation starts, and the callback applies it. Week 3 reads
    // index 2, the same element Init would count for that week.
    const int n =
        endless ? endlessAddNum(currWeekNum()) : _lvlCfgObj->addPeopleArr.at(currWeekNum() - 1);
    lp->PlayAddPeople(n, [this, n] {
        _currPeopleNum += n;
        _currFoodNeed = _currPeopleNum * FOOD_PER_PERSON;
        lp->updateView();
        _allowSetting = true;
    });
}

// The fraction is dropped after the multiplication, not per week. For 50 people the step is 3.5:
// the first week past the end adds 3, the second adds 7. The week must lie past passLvlNum, or the
// result is zero or negative.
int LevelModel::endlessAddNum(int weekNum) const {
    float v = static_cast<float>(_lvlCfgObj->totalPeople()) * ADD_PERCENT;
    v = v * static_cast<float>(weekNum - _lvlCfgObj->passLvlNum);
    return static_cast<int>(v);
}

// ---- the week ----

void LevelModel::newWeek() {
    SaveData::Ins().curWeekNum += 1;
    SaveData::Ins().curDrawNum = 0;
    // The meal has counted the need down to 0, so it is set again from the camp size. Newcomers
    // raise it later, in addPeople.
    _currFoodNeed = _currPeopleNum * FOOD_PER_PERSON;
    lp->updateView();
}

void LevelModel::closeAllowSave() {
    // The write comes first, so the record holds the state from before the caller's changes while
    // saving is off.
    SaveData::Ins().Save();
    SaveData::Ins().allowSave(false);
}

void LevelModel::dealSettled() {
    if (!dealHoldsSaves_) return;
    dealHoldsSaves_ = false;
    SaveData::Ins().allowSave(true);
}

// The record is written before anything is eaten and saving stays off until the next week's offer
// opens, so a run left in mid-meal resumes before the meal.
void LevelModel::Eat() {
    closeAllowSave();
    // With 30 in stock and a need of 45, the camp eats 30 and eatCallBack leaves a need of 15 and
    // a stock of 0. With 50 in stock the 45 are taken at once and passEatBack brings the need to
    // 0. A stock equal to the need passes.
    if (currStockNum() < _currFoodNeed) {
        _eatNum = currStockNum();
        lp->eatView(_eatNum, [this] { eatCallBack(); });
    } else {
        currStockNum(currStockNum() - _currFoodNeed);
        _eatNum = _currFoodNeed;
        lp->updateView();
        lp->eatView(_eatNum, [this] { passEatBack(); });
    }
}

void LevelModel::eatCallBack() {
    _currFoodNeed -= _eatNum;
    currStockNum(0);
    lp->updateView();
    if (endless) {
        lp->dialogs().OpenEndlessOverDlg(*_lvlCfgObj);
    } else {
        lp->dialogs().ShowTipDlg("挑战失败", "食物不足，大家即将逃离营地，自谋生路去了",
                                 [this] { gameFail(); });
    }
}

void LevelModel::gameFail() {
    LevelScreenLogic* screen = lp;
    // The run is closed and its record cleared before the level list opens, so the list is not
    // shown over a live run.
    ClearLvl();
    screen->dialogs().OpenLevelChoose();
}

void LevelModel::passEatBack() {
    _currFoodNeed -= _eatNum;
    lp->updateView();
    // The pass dialog belongs to the final regular week alone. Weeks before it, and all endless
    // ones, go on to the next week.
    if (currWeekNum() != _lvlCfgObj->passLvlNum || endless)
        blackScreen();
    else
        lp->dialogs().OpenPassLvlDlg(*_lvlCfgObj);
}

void LevelModel::blackScreen() {
    // The banner names the coming week with + 1 because ShowWeekBanner raises the week counter
    // later, when the banner is in.
    const std::string str = "第" + std::to_string(currWeekNum() + 1) + "周";
    lp->ShowWeekBanner(str, [this] {
        lp->offer().PopUp(AddCardType::Item, nullptr, false, nullptr);
        // Saving, off since Eat, returns after the new week's counters are set and its item offer
        // has been opened.
        SaveData::Ins().allowSave(true);
        SaveData::Ins().isEating(false);
    });
}

void LevelModel::OpenEndless() {
    // The flag comes first: from here passEatBack no longer ends the level, and addPeople counts
    // by endlessAddNum instead of reading past addPeopleArr.
    endless = true;
    blackScreen();
}

// ---- ending ----

void LevelModel::ClearLvl() {
    // The run is emptied before the write, so the hook stores empty card lists. The hook is
    // removed last because that write still needs it.
    clearInLvlStatus();
    SaveData& sd = SaveData::Ins();
    sd.curLvlNum = 0;
    sd.Init();
    sd.Save();
    removeSaveHook();
}

void LevelModel::CachQuit() {
    // The write happens while the run is whole. No second write follows the clearing, so the
    // stored run can be continued later, in contrast to ClearLvl.
    SaveData::Ins().Save();
    // The run's cleared cards stay in memory, as they do in the stored record.
    std::vector<int> cleared = SaveData::Ins().clearedCrds;
    clearInLvlStatus();
    SaveData::Ins().clearedCrds = std::move(cleared);
    removeSaveHook();
}

void LevelModel::removeSaveHook() {
    if (onSaveAdded_) {
        SaveData::Ins().RemoveOnSave(saveHandle_);
        onSaveAdded_ = false;
    }
}

void LevelModel::clearInLvlStatus() {
    for (size_t p = 1; p < _foodCards.size(); ++p)
        if (_foodCards[p]) _foodCards[p]->Kill();
    for (ItemModelObj* it : _itemCards) it->Kill();
    // Timers stop before the lists are cleared and the models reset; a callback firing later would
    // work on blank cards. The null checks on lp cover a model whose Init has not run.
    CancelTimers();
    if (lp) {
        lp->CancelTimers();
        lp->dialogs().CloseEatPanel();
        lp->dialogs().CloseLevelScreen();
        lp->offer().ClosePanel();
    }
    _foodCards.clear();
    _currOwnedCards.clear();
    _itemCards.clear();
    SaveData::Ins().clearedCrds.clear();
    _currPeopleNum = 0;
    if (lp) {
        lp->ClearHaveItems();
        lp->lockPickModel(nullptr);
        lp->InitItemList();
    }
    _currRoundNum = 0;
    endless = false;
    emptyCardI = -1;
    bankedPending_ = 0;
    collecting_ = false;
    runOpen_ = false;
    // Comes after deck, board and row have been emptied, as it resets the models they pointed to.
    releaseAll();
    tv::GameClock::Ins().timeScale(1.0f);
}

void LevelModel::SpeedUpTurnOn(bool isUp) {
    // The field remembers the player's choice. Closing a run sets the clock back to 1 but keeps
    // the field, and the next Init applies it again.
    timeScale = isUp ? 4 : 1;
    tv::GameClock::Ins().timeScale(static_cast<float>(timeScale));
}

// ---- adding and removing cards ----

void LevelModel::AddCard(const ICardCfg& cfg) {
    // The text is put together only if a sink will take it, which spares runs without notices the
    // string work.
    if (const INoticeSink* s = RunNotice::sink(); s && !s->dropsAll())
        RunNotice::Show(cfg.nameCfg() + "+1", RunNotice::SHORT_TIME);
    if (const FoodCardCfgObj* food = cfg.asFood()) {
        _currOwnedCards.push_back(NewFood(food->Id));
        emptyCardI = findEmptyCard();
        // A real card pushes out one empty, but only from 10 cards up, so the deck keeps the 9 a
        // deal needs. A deck of 9 with 2 empties grows to 10 and returns to 9 with 1 empty.
        if (emptyCardI >= 0 && _currOwnedCards.size() >= 10) {
            foodLimbo_.push_back(_currOwnedCards[emptyCardI]);
            _currOwnedCards.erase(_currOwnedCards.begin() + emptyCardI);
            After(0.5, [] { RunNotice::Show("空卡-1", RunNotice::SHORT_TIME); });
        }
        return;
    }
    addItem(cfg);
}

void LevelModel::addItem(const ICardCfg& cfg) {
    const ItemCardCfgObj* asItem = cfg.asItem();
    // Reached by a configuration that is neither food nor item; it throws before the row changes.
    if (!asItem) throw std::bad_cast();
    const ItemCardCfgObj& item = *asItem;
    // Barrels do not pile up, because each keeps its own count of food cut and is poured by
    // itself. A second copy of another item raises the pile of the first.
    if (item.specialName != SpecialItemName::brewingBarrel) {
        if (ItemModelObj* same = findSameItem(item.Id)) {
            same->AddNum();
            return;
        }
    }
    creatNewItem(item.Id);
}

ItemModelObj* LevelModel::creatNewItem(int id) {
    ItemModelObj* it = NewItem(id);
    // The item is in the row before the list is shown again, so the refreshed view includes it.
    _itemCards.push_back(it);
    it->AddToLevel();
    lp->InitItemList();
    return it;
}

void LevelModel::addEmptyCard() {
    // A deck of 9 or more is left alone; a shorter one gets exactly the missing number.
    while (_currOwnedCards.size() < static_cast<size_t>(FOOD_CRD_NUM))
        AddNewOwnedCard(NewFood(TheUtils::EMPTY_CRD_ID));
}

int LevelModel::findEmptyCard() const {
    for (size_t i = 0; i < _currOwnedCards.size(); ++i)
        if (_currOwnedCards[i]->id() == TheUtils::EMPTY_CRD_ID) return static_cast<int>(i);
    return -1;
}

void LevelModel::AddNewOwnedCard(FoodModelObj* f) {
    _currOwnedCards.push_back(f);
}

void LevelModel::RemoveFood(FoodModelObj* f) {
    auto it = std::find(_currOwnedCards.begin(), _currOwnedCards.end(), f);
    // A card no longer in the deck is ignored, so removing it twice neither records its id twice
    // nor puts it in limbo twice.
    if (it == _currOwnedCards.end()) return;
    _currOwnedCards.erase(it);
    foodLimbo_.push_back(f);
    SaveData::Ins().clearedCrds.push_back(f->id());
    // Keeps the deck large enough to deal: removing one card from 9 brings in an empty, while a
    // deck of 11 simply shrinks to 10.
    addEmptyCard();
}

ItemModelObj* LevelModel::findSameItem(int id) const {
    // Returns the first match in row order. That matters for barrels, of which the row may hold
    // several with one id.
    for (ItemModelObj* it : _itemCards)
        if (it->id() == id) return it;
    return nullptr;
}

ItemModelObj* LevelModel::GetItemByName(int specialName) const {
    for (ItemModelObj* it : _itemCards)
        if (static_cast<int>(it->itemCfg()->specialName) == specialName) return it;
    return nullptr;
}
