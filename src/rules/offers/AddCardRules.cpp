#include "rules/offers/AddCardRules.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "config/TheUtils.h"
#include "platform/Format.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelScreenLogic.h"

namespace {

SaveData& Sd() {
    return GameData<SaveData>::Ins();
}
CfgMgr& Cfg() {
    return CfgMgr::Ins();
}

const ICardCfg* FoodCfg(int id) {
    auto& m = Cfg().foodCardCfgObjs;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}
const ItemCardCfgObj* ItemCfg(int id) {
    auto& m = Cfg().itemCardCfgObjs;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}
// Card definitions are food or item definitions, never further derived.
const ItemCardCfgObj* AsItem(const ICardCfg* c) {
    return c && typeid(*c) == typeid(ItemCardCfgObj) ? static_cast<const ItemCardCfgObj*>(c)
                                                     : nullptr;
}
bool IsItem(const ICardCfg& c) {
    return AsItem(&c) != nullptr;
}

template <class Map>
AddCardRules::TalList TalOf(const Map& m) {
    AddCardRules::TalList out;
    for (const auto& [id, lvl] : m) out.emplace_back(id, lvl);
    return out;
}

}  // namespace

bool& AddCardRules::dataChanged() {
    thread_local bool changed = false;
    return changed;
}

AddCardRules::AddCardRules(IAddCardView& v) : view(v) {}

// ---- the pool ----

void AddCardRules::initData() {
    foodRndDic.clear();
    itemRndDic.clear();
    const auto& foodGroup = Cfg().randomGroups.at(TheUtils::ALL_FOOD_RND_ID);
    const auto& itemGroup = Cfg().randomGroups.at(TheUtils::ALL_ITEM_RND_ID);
    foodRndDic.reserve(foodGroup.size());
    itemRndDic.reserve(itemGroup.size());
    for (const RandomCell& c : foodGroup) foodRndDic.insert_or_assign(c.randomRes, c);
    for (const RandomCell& c : itemGroup) itemRndDic.insert_or_assign(c.randomRes, c);

    const auto& rate = Cfg().talentRate;
    countTalent(
        foodRndDic, TalOf(Sd().foodTal),
        [](int id) {
            const ICardCfg* c = FoodCfg(id);
            return c ? c->talProbilityCfg() : 0.0f;
        },
        rate);
    countTalent(
        itemRndDic, TalOf(Sd().itemTal),
        [](int id) {
            const ICardCfg* c = ItemCfg(id);
            return c ? c->talProbilityCfg() : 0.0f;
        },
        rate);

    foodCacheList.reset();
    itemCacheList.reset();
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
        updateModel(currFoodIds, foodRndDic, *currFoodRndList);
        updateModel(currItemIds, itemRndDic, *currItemRndList);
    } else {
        unLockCardCount();
    }
    dataChanged() = false;
}

void AddCardRules::countTalent(RndDic& dic, const TalList& talDic, const TalProbFn& talProb,
                               const std::vector<double>& talentRate) {
    if (talDic.empty() || talentRate.empty()) return;
    float total = 0.0f, sum = 0.0f;
    std::vector<int> talented;
    for (const auto& [id, level] : talDic) {
        // No talent, a card that is never offered, or a card already counted.
        if (level < 1 || !dic.contains(id)) continue;
        if (std::find(talented.begin(), talented.end(), id) != talented.end()) continue;
        talented.push_back(id);
        RandomCell& cell = dic.at(id);
        const float p = cell.probility;
        total += p;
        const size_t li = std::min<size_t>(static_cast<size_t>(level - 1), talentRate.size() - 1);
        const float r = static_cast<float>(talentRate[li]);
        const float t = talProb(id);
        const float np = p + r * (t - p);
        cell.probility = np;
        sum += np;
    }
    auto isTalented = [&](int id) {
        return std::find(talented.begin(), talented.end(), id) != talented.end();
    };
    if (1.0f - sum > 0.0f) {
        const float rest = 1.0f - total;
        for (auto& [id, cell] : dic) {
            if (isTalented(id)) continue;
            cell.probility = rest > 0.0f ? (1.0f - sum) * (cell.probility / rest) : 0.0f;
        }
    } else {
        for (auto& [id, cell] : dic) cell.probility = isTalented(id) ? cell.probility / sum : 0.0f;
    }
}

void AddCardRules::unLockCardCount() {
    currFoodIds.clear();
    currItemIds.clear();
    currFoodRndList.emplace();
    currItemRndList.emplace();
    AddFoodCrdPool(TheUtils::initFoods);
    AddItemCrdPool(TheUtils::initItems);
    const int passed = Sd().passedLvlNum;
    for (int l = 1; l <= passed; ++l) {
        auto it = Cfg().lvlCfgObjs.find(l);
        if (it == Cfg().lvlCfgObjs.end()) break;
        AddItemCrdPool(it->second.itemIdArr);
        AddFoodCrdPool(it->second.foodIdArr);
    }
}

void AddCardRules::updateModel(const std::vector<int>& idList, const RndDic& dic,
                               std::vector<RandomCell>& cellList) {
    cellList.clear();
    float sum = 0.0f;
    for (int id : idList) {
        cellList.push_back(dic.at(id));
        sum += cellList.back().probility;
    }
    if (sum <= 0.0f) return;
    for (RandomCell& c : cellList) c.probility = c.probility / sum;
}

namespace {
// Appends the ids not yet in the pool: a card is never listed twice.
void AppendNew(std::vector<int>& pool, const std::vector<int>& idArr) {
    for (int id : idArr)
        if (std::find(pool.begin(), pool.end(), id) == pool.end()) pool.push_back(id);
}
}  // namespace

void AddCardRules::AddFoodCrdPool(const std::vector<int>& idArr) {
    if (!currFoodRndList) {
        initData();  // the pool is rebuilt from the record, which already holds the unlock
        return;
    }
    AppendNew(currFoodIds, idArr);
    updateModel(currFoodIds, foodRndDic, *currFoodRndList);
}

void AddCardRules::AddItemCrdPool(const std::vector<int>& idArr) {
    if (!currItemRndList) {
        initData();
        return;
    }
    AppendNew(currItemIds, idArr);
    updateModel(currItemIds, itemRndDic, *currItemRndList);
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
                           const StarFn& starNum) {
    cachList = origList;
    float rare = 0.0f, common = 0.0f;
    std::vector<bool> isRare(origList.size());
    for (size_t i = 0; i < origList.size(); ++i) {
        RandomCell& c = origList[i];
        isRare[i] = starNum(c.randomRes) >= 2;
        if (isRare[i]) {
            c.probility = c.probility * cloverMultiNum;
            rare += c.probility;
        } else {
            common += c.probility;
        }
    }
    if (common <= 0.0f) return;
    for (size_t i = 0; i < origList.size(); ++i)
        if (!isRare[i]) origList[i].probility = (1.0f - rare) * (origList[i].probility / common);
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
    Sd().addFromType = static_cast<int>(t);
    view.ShowFromCard(currCfg, t);
}

void AddCardRules::rdmList() {
    if (aCrdType == AddCardType::Food) {
        Sd().isAddFoodModel(true);
        randomThree(*currFoodRndList);
    } else {
        Sd().isAddFoodModel(false);
        randomThree(*currItemRndList);
    }
}

const std::vector<int>& AddCardRules::randomThree(std::vector<RandomCell>& cells) {
    auto& sd = Sd();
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
    return Sd().curAddCrd;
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
    Sd().curAddCrd.clear();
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
    auto& sd = Sd();
    if (sd.refreshNum <= 0) {
        view.ShowTip("刷新次数不足", 2.2f);
        return false;
    }
    sd.refreshNum -= 1;
    if (auto n = view.RefreshContractNum()) {
        view.ShowTip("食物+" + tv::NumToStr(*n), 2.2f);
        view.AddStock(*n);
    }
    rdmList();
    view.PlayRefreshAni();
    updateView();
    return true;
}

void AddCardRules::adRefresh() {
    view.PlayVdAd([this] {
        Sd().refreshNum += ADD_REFRESH_TIMES;
        updateView();
        view.ShowTip("刷新次数+" + tv::NumToStr(ADD_REFRESH_TIMES), 2.2f);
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
    const int n = Sd().refreshNum;
    view.UpdateRefreshView(n, n == 0);
}

int AddCardRules::currRefreshNum() const {
    return Sd().refreshNum;
}

int AddCardRules::fromCardId() const {
    return Sd().addFromCfg;
}
void AddCardRules::fromCardId(int id) {
    Sd().addFromCfg = id;
}
int AddCardRules::rdmTimes() const {
    return Sd().addRdmTms;
}
void AddCardRules::rdmTimes(int n) {
    Sd().addRdmTms = n;
}

const ICardCfg* AddCardRules::getSaveFromCfg() const {
    const auto& sd = Sd();
    if (sd.addFromType == static_cast<int>(AddCardType::Item)) return ItemCfg(sd.addFromCfg);
    return FoodCfg(sd.addFromCfg);
}

// ---- the level screen around the offer ----

void IAddCardView::AddCard(const ICardCfg& cfg) {
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->AddCard(cfg);
}

void IAddCardView::NewRound() {
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->NewRound();
}

void IAddCardView::ShowOfferBtn(bool shown) {
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->ShowOfferBtn(shown);
}

std::optional<int> IAddCardView::RefreshContractNum() const {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    if (!lp) return std::nullopt;
    ItemModelObj* im = lp->GetHaveItem(static_cast<int>(SpecialItemName::refreshContract));
    if (!im || !im->itemCfg()) return std::nullopt;
    return im->itemCfg()->effNum;
}

void IAddCardView::AddStock(int num) {
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->addFoodDirectly(num);
}

bool IAddCardView::HoldsItem(int id) const {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    return lp && lp->findSameItem(id) != nullptr;
}

void IAddCardView::ShowTip(const std::string& txt, float time) {
    RunNotice::Show(txt, time);
}
