#pragma once
// What a player sees of a pending card offer and what they can do about it; the offer screens
// and the simulator's players share these.
#include <functional>
#include <vector>

#include "rules/RunScreens.h"

class ICardCfg;
class ItemModelObj;

struct OfferAction {
    enum Kind { Take, Skip, Refresh, Ad, UseItem };
    Kind kind = Skip;
    int index = 0;                 // Take: which of the cards on offer
    ItemModelObj* item = nullptr;  // UseItem: the item to use by hand (refused while pending)

    static OfferAction TakeAt(int i) { return {Take, i, nullptr}; }
    static OfferAction SkipIt() { return {Skip, 0, nullptr}; }
    static OfferAction RefreshIt() { return {Refresh, 0, nullptr}; }
};

// What the player sees of a pending offer.
struct OfferInfo {
    AddCardType type = AddCardType::Food;
    std::vector<const ICardCfg*> cards;  // in the order shown
    // False for an `isOnly` item the run already holds. Chars, not bools: filled every offer.
    std::vector<char> canTake;
    int refreshNum = 0;
    const ICardCfg* fromCard = nullptr;  // the statue that opened the offer, or none
    int picksMade = 0;                   // statue series: picks made so far
};

using OfferPolicy = std::function<OfferAction(const OfferInfo&)>;
