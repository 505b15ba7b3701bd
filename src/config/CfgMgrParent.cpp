#include "config/CfgMgrParent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/Assets.h"
#include "platform/FileText.h"
#include "platform/Format.h"
#include "platform/Random.h"

namespace fs = std::filesystem;

namespace {

struct LoaderState {
    CfgMgrParent::TextLoader loader;
    fs::path root;
    bool rootSet = false;
};

LoaderState& State() {
    thread_local LoaderState s;
    return s;
}

}  // namespace

void CfgMgrParent::textLoader(TextLoader loader) {
    State().loader = std::move(loader);
}

const fs::path& CfgMgrParent::assetsRoot() {
    LoaderState& s = State();
    if (!s.rootSet) {
        s.root = tv::AssetsRoot();
        s.rootSet = true;
    }
    return s.root;
}

void CfgMgrParent::assetsRoot(fs::path root) {
    State().rootSet = !root.empty();
    State().root = std::move(root);
}

fs::path CfgMgrParent::currentAssetsRoot() {
    return State().rootSet ? State().root : fs::path();
}

std::optional<std::string> CfgMgrParent::LoadText(std::string_view path) {
    if (State().loader) return State().loader(path);
    for (const char* ext : {"", ".json", ".txt"})
        if (auto t = tv::ReadFileText(assetsRoot() / (std::string(path) + ext))) return t;
    return std::nullopt;
}

std::vector<RandomCell>& CfgMgrParent::group(int randomId) {
    return const_cast<std::vector<RandomCell>&>(std::as_const(*this).group(randomId));
}

const std::vector<RandomCell>& CfgMgrParent::group(int randomId) const {
    auto it = randomGroups.find(randomId);
    if (it == randomGroups.end())
        throw std::out_of_range("random group " + std::to_string(randomId) + " does not exist");
    return it->second;
}

int CfgMgrParent::getRanRes(int randomId) const {
    return ranResByCells(group(randomId));
}

int CfgMgrParent::ranResByCells(const std::vector<RandomCell>& cells) {
    if (cells.empty()) throw std::out_of_range("draw from an empty list of cells");
    const int type = cells[0].randomType;
    if (type == static_cast<int>(RandomType::Probility)) {
        const float r = tv::GlobalRandom().Value();
        float sum = 0;
        for (const RandomCell& c : cells) {
            sum += c.probility;
            if (r < sum) {
                if (c.randomRes != 0) return c.randomRes;
                break;
            }
        }
        return cells.back().randomRes;
    }
    if (type == static_cast<int>(RandomType::All)) {
        const int i = tv::GlobalRandom().Range(0, static_cast<int>(cells.size()));
        return cells.at(static_cast<size_t>(i)).randomRes;
    }
    return 0;
}

std::vector<int> CfgMgrParent::getRanResArr(int randomId, int resNum) const {
    return ranResArrByCells(group(randomId), resNum);
}

namespace {

// The index of the first cell whose running sum passes a uniform draw; 0 when none does.
template <class List, class Prob>
int IndexByPrb(const List& cells, Prob prob) {
    const float r = tv::GlobalRandom().Value();
    float sum = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        sum += prob(cells[i]);
        if (r < sum) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

int CfgMgrParent::getResIndexByPrb(const std::vector<RandomCell*>& cells) {
    return IndexByPrb(cells, [](const RandomCell* c) { return c->probility; });
}

int CfgMgrParent::getResIndexByPrb(const std::vector<RandomCell>& cells) {
    return IndexByPrb(cells, [](const RandomCell& c) { return c.probility; });
}

std::vector<int> CfgMgrParent::ranResArrByCells(const std::vector<RandomCell>& cells, int resNum) {
    std::vector<int> res;
    ranResArrByCells(cells, resNum, res);
    return res;
}

void CfgMgrParent::ranResArrByCells(const std::vector<RandomCell>& cells, int resNum,
                                    std::vector<int>& res) {
    if (resNum > static_cast<int>(cells.size()))  // before anything changes
        throw std::out_of_range("draw of " + std::to_string(resNum) + " from " +
                                std::to_string(cells.size()) + " cells");
    // After each pick, what is left is scaled as if the picked card had never been there: every
    // chance is divided by `rest` (1 minus the picked chance). The division is done only when a
    // walk reads a chance, in the same order of divisions, so the values are the same as if every
    // cell had been scaled after every pick. A picked cell is marked rather than removed and the
    // walk skips it. Scratch kept per thread (all marks clear between draws): a draw runs for
    // every offer, and nothing here calls back in.
    thread_local std::vector<char> taken;
    thread_local std::vector<float> rests;
    const size_t n = cells.size();
    if (taken.size() < n) taken.resize(n, 0);
    rests.clear();
    res.clear();
    // The chance of cell i with every division so far applied.
    auto chance = [&cells](size_t i) {
        float p = cells[i].probility;
        for (float rest : rests) p = p / rest;
        return p;
    };
    for (int k = 0; k < resNum; ++k) {
        // The first cell left whose running sum passes a uniform draw; the first one left when
        // none does.
        const float r = tv::GlobalRandom().Value();
        float sum = 0, picked = 0;
        size_t pick = n, first = n;
        for (size_t i = 0; i < n; ++i) {
            if (taken[i]) continue;
            if (first == n) first = i;
            const float p = chance(i);
            sum += p;
            if (r < sum) {
                pick = i;
                picked = p;
                break;
            }
        }
        if (pick == n) {
            pick = first;
            picked = chance(first);
        }
        taken[pick] = 1;
        res.push_back(cells[pick].randomRes);
        rests.push_back(1.0f - picked);
    }
    std::fill_n(taken.begin(), n, 0);
}

bool CfgMgrParent::RndmBoolRes(int id) const {
    if (id <= 0) return false;
    return getRanRes(id) == 1;
}

std::string CfgMgrParent::DbToPerctTxt(double num) {
    return tv::NumToStr(std::abs(num) * 100) + "%";
}
