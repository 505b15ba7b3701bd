#pragma once
// Cards and random groups of our own, added to the loaded tables, for boards laid out by hand.
// Ids from 900 up so they never meet the design tables' own.

namespace tc {

// Random groups.
enum Group : int {
    G_ONE = 9001,    // always 1
    G_ZERO = 9002,   // always 0
    G_THREE = 9003,  // always 3
    G_SEVEN = 9004,  // always 7
    G_PLAIN = 9005,  // always the plain card
};

// Food cards.
enum Food : int {
    PLAIN = 901,         // yields 2, no effect
    ADD_NEAR = 902,      // AddNear x+2 on PLAIN, yields 1
    FISHMAN = 903,       // AddNear x+1 on PLAIN, fishMan
    EATER = 904,         // ClearNearAddSelf on PLAIN and BE_CLEAR_ADD, yields 1
    BE_CLEAR_ADD = 905,  // BeClearAdd: 2 PLAIN when eaten, yields 1
    DIG = 906,           // ClearNearAdd on PLAIN, effNum 0, dig
    HUNTER = 907,        // ClearNearAdd on PLAIN, hunter
    PROB = 908,          // ClearSelfAddByProb G_ONE -> PLAIN
    RNDM = 909,          // RndmAddFd G_THREE / G_SEVEN
    COUNT = 910,         // CountClearAdd 3 -> PLAIN
    LAMP_RECOVER = 911,
    LAMP_FOOD = 912,      // +4
    LAMP_LUCKY = 913,     // G_PLAIN
    LAMP_DOUBLE = 914,    // x+1
    WAND = 915,           // MagicWand x+2
    HOUSE = 916,          // BeClearHouse G_ONE, PLAIN, 2 with the lock pick
    STRAWBERRY = 917,     // LampStrawberry -> item PLAIN_ITEM
    CLOVER = 918,         // clover 0.5, 2 stars
    WHEAT = 919,          // wheatSeeding, yields 1
    MONKEY = 920,         // ClearNearAdd on PLAIN, monkey
    HOUSE_NEVER = 921,    // BeClearHouse G_ZERO
    PREY_BONUS = 922,     // no effect, effNum 3 (extra food when cleared by ClearNearAdd), yields 1
    COUNT_NONE = 923,     // CountClearAdd 1 -> nothing
    BE_CLEAR_NONE = 924,  // BeClearAdd that adds nothing when eaten
    HOUSE5 = 925,         // BeClearHouse: 5 PLAIN with the lock pick
};

// Item cards.
enum Item : int {
    PLAIN_ITEM = 951,
    LEAVES = 952,
    LOCK_PICK = 953,  // effNum G_ONE
    PICKLE = 954,     // step 25, pays 10
    PICKLE20 = 955,   // step 20, pays 10
    BARREL = 956,     // pours x3
    PICKAXE = 957,
    WHIP = 958,
    NET = 959,
    GUN = 960,
    CHICK = 961,
    HAND_MAP = 962,
    ADD_FOOD = 963,  // every 3 draws, 4 food a copy
    SAME = 964,      // 3 of one id, 5 food a copy
    STATUE = 965,    // 3 picks
    CONTRACT = 966,  // refresh contract, 2 food
    ONLY = 967,      // isOnly
};

// Levels: 20 people over 10 weeks; a short level of two weeks that allows endless play.
inline constexpr int TEST_LEVEL = 900;
inline constexpr int SHORT_LEVEL = 901;

// Adds the cards and groups above to a copy of the shipped tables of this thread's own. Only
// inside a table scope (a Game holds one), which drops them again.
void Install();

}  // namespace tc
