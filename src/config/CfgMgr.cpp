#include "config/CfgMgr.h"

#include <mutex>
#include <stdexcept>

#include "config/CfgCheck.h"
#include "config/ConstCfg.h"
#include "foundation/SomeUtils.h"

namespace {

thread_local std::unique_ptr<CfgMgr> t_mine;
thread_local const CfgMgr* t_shared = nullptr;  // this thread's hold on the shared set, once read

std::mutex g_sharedLock;
std::shared_ptr<const CfgMgr> g_shared;  // kept for the whole process once loaded

}  // namespace

std::shared_ptr<const CfgMgr> CfgMgr::Shared() {
    std::lock_guard<std::mutex> lock(g_sharedLock);
    if (!g_shared) {
        auto tables = std::make_shared<CfgMgr>();
        tables->Init();
        g_shared = std::move(tables);
    }
    return g_shared;
}

const CfgMgr& CfgMgr::Ins() {
    if (t_mine) return *t_mine;
    if (!t_shared) t_shared = Shared().get();  // the set lives as long as the process
    return *t_shared;
}

CfgMgr& CfgMgr::Mine() {
    if (!t_mine) t_mine = std::make_unique<CfgMgr>();
    return *t_mine;
}

void CfgMgr::Dispose() {
    // Moved out first, so that a destructor reaching Ins sees the shared set, not a dying one.
    std::unique_ptr<CfgMgr> old = std::move(t_mine);
    old.reset();
}

void CfgMgr::clearAll() {
    randomGroups.clear();
    rDic.clear();
    foodCard.clear();
    itemCard.clear();
    foodCfgList.clear();
    itemCfgList.clear();
    allCards.clear();
    foodCardCfgObjs.clear();
    itemCardCfgObjs.clear();
    levelCfgs.clear();
    lvlCfgObjs.clear();
    talentPrices.clear();
    talentColors.clear();
    talentRate.clear();
}

void CfgMgr::Init(bool integrity) {
    clearAll();
    cnvtDicShort(rDic);
    InitRandom(rDic);
    cnvtDicShort(foodCard);
    cnvtDicShort(itemCard);
    initFoodCardCfg();
    initItemCardCfg();
    initAllCard();
    cnvtDicShort(levelCfgs);
    initObjDic(levelCfgs, lvlCfgObjs);
    iniTalent();
    if (integrity) {
        const std::vector<CfgProblem> broken = CfgCheck::Integrity(*this);
        if (!broken.empty()) throw std::runtime_error(CfgCheck::Describe(broken));
    }
}

void CfgMgr::initFoodCardCfg() {
    foodCfgList.clear();
    for (const auto& [id, row] : foodCard) {
        foodCfgList.push_back(row);
        foodCardCfgObjs.insert_or_assign(id, FoodCardCfgObj(row));
    }
}

void CfgMgr::initItemCardCfg() {
    itemCfgList.clear();
    for (const auto& [id, row] : itemCard) {
        itemCfgList.push_back(row);
        itemCardCfgObjs.insert_or_assign(id, ItemCardCfgObj(row));
    }
}

void CfgMgr::initAllCard() {
    allCards.clear();
    allCards.reserve(itemCardCfgObjs.size() + foodCardCfgObjs.size());
    for (auto& [id, c] : itemCardCfgObjs) allCards.push_back(&c);
    for (auto& [id, c] : foodCardCfgObjs) allCards.push_back(&c);
    for (ICardCfg* c : allCards) ICardCfgExten::InitCard(*c, allCards);
}

void CfgMgr::iniTalent() {
    talentPrices = SomeUtils::SplitCfgToLst(ConstCfg::TALENT_PRICES);
    talentColors.clear();
    std::string colors = ConstCfg::TALENT_COLORS;
    size_t start = 0;
    while (true) {
        size_t bar = colors.find('|', start);
        talentColors.push_back(colors.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    talentRate = SomeUtils::SpliteCfgToDb(ConstCfg::TALENT_RATE);
}
