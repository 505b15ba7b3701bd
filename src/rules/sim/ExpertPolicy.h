#pragma once
// A careful player: it works out what each offered card brings over the rest of the run from the
// deck, the items in play and the draws left (a piece of a clearing family by the partners it
// holds and those the offers are still likely to bring), and adds to that what the simulator has
// measured the card to be worth beyond the model (learned over many runs and shipped as data).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/sim/SimPolicy.h"

class ItemCardCfgObj;

// The measured corrections: food per deal of a food card, food per draw of an item; a level may
// have a table of its own.
struct ExpertValues {
    std::vector<double> food, item;    // by card id; missing ids count 0
    std::vector<ExpertValues> levels;  // by level number; an empty entry uses the table above

    bool empty() const { return food.empty() && item.empty(); }
    // The table a run of `level` uses.
    const ExpertValues& For(int level) const {
        if (level > 0 && size_t(level) < levels.size() && !levels[level].empty())
            return levels[level];
        return *this;
    }
    void SetLevel(int level, ExpertValues v);

    double Food(int id) const { return id >= 0 && size_t(id) < food.size() ? food[id] : 0.0; }
    double Item(int id) const { return id >= 0 && size_t(id) < item.size() ? item[id] : 0.0; }
    void SetFood(int id, double v);
    void SetItem(int id, double v);

    // {"food": {"<id>": value, ...}, "item": {...}, "levels": {"<level>": {"food": …}}};
    // throws with a clear message.
    static ExpertValues FromJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;

    static constexpr const char* SHIPPED_PATH = "Sim/ExpertValues";
    // The table under the assets root (all zeros when the file is absent); read once.
    static std::shared_ptr<const ExpertValues> Shipped();
    // The table new expert players use: the shipped one unless another was set.
    static std::shared_ptr<const ExpertValues> Current();
    static void Use(std::shared_ptr<const ExpertValues> v);
};

class ExpertPolicy : public SimPolicy {
  public:
    explicit ExpertPolicy(std::shared_ptr<const ExpertValues> values = ExpertValues::Current());
    OfferAction ChooseOffer(const OfferInfo& info, const LevelModel& run) override;

    // Food the card is expected to bring over `draws` more draws if taken now, less what the card
    // it displaces would have brought.
    double FoodGain(const FoodCardCfgObj& f, const LevelModel& run, int draws);
    double ItemGain(const ItemCardCfgObj& it, const LevelModel& run, int draws);

  private:
    void Read(const LevelModel& run, int draws);
    double PerDeal(const FoodCardCfgObj& f) const;
    double Plain(const FoodCardCfgObj& f) const;
    double OneShot(const FoodCardCfgObj& f, int depth) const;
    double Gain(const FoodCardCfgObj& f, int depth) const;
    double Near() const;
    // Food over the rest of the run of a card an effect adds to the deck, or removes from it.
    double Added(double perDeal) const;
    double Lost(double perDeal) const;
    double Share(int id) const;  // share of the deck held by cards of `id`
    // Share of the deck `id` is expected to hold over the draws left: what it holds now and, on
    // average, what the offers still to come are likely to add.
    double Partner(int id) const;
    // What a consumer brings each deal by being cleared by the actors that take it.
    double Prey(const FoodCardCfgObj& f) const;
    void ReadPool();
    bool Has(int specialItem) const;

    std::shared_ptr<const ExpertValues> values;
    const ExpertValues* table_ = nullptr;  // the level's
    GreedyPolicy::Deck deck;
    const LevelModel* run_ = nullptr;
    int draws_ = 0;
    double n_ = 9;        // the deck's size, at least a board
    double deals_ = 0;    // expected deals of one card over the draws left
    double base_ = 0;     // what a deal of the card displaced is worth
    double meanAll_ = 0;  // what a deal of the deck is worth, empty cards as nothing
    bool bigDeck_ = false;
    uint32_t items_ = 0;  // the special items in play, as bits
    int refreshes_ = 0;   // refreshes left at the offer being decided
    std::vector<double> shareById;
    // The offer pool of the record being played: by card id, the chance a food offer shows it.
    int poolPassed_ = -1;
    std::vector<double> shownById;
    std::vector<std::vector<int>> actorsById;  // the clearing actors that take each card
};
