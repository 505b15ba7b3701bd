#pragma once
// Players for the simulator. A policy sees only what a player sees: the cards on offer, the run's
// deck, items, stock, need, week and draws, and the refreshes left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "rules/offers/HeadlessAddCardPanel.h"

class LevelModel;
class FoodCardCfgObj;
class ItemCardCfgObj;
class ItemModelObj;

class SimPolicy {
  public:
    virtual ~SimPolicy() = default;
    virtual OfferAction ChooseOffer(const OfferInfo& info, const LevelModel& run) = 0;
    // A quiet moment before a draw: an item to use by hand now (a statue to pray at), or none.
    virtual ItemModelObj* BeforeDraw(const LevelModel& run);
    // Before the meal: a barrel to pour now, or none (asked again until none).
    virtual ItemModelObj* BeforeMeal(const LevelModel& run);

    // "random", "greedy", "expert"; null for an unknown name.
    static std::unique_ptr<SimPolicy> Make(const std::string& name, uint64_t seed);
};

// Takes one of the cards it may take, uniformly; never refreshes.
class RandomPolicy : public SimPolicy {
  public:
    explicit RandomPolicy(uint64_t seed) : rng(seed) {}
    OfferAction ChooseOffer(const OfferInfo& info, const LevelModel& run) override;

  private:
    tv::Rng rng;
};

// Values each offered card by what it would add to the deck over the rest of the run, takes the
// best when it adds something, refreshes when nothing does, and skips otherwise.
class GreedyPolicy : public SimPolicy {
  public:
    OfferAction ChooseOffer(const OfferInfo& info, const LevelModel& run) override;

    // What the policy knows of the deck: its size and how many cards of each id it holds.
    struct Deck {
        int size = 0;
        bool hasEmpty = false;
        std::vector<std::pair<int, int>> counts;  // (id, cards), in order of first appearance
        void Read(const LevelModel& run);
        // Share of the deck whose id is one of `ids`, and the mean base food of those cards.
        void Share(const std::vector<int>& ids, double& share, double& food) const;
        // The definition of counts[i] (null for an unknown id).
        const FoodCardCfgObj* Def(size_t i) const;
        // GroupMean, kept once asked: the tables do not change while a deck is in use.
        double GroupMeanOf(int groupId) const;

      private:
        // Filled by Read beside `counts`: the definitions the cards carry. An entry whose id no
        // longer matches (counts set by hand) is looked up in the tables instead.
        std::vector<const FoodCardCfgObj*> defs;
        std::vector<int> tallyById;                              // cards per id while reading
        mutable std::vector<std::pair<int, double>> groupMeans;  // (group, mean) asked so far
    };
    // Food a card is expected to yield each time it is dealt, in this deck.
    static double FoodValue(const FoodCardCfgObj& f, const Deck& deck);
    // The mean of FoodValue over the deck's cards.
    static double DeckMean(const Deck& deck);
    // Food an item is expected to bring over `draws` more draws.
    static double ItemValue(const ItemCardCfgObj& it, const Deck& deck, int draws);
    // Draws left in a regular run (endless: a fixed horizon).
    static int DrawsLeft(const LevelModel& run);
    // The expected result of one draw from a random group.
    static double GroupMean(int groupId);

  private:
    // Whether the deck's cards differ from those last read; remembers them when they do.
    bool DeckChanged(const LevelModel& run);
    // FoodValue and DeckMean for `deck`, each worked out once until the deck changes.
    double Value(const FoodCardCfgObj& f);
    double KeepValue(const FoodCardCfgObj& f);  // works the value out and keeps it
    double Mean();

    struct KeptValue {
        const FoodCardCfgObj* card = nullptr;
        bool fixed = false;  // the value does not depend on the deck
        uint64_t deckVersion = 0;
        double value = 0;
    };
    Deck deck;
    std::vector<const FoodCardCfgObj*> seenCards;  // the deck's definitions, card by card
    bool deckRead = false;
    uint64_t deckVersion = 0;  // counts the decks read
    bool meanKept = false;
    double keptMean = 0;
    std::vector<KeptValue> valueById;
};
