#pragma once
// Compile-time tables, in the "|" list form.

class ConstCfg {
  public:
    // Food and item cards open for card offers from the start.
    static constexpr const char* INIT_FOOD_CARDS = "3|4|5|8|18|19|21|22|28";
    static constexpr const char* INIT_ITEM_CARDS = "1|2|3|9|18";
    // Talent prices per level, the colours of the level labels and the talent strengths.
    static constexpr const char* TALENT_PRICES =
        "100|300|1500|5000|20000|30000|50000|70000|100000|130000";
    static constexpr const char* TALENT_COLORS =
        "FFFFFF|75FF8A|00FD27|5FADFF|0079F8|C651FF|AB00FF|FFD77E|FFAF00|FF0092|FF1100";
    static constexpr const char* TALENT_RATE = "0.1|0.15|0.2|0.25|0.3|0.4|0.5|0.7|0.9|1";
};

class EditorAndRunTimeUtils {
  public:
    static constexpr const char* CFG_NAME_END = "Config";
    static constexpr const char* CFG_NAME_SHORT_END = "Cfg";
};
