// The shipped view templates keep the shared type rules: no text under 20 units, and a button's
// own label (Chinese, 28 and up) in bold, the same on every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

bool IsLabel(const Json& c) {
    const std::string t = c.value("type", "");
    return t == "Text" || t == "TextPro";
}

bool HasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0xE4 && static_cast<unsigned char>(s[i]) <= 0xE9)
            return true;  // lead bytes of U+4000..U+9FFF
    return false;
}

void Walk(const Json& node, const std::string& where) {
    const std::string here = where + "/" + node.value("name", "?");
    bool button = false;
    for (const Json& c : node.value("components", Json::array())) {
        const std::string t = c.value("type", "");
        button = button || t == "Button" || t == "Toggle";
        if (IsLabel(c) && c.contains("fontSize")) {
            EXPECT_GE(c["fontSize"].get<int>(), 20) << here;
        }
    }
    for (const Json& child : node.value("children", Json::array())) {
        if (!button) {
            Walk(child, here);
            continue;
        }
        for (const Json& c : child.value("components", Json::array())) {
            if (IsLabel(c) && HasCjk(c.value("text", "")) && c.value("fontSize", 0) >= 28) {
                EXPECT_TRUE(c.value("bold", false)) << here << "/" << child.value("name", "?")
                                                    << " \"" << c.value("text", "") << "\"";
            }
        }
        Walk(child, here);
    }
}

TEST(TemplateLookTest, TextsAreLargeEnoughAndButtonLabelsBold) {
    const auto root = tvtest::AssetsDir() / "Ferrox" / "Prefab";
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        Walk(Json::parse(tvtest::ReadFile(e.path())), e.path().filename().string());
    }
    EXPECT_GT(files, 20);
}

// The level screen's counters show what they count: the stock wears the food icon of the card
// texts, and no counter wears a card's picture (the stock once showed the wheat card's).
TEST(TemplateLookTest, LevelCountersWearNoCardsIcon) {
    const auto assets = tvtest::AssetsDir();
    const Json icons = Json::parse(tvtest::ReadFile(assets / "Img" / "ico" / "icons.json"));
    std::map<std::string, std::string> cardOf;  // icon -> a card wearing it
    for (const char* table : {"FoodCard", "ItemCard"})
        for (const Json& row : Json::parse(
                 tvtest::ReadFile(assets / "Ferrox" / "JsonCfg" / (std::string(table) + ".json"))))
            cardOf[icons.value(row.value("icoName", ""), "")] = row.value("Name", "");
    const Json panel =
        Json::parse(tvtest::ReadFile(assets / "Ferrox" / "Prefab" / "UIPanel" / "LevelPanel.json"));
    std::map<std::string, std::string> shown;  // counter -> its icon
    for (const Json& counter : panel.value("children", Json::array()))
        for (const Json& child : counter.value("children", Json::array()))
            if (child.value("name", "") == "icon")
                for (const Json& c : child.value("components", Json::array()))
                    if (IsLabel(c)) shown[counter.value("name", "")] = c.value("text", "");
    ASSERT_EQ(shown.count("foodStoreUI"), 1u);
    EXPECT_EQ(shown["foodStoreUI"], icons.value("food", "?"));
    for (const auto& [counter, icon] : shown)
        EXPECT_EQ(cardOf.count(icon), 0u) << counter << " wears " << cardOf[icon] << "'s " << icon;
}

}  // namespace
