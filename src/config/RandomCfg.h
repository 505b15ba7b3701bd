#pragma once
// Rows of the random table and the cells of the weighted random groups.

// How a random group is drawn; the first cell of a group decides.
enum class RandomType : int {
    All = 1,        // every cell equally likely
    Probility = 2,  // cells weighted by probility
};

// One row of the table "Random".
struct RandomCfg {
    static constexpr const char* CLASS_NAME = "RandomCfg";

    int Id = 0;
    int randomId = 0;
    int randomType = 0;
    int randomRes = 0;
    float probility = 0;

    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("randomId", randomId);
        v("randomType", randomType);
        v("randomRes", randomRes);
        v("probility", probility);
    }
};

// A cell of a random group: a field copy of its row, so that draws may change probility.
struct RandomCell : RandomCfg {
    RandomCell() = default;
    explicit RandomCell(const RandomCfg& row) : RandomCfg(row) {}
};
