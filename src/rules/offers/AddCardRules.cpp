#include "rules/offers/AddCardRules.h"

#include <algorithm>
#include <stdexcept>

#include "config/TheUtils.h"
#include "platform/Format.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelScreenLogic.h"

namespace {

const CfgMgr& Cfg() {
    return CfgMgr::Ins();
}

const ICardCfg* FoodCfg(int id) {
    return Cfg().FindFood(id);
}
const ItemCardCfgObj* ItemCfg(int id) {
    return Cfg().FindItem(id);
}
const ItemCardCfgObj* AsItem(const ICardCfg* c) {
    return c ? c->asItem() : nullptr;
}
bool IsItem(const ICardCfg& c) {
    return AsItem(&c) != nullptr;
}

template <class Map>
OfferOdds::Talents TalOf(const Map& m) {
    OfferOdds::Talents out;
    for (const auto& [id, lvl] : m) out.emplace_back(id, lvl);
    return out;
}

// The pools the last rebuild on this thread made, and what they were made from. A run of the
// simulator starts from the same record as the run before it, so its rebuild is a copy. Kept only
// for the shared tables, which never change.
struct KeptPools {
    bool valid = false;
    const CfgMgr* cfg = nullptr;
    int passed = 0;
    OfferOdds::Talents foodTal, itemTal;
    std::vector<int> initFoods, initItems;
    AddCardRules::RndDic foodRndDic, itemRndDic;
    std::vector<int> currFoodIds, currItemIds;
    std::vector<RandomCell> currFoodRndList, currItemRndList;
};

KeptPools& Kept() {
    thread_local KeptPools kept;
    return kept;
}

template <class Map>
bool SameTalents(const OfferOdds::Talents& kept, const Map& m) {
    if (kept.size() != m.size()) return false;
    size_t i = 0;
    for (const auto& [id, lvl] : m) {
        if (kept[i].first != id || kept[i].second != lvl) return false;
        ++i;
    }
    return true;
}

// Whether the kept pools were made from this thread's tables and record as they are now.
bool KeptFits(const KeptPools& k) {
    const SaveData& sd = SaveData::Ins();
    return k.valid && CfgMgr::InsIsShared() && k.cfg == &Cfg() && k.passed == sd.passedLvlNum &&
           SameTalents(k.foodTal, sd.foodTal) && SameTalents(k.itemTal, sd.itemTal) &&
           k.initFoods == TheUtils::initFoods && k.initItems == TheUtils::initItems;
}

}  // namespace

bool& AddCardRules::dataChanged() {
    thread_local bool changed = false;
    return changed;
}

AddCardRules::AddCardRules(IAddCardView& v)
    : view(v), self_(std::make_shared<AddCardRules*>(this)) {}

void AddCardRules::Attach(LevelScreenLogic& lp) {
    if (attached_ == &lp) return;
    attached_ = &lp;
    view.host(&lp);
    std::weak_ptr<AddCardRules*> weak = self_;
    lp.AddOnDrawBack([weak] {
        if (auto p = weak.lock()) (*p)->onLvlDrawBack();
    });
}

// ---- the pool ----

void AddCardRules::initData() {
    foodCacheList.reset();
    itemCacheList.reset();
    if (KeptPools& k = Kept(); KeptFits(k)) {
        foodRndDic = k.foodRndDic;
        itemRndDic = k.itemRndDic;
        currFoodIds = k.currFoodIds;
        currItemIds = k.currItemIds;
        currFoodRndList = k.currFoodRndList;
        currItemRndList = k.currItemRndList;
        dataChanged() = false;
        return;
    }
    foodRndDic.clear();
    itemRndDic.clear();
    const auto& foodGroup = Cfg().randomGroups.at(TheUtils::ALL_FOOD_RND_ID);
    const auto& itemGroup = Cfg().randomGroups.at(TheUtils::ALL_ITEM_RND_ID);
    foodRndDic.reserve(foodGroup.size());
    itemRndDic.reserve(itemGroup.size());
    for (const RandomCell& c : foodGroup) foodRndDic.insert_or_assign(c.randomRes, c);
    for (const RandomCell& c : itemGroup) itemRndDic.insert_or_assign(c.randomRes, c);

    const auto& rate = Cfg().talentRate;
    OfferOdds::Talents foodTal = TalOf(SaveData::Ins().foodTal);
    OfferOdds::Talents itemTal = TalOf(SaveData::Ins().itemTal);
    OfferOdds::CountTalent(
        foodRndDic, foodTal,
        [](int id) {
            const ICardCfg* c = FoodCfg(id);
            return c ? c->talProbilityCfg() : 0.0f;
        },
        rate);
    OfferOdds::CountTalent(
        itemRndDic, itemTal,
        [](int id) {
            const ICardCfg* c = ItemCfg(id);
            return c ? c->talProbilityCfg() : 0.0f;
        },
        rate);

    if (TheUtils::isUnlockAllCrd()) {
        // Every card is open: the pool is the whole group, scaled to 1 like any other pool
        // (a group whose rows do not add up to 1 would otherwise favour its first card). The id
        // lists are kept too, so that a later unlock adds to the whole group.
        currFoodIds.clear();
        currItemIds.clear();
        for (const auto& [id, c] : foodRndDic) currFoodIds.push_back(id);
        for (const auto& [id, c] : itemRndDic) currItemIds.push_back(id);
        currFoodRndList.emplace();
        currItemRndList.emplace();
        OfferOdds::PoolCells(currFoodIds, foodRndDic, *currFoodRndList);
        OfferOdds::PoolCells(currItemIds, itemRndDic, *currItemRndList);
    } else {
        unLockCardCount();
    }
    dataChanged() = false;
    if (CfgMgr::InsIsShared()) {
        KeptPools& k = Kept();
        k.valid = true;
        k.cfg = &Cfg();
        k.passed = SaveData::Ins().passedLvlNum;
        k.foodTal = std::move(foodTal);
        k.itemTal = std::move(itemTal);
        k.initFoods = TheUtils::initFoods;
        k.initItems = TheUtils::initItems;
        k.foodRndDic = foodRndDic;
        k.itemRndDic = itemRndDic;
        k.currFoodIds = currFoodIds;
        k.currItemIds = currItemIds;
        k.currFoodRndList = *currFoodRndList;
        k.currItemRndList = *currItemRndList;
    }
}

void AddCardRules::unLockCardCount() {
    const int passed = SaveData::Ins().passedLvlNum;
    currFoodIds = OfferOdds::Unlocked(Cfg(), TheUtils::initFoods, passed, true);
    currItemIds = OfferOdds::Unlocked(Cfg(), TheUtils::initItems, passed, false);
    currFoodRndList.emplace();
    currItemRndList.emplace();
    OfferOdds::PoolCells(currFoodIds, foodRndDic, *currFoodRndList);
    OfferOdds::PoolCells(currItemIds, itemRndDic, *currItemRndList);
}

void AddCardRules::AddFoodCrdPool(const std::vector<int>& idArr) {
    if (!currFoodRndList) {
        initData();  // the pool is rebuilt from the record, which already holds the unlock
        return;
    }
    OfferOdds::AppendNew(currFoodIds, idArr);
    OfferOdds::PoolCells(currFoodIds, foodRndDic, *currFoodRndList);
}

void AddCardRules::AddItemCrdPool(const std::vector<int>& idArr) {
    if (!currItemRndList) {
        initData();
        return;
    }
    OfferOdds::AppendNew(currItemIds, idArr);
    OfferOdds::PoolCells(currItemIds, itemRndDic, *currItemRndList);
}

// ---- the clover ----

void AddCardRules::cloverJudge() {
    if (cloverMultiNum == 0.0f || foodCacheList) return;
    if (!currFoodRndList || !currItemRndList) return;
    cloverMultiNum += 1.0f;
    addProb(*currFoodRndList, foodCacheList, [](int id) {
        const ICardCfg* c = FoodCfg(id);
        return c ? c->starNumCfg() : 0;
    });
    addProb(*currItemRndList, itemCacheList, [](int id) {
        const ICardCfg* c = ItemCfg(id);
        return c ? c->starNumCfg() : 0;
    });
}

void AddCardRules::addProb(std::vector<RandomCell>& origList,
                           std::optional<std::vector<RandomCell>>& cachList,
                           const OfferOdds::StarFn& starNum) {
    cachList = origList;
    OfferOdds::LiftRare(origList, cloverMultiNum, starNum);
}

void AddCardRules::onLvlDrawBack() {
    if (cloverMultiNum == 0.0f) return;
    currFoodRndList = std::move(foodCacheList);
    currItemRndList = std::move(itemCacheList);
    foodCacheList.reset();
    itemCacheList.reset();
    cloverMultiNum = 0.0f;
}

// ---- one offer ----

void AddCardRules::PopUp(AddCardType aType, const ICardCfg* cfg, bool _isContinue,
                         RunAction _onCloseCall) {
    view.SlideIn();
    if (dataChanged() || !currFoodRndList || !currItemRndList) initData();
    aCrdType = aType;
    currCfg = cfg;
    isContinue = _isContinue;
    onCloseCall = std::move(_onCloseCall);
    if (isContinue && fromCardId() > 0) currCfg = getSaveFromCfg();
    const int k = static_cast<int>(aType);
    view.ShowTitle(TITLE_TXTS[k], TITLE_COL[k]);
    if (currCfg)
        fromCardInit();
    else
        view.ShowFromCard(nullptr, aType);
    cloverJudge();
    rdmList();
    view.ShowOfferBtn(true);
    updateView();
}

void AddCardRules::fromCardInit() {
    fromCardId(currCfg->idCfg());
    const AddCardType t = IsItem(*currCfg) ? AddCardType::Item : AddCardType::Food;
    SaveData::Ins().addFromType = static_cast<int>(t);
    view.ShowFromCard(currCfg, t);
}

void AddCardRules::rdmList() {
    if (aCrdType == AddCardType::Food) {
        SaveData::Ins().isAddFoodModel(true);
        randomThree(*currFoodRndList);
    } else {
        SaveData::Ins().isAddFoodModel(false);
        randomThree(*currItemRndList);
    }
}

const std::vector<int>& AddCardRules::randomThree(std::vector<RandomCell>& cells) {
    auto& sd = SaveData::Ins();
    if (isContinue) {
        isContinue = false;
    } else {
        const int n = static_cast<int>(std::min<size_t>(3, cells.size()));
        Cfg().ranResArrByCells(cells, n, sd.curAddCrd);
    }
    open = true;
    view.ShowOffer(aCrdType, sd.curAddCrd);
    return sd.curAddCrd;
}

const std::vector<int>& AddCardRules::curAddCrd() const {
    return SaveData::Ins().curAddCrd;
}

const ICardCfg* AddCardRules::OfferCfg(int id) const {
    return aCrdType == AddCardType::Item ? ItemCfg(id) : FoodCfg(id);
}

bool AddCardRules::CanTake(const ICardCfg& cfg) const {
    const ItemCardCfgObj* item = AsItem(&cfg);
    return !(item && item->isOnly && view.HoldsItem(item->idCfg()));
}

void AddCardRules::OnChooseClk(const ICardCfg& iCfg) {
    if (!open || !CanTake(iCfg)) return;
    view.AddCard(iCfg);
    if (currCfg)
        fromItemChooseClk();
    else
        closeAndNextRound();
}

void AddCardRules::closeAndNextRound() {
    RealClose();
    view.NewRound();
}

void AddCardRules::RealClose() {
    SaveData::Ins().curAddCrd.clear();
    fromCardId(0);
    open = false;
    view.ShowOfferBtn(false);
    view.SlideOut();
    if (onCloseCall) {
        auto cb = std::move(onCloseCall);
        onCloseCall = nullptr;
        cb();
    }
}

void AddCardRules::fromItemChooseClk() {
    const ItemCardCfgObj* item = AsItem(currCfg);
    if (!item || item->itemEff != ItemEff::StatueLike) {
        // Only statues open a series; any other opener closes after one pick.
        rdmTimes(0);
        RealClose();
        return;
    }
    rdmTimes(rdmTimes() + 1);
    if (rdmTimes() < item->effNum) {
        view.StopTweens();
        rdmList();
        view.PlayRefreshAni();
    } else {
        rdmTimes(0);
        RealClose();
    }
}

void AddCardRules::jump() {
    if (!open) return;
    if (currCfg) {
        fromItemChooseClk();
    } else {
        RealClose();
        view.NewRound();
    }
}

bool AddCardRules::refresh() {
    auto& sd = SaveData::Ins();
    if (sd.refreshNum <= 0) {
        view.ShowTip("刷新次数不足", RunNotice::SHORT_TIME);
        return false;
    }
    sd.refreshNum -= 1;
    if (auto n = view.RefreshContractNum()) {
        view.ShowTip("食物+" + tv::NumToStr(*n), RunNotice::SHORT_TIME);
        view.AddStock(*n);
    }
    rdmList();
    view.PlayRefreshAni();
    updateView();
    return true;
}

void AddCardRules::adRefresh() {
    view.PlayVdAd([this] {
        SaveData::Ins().refreshNum += ADD_REFRESH_TIMES;
        updateView();
        view.ShowTip("刷新次数+" + tv::NumToStr(ADD_REFRESH_TIMES), RunNotice::SHORT_TIME);
    });
}

void AddCardRules::Recover() {
    if (!open) return;
    view.SlideIn();
    view.ShowOffer(aCrdType, curAddCrd());
}

void AddCardRules::ClosePanel() {
    open = false;
    onCloseCall = nullptr;
    view.StopTweens();
    view.SlideOut();
}

void AddCardRules::updateView() {
    const int n = SaveData::Ins().refreshNum;
    view.UpdateRefreshView(n, n == 0);
}

int AddCardRules::currRefreshNum() const {
    return SaveData::Ins().refreshNum;
}

OfferInfo AddCardRules::Info() const {
    OfferInfo info;
    Info(info);
    return info;
}

void AddCardRules::Info(OfferInfo& info) const {
    info.type = aCrdType;
    info.cards.clear();
    info.canTake.clear();
    for (int id : curAddCrd()) {
        const ICardCfg* c = OfferCfg(id);
        info.cards.push_back(c);
        info.canTake.push_back(c && CanTake(*c));
    }
    info.refreshNum = currRefreshNum();
    info.fromCard = currCfg;
    info.picksMade = rdmTimes();
}

int AddCardRules::fromCardId() const {
    return SaveData::Ins().addFromCfg;
}
void AddCardRules::fromCardId(int id) {
    SaveData::Ins().addFromCfg = id;
}
int AddCardRules::rdmTimes() const {
    return SaveData::Ins().addRdmTms;
}
void AddCardRules::rdmTimes(int n) {
    SaveData::Ins().addRdmTms = n;
}

const ICardCfg* AddCardRules::getSaveFromCfg() const {
    const auto& sd = SaveData::Ins();
    if (sd.addFromType == static_cast<int>(AddCardType::Item)) return ItemCfg(sd.addFromCfg);
    return FoodCfg(sd.addFromCfg);
}

// ---- the level screen around the offer ----

LevelScreenLogic& IAddCardView::Host() const {
    if (!host_) throw std::logic_error("the offer view has no level screen");
    return *host_;
}

void IAddCardView::AddCard(const ICardCfg& cfg) {
    Host().AddCard(cfg);
}

void IAddCardView::NewRound() {
    Host().NewRound();
}

void IAddCardView::ShowOfferBtn(bool shown) {
    Host().ShowOfferBtn(shown);
}

std::optional<int> IAddCardView::RefreshContractNum() const {
    ItemModelObj* im = Host().GetHaveItem(static_cast<int>(SpecialItemName::refreshContract));
    if (!im || !im->itemCfg()) return std::nullopt;
    return im->itemCfg()->effNum;
}

void IAddCardView::AddStock(int num) {
    Host().addFoodDirectly(num);
}

bool IAddCardView::HoldsItem(int id) const {
    return Host().findSameItem(id) != nullptr;
}

void IAddCardView::ShowTip(const std::string& txt, float time) {
    RunNotice::Show(txt, time);
}
