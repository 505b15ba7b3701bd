/*
 * Builds the design tables and decides which set a thread reads. Init runs the loading steps in a
 * fixed order, since the card objects come from the loaded rows and the card list points at those
 * objects. Shared runs it once under a lock and adds the id lists, while Mine only creates an
 * empty set that the thread must fill itself. Dispose drops that set again.
 */
#include "config/CfgMgr.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "config/CfgCheck.h"
#include "config/ConstCfg.h"
#include "foundation/SomeUtils.h"

namespace {

// What CfgMgr::t_mine points at; at the thread's end it is let go before it goes.
struct OwnSet {
    std::unique_ptr<CfgMgr> tables;
    ~OwnSet() { CfgMgr::Dispose(); }
};
thread_local OwnSet t_own;

std::mutex g_sharedLock;
std::shared_ptr<const CfgMgr> g_shared;  // kept for the whole process once loaded

}  // namespace

std::shared_ptr<const CfgMgr> CfgMgr::Shared() {
    std::lock_guard<std::mutex> lock(g_sharedLock);
    if (!g_shared) {
        auto tables = std::make_shared<CfgMgr>();
        tables->Init();
        tables->IndexById();
        // Published only after both steps succeed: if Init throws, g_shared stays null and the
        // half-loaded set is discarded.
        g_shared = std::move(tables);
    }
    return g_shared;
}

void CfgMgr::IndexById() {
    // Ids past this are left to the search: the lists stay small.
    constexpr int MAX_LISTED_ID = 4096;
    auto index = [](const auto& dic, auto& byId) {
        byId.clear();
        int top = -1;
        for (const auto& [id, c] : dic)
            if (id >= 0 && id < MAX_LISTED_ID) top = std::max(top, id);
        // Ids 3 and 7 give top 7 and eight slots, the unused ones null, so a gap is answered
        // without a search. With no listed id, top stays -1 and the list is empty.
        byId.assign(static_cast<size_t>(top + 1), nullptr);
        for (const auto& [id, c] : dic)
            if (id >= 0 && id < MAX_LISTED_ID) byId[static_cast<size_t>(id)] = &c;
    };
    index(foodCardCfgObjs, foodById_);
    index(itemCardCfgObjs, itemById_);
}

thread_local CfgMgr* CfgMgr::t_mine = nullptr;
thread_local const CfgMgr* CfgMgr::t_shared = nullptr;

CfgMgr& CfgMgr::Mine() {
    if (!t_mine) {
        t_own.tables = std::make_unique<CfgMgr>();
        t_mine = t_own.tables.get();
    }
    return *t_mine;
}

void CfgMgr::Dispose() {
    // Let go first, so that a destructor reaching Ins sees the shared set, not a dying one.
    t_mine = nullptr;
    std::unique_ptr<CfgMgr> old = std::move(t_own.tables);
    old.reset();
}

void CfgMgr::clearAll() {
    // These lists point into the card maps cleared below, so they must not outlive them.
    foodById_.clear();
    itemById_.clear();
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
        // Runs last because it reads the finished tables; on a throw they stay filled until the
        // next Init or disposal.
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
    // A separate pass, because a card's text may name any other card and needs the complete list.
    // Where an item and a food share an icon name, the item is found first.
    for (ICardCfg* c : allCards) ICardCfgExten::InitCard(*c, allCards);
}

void CfgMgr::iniTalent() {
    talentPrices = SomeUtils::SplitCfgToLst(ConstCfg::TALENT_PRICES);
    talentColors.clear();
    std::string colors = ConstCfg::TALENT_COLORS;
    size_t start = 0;
    while (true) {
        size_t bar = colors.find('|', start);
        // For "FFFFFF|75FF8A", bar is 6, so six characters are taken and start becomes 7; the next
        // search finds no bar and takes the rest.
        talentColors.push_back(colors.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    talentRate = SomeUtils::SpliteCfgToDb(ConstCfg::TALENT_RATE);
}
