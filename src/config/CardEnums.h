/*
 * Defines the numbers and the names by which card rows choose their behaviour. The effect enums
 * put names to the numbers in a row's effectType column, so a row's integer can be cast straight
 * to them, as EffName in CfgCheck.cpp does. The special-name enums are found by text instead, from
 * a card's icon name. The tables at the end tie each enumerator to its spelling, and both
 * directions depend on them: naming a number in a message, and matching a name.
 */
#pragma once
// The card kinds and special names, with their member names for matching icon names.
#include "foundation/DisplayText.h"

// Food card effects; 0 is none.
enum class EffectType : int {
    // These values are table data: the check in CfgCheck.cpp switches on the same bare numbers, so
    // renumbering a member means changing the rows and that switch as well.
    AddNear = 1,
    ClearNearAddSelf = 2,
    ClearSelfAddByProb = 3,
    RndmAddFd = 4,
    CountClearAdd = 5,
    ClearNearAdd = 6,
    LampRecover = 7,
    LampFood = 8,
    LampLucky = 9,
    LampDouble = 10,
    MagicWand = 11,
    BeClearAdd = 12,
    BeClearHouse = 13,
    LampStrawberry = 14,
};

// Food cards with behaviour of their own, matched by icon name.
enum class FoodSpName : int {
    Nothing = 0,
    dig = 1,
    monkey = 2,
    fishMan = 3,
    hunter = 4,
    clover = 5,
    wheatSeeding = 6,
};

// Item card effects; 0 is none.
enum class ItemEff : int {
    // As with the food effects, 0 has no enumerator, so a value-initialised ItemEff{} means no
    // effect.
    AddFood = 1,
    StatueLike = 2,
    SameContract = 3,
};

// Item cards with behaviour of their own, matched by icon name.
enum class SpecialItemName : int {
    Nothing = 0,
    driedLeaves = 1,
    lockPick = 2,
    pickle = 3,
    brewingBarrel = 4,
    refreshContract = 5,
    pickaxe = 6,
    whip = 7,
    fishingNet = 8,
    gunSight = 9,
    chickHouse = 10,
    handMap = 11,
};

// A new enumerator needs its entry here too. For the special names the text must equal the icon
// name letter for letter, including case.
YUTILS_ENUM_TEXTS(EffectType, {EffectType::AddNear, "AddNear"},
                  {EffectType::ClearNearAddSelf, "ClearNearAddSelf"},
                  {EffectType::ClearSelfAddByProb, "ClearSelfAddByProb"},
                  {EffectType::RndmAddFd, "RndmAddFd"},
                  {EffectType::CountClearAdd, "CountClearAdd"},
                  {EffectType::ClearNearAdd, "ClearNearAdd"},
                  {EffectType::LampRecover, "LampRecover"}, {EffectType::LampFood, "LampFood"},
                  {EffectType::LampLucky, "LampLucky"}, {EffectType::LampDouble, "LampDouble"},
                  {EffectType::MagicWand, "MagicWand"}, {EffectType::BeClearAdd, "BeClearAdd"},
                  {EffectType::BeClearHouse, "BeClearHouse"},
                  {EffectType::LampStrawberry, "LampStrawberry"})

YUTILS_ENUM_TEXTS(FoodSpName, {FoodSpName::Nothing, "Nothing"}, {FoodSpName::dig, "dig"},
                  {FoodSpName::monkey, "monkey"}, {FoodSpName::fishMan, "fishMan"},
                  {FoodSpName::hunter, "hunter"}, {FoodSpName::clover, "clover"},
                  {FoodSpName::wheatSeeding, "wheatSeeding"})

YUTILS_ENUM_TEXTS(ItemEff, {ItemEff::AddFood, "AddFood"}, {ItemEff::StatueLike, "StatueLike"},
                  {ItemEff::SameContract, "SameContract"})

YUTILS_ENUM_TEXTS(SpecialItemName, {SpecialItemName::Nothing, "Nothing"},
                  {SpecialItemName::driedLeaves, "driedLeaves"},
                  {SpecialItemName::lockPick, "lockPick"}, {SpecialItemName::pickle, "pickle"},
                  {SpecialItemName::brewingBarrel, "brewingBarrel"},
                  {SpecialItemName::refreshContract, "refreshContract"},
                  {SpecialItemName::pickaxe, "pickaxe"}, {SpecialItemName::whip, "whip"},
                  {SpecialItemName::fishingNet, "fishingNet"},
                  {SpecialItemName::gunSight, "gunSight"},
                  {SpecialItemName::chickHouse, "chickHouse"},
                  {SpecialItemName::handMap, "handMap"})
