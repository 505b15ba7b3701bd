#pragma once
// Consistency check of the design tables: the rules the game relies on that the loader itself
// does not enforce.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CfgMgr;

struct CfgProblem {
    std::string table;  // "FoodCard", "ItemCard", "Level", "Random", "ConstCfg", "icons"
    int rowId = 0;      // the row's Id, 0 when the problem is not one row's
    std::string field;
    std::string message;
    int groupId = 0;  // "Random": the random group
    // Integrity: without it a run cannot be played as the rules say (the loader refuses such
    // tables). Else a design rule: balance and authoring, reported by the check alone.
    bool integrity = false;

    // "FoodCard row Id 12 effTarget: ...", "Random group 16 row Id 160 probility: ..."
    std::string ToString() const;
};

struct CfgCheckResult {
    std::vector<CfgProblem> problems;
    int foodCards = 0;
    int itemCards = 0;
    int levels = 0;
    int randomGroups = 0;

    bool ok() const { return problems.empty(); }
    // "ok: N food cards, M item cards, L levels, G random groups"
    std::string OkLine() const;
};

class CfgCheck {
  public:
    // The clover's worst case: a whole board of clover cards in one draw.
    static constexpr int BOARD_SIZE = 9;

    // The integrity rules alone, over tables already loaded (CfgMgr::Init runs them).
    static std::vector<CfgProblem> Integrity(const CfgMgr& cfg);
    // The problems as one error text, one line each.
    static std::string Describe(const std::vector<CfgProblem>& problems);

    // Checks tables already loaded into `cfg`, every rule; `iconsJson` is the text of
    // Img/ico/icons.json (none when it is missing). Without `talentBudget` the rules that search
    // every set of talents a player can buy (the talent sum, the clover with talents) are skipped:
    // they cost tens of millions of instructions.
    static std::vector<CfgProblem> CheckLoaded(const CfgMgr& cfg,
                                               const std::optional<std::string>& iconsJson,
                                               bool talentBudget = true);

    // Loads the tables under `assetsRoot` through the thread's CfgMgr and TheUtils as the game
    // does, then checks them. A table that fails to load is one problem (the loader's message).
    // The loader's assets root is restored afterwards and the manager is disposed.
    static CfgCheckResult CheckAssets(const std::filesystem::path& assetsRoot,
                                      bool talentBudget = true);

    // The pickle's ripeness reaches exactly 1.0 in steps of step/100 (32-bit quotient added to a
    // double) and every value on the way survives the save's ×100 truncation and reload.
    static bool PickleStepOk(int step, std::string* why = nullptr);
};
