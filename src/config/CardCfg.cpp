/*
 * Turns raw card table rows into the card objects the game uses. The constructors copy the row's
 * fields and convert numbers and names into enums. InitCard then works across the whole card list:
 * it splits the target field, collects the key words and related cards the tip mentions, and fills
 * the tip's placeholders with coloured text.
 */
#include "config/CardCfg.h"

#include <stdexcept>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/SomeUtils.h"
#include "platform/Format.h"
#include "platform/Log.h"

FoodCardCfgObj::FoodCardCfgObj(const FoodCardCfg& cfg) {
    SomeUtils::CopyFieldObjToObj(cfg, *this);
    // The empty card has no effect or special name to convert, so both keep their defaults.
    if (Id == TheUtils::EMPTY_CRD_ID) return;
    effEnumType = static_cast<EffectType>(effectType);
    if (!YUtils::EnumTryParse(icoName, specialName)) specialName = FoodSpName::Nothing;
}

// Copies the fields and converts nothing; the flag's value is ignored and only selects this
// overload.
FoodCardCfgObj::FoodCardCfgObj(const FoodCardCfg& cfg, bool /*noInit*/) {
    SomeUtils::CopyFieldObjToObj(cfg, *this);
}

ItemCardCfgObj::ItemCardCfgObj(const ItemCardCfg& cfg) {
    SomeUtils::CopyFieldObjToObj(cfg, *this);
    itemEff = static_cast<ItemEff>(effectType);
    if (!YUtils::EnumTryParse(icoName, specialName)) specialName = SpecialItemName::Nothing;
    isOnly = only != 0;
}

namespace {

// Returns at least one piece and keeps empty ones: "a|b" gives "a" and "b", "a|" gives "a" and "",
// and "" gives a single "".
std::vector<std::string> SplitBar(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t bar = s.find('|', start);
        if (bar == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, bar - start));
        start = bar + 1;
    }
}

const char* TableOf(const ICardCfg& card) {
    return dynamic_cast<const ItemCardCfgObj*>(&card) ? "ItemCard" : "FoodCard";
}

[[noreturn]] void Fail(const ICardCfg& card, const char* field, const std::string& what) {
    throw std::runtime_error(std::string("table \"") + TableOf(card) + "\" row Id " +
                             std::to_string(card.idCfg()) + " field \"" + field + "\": " + what);
}

}  // namespace

void ICardCfgExten::InitCard(ICardCfg& card, const std::vector<ICardCfg*>& allCards) {
    card.locked = false;
    card.tipCardIds.clear();
    card.tipKeyWords.clear();
    card.tipCardCfgs.clear();

    card.effTargetArr.clear();
    card.effTargetStrArr.clear();
    // Targets that don't parse as numbers are kept as text, so code reading them has to look at
    // both lists.
    try {
        card.effTargetArr = SomeUtils::SpliteCfg(card.effTargetCfg());
    } catch (const std::runtime_error&) {
        card.effTargetStrArr = SplitBar(card.effTargetCfg());
    }

    // "0" marks a card without tip pieces, and its tip text is left unformatted.
    if (card.colorTipCfg() == "0") return;
    std::vector<tv::FormatArg> args;
    for (const std::string& piece : SplitBar(card.colorTipCfg())) {
        const char* col = TheUtils::KEY_WORD_COL;
        if (!piece.empty() && piece[0] == '[') {
            col = TheUtils::NAME_COL;
            // For "[x]" the bracket is at 2, so one character from position 1 gives "x". Without a
            // closing bracket the rest of the piece is the name.
            size_t close = piece.find(']');
            std::string name =
                piece.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            if (name != TheUtils::FOOD_ICO_NAME) makeTipList(card, name, allCards);
        } else {
            // Repeats are dropped from the key word list only. Each piece still becomes an
            // argument below, because placeholders count positions: in "a|[b]", {0} is "a" in the
            // key word colour and {1} is "[b]" in the name colour.
            bool seen = false;
            for (const auto& k : card.tipKeyWords) seen = seen || k == piece;
            if (!seen) card.tipKeyWords.push_back(piece);
        }
        args.emplace_back(tv::Fmt("<color={0}>{1}</color>", col, piece));
    }
    try {
        // Overwrites the template with the finished text, so InitCard expects a card whose tip
        // still has its placeholders.
        card.TipTxt(tv::Format(card.TipTxt(), args));
    } catch (const std::exception& e) {
        Fail(card, "Tip",
             std::string(e.what()) + " (colorTip has " + std::to_string(args.size()) + " pieces)");
    }
}

void ICardCfgExten::makeTipList(ICardCfg& card, const std::string& iconName,
                                const std::vector<ICardCfg*>& allCards) {
    // A card named twice in one tip is listed once.
    for (const ICardCfg* c : card.tipCardCfgs)
        if (c->iconNameCfg() == iconName) return;
    for (ICardCfg* c : allCards) {
        if (c->iconNameCfg() == iconName) {
            // The first card with this icon wins. The pointer is borrowed from allCards, so those
            // cards must outlive this one's list.
            card.tipCardCfgs.push_back(c);
            return;
        }
    }
    // A name that is no card's icon adds nothing (the table check reports it).
    tv::Log::Warning("colorTip names no card: [" + iconName + "] in card " +
                     std::to_string(card.idCfg()));
}
