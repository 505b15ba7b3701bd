/*
 * Exercises the mapping between JSON text and structs that list their members in a VisitFields
 * template, together with the insertion-ordered map it can fill. ParseRows turns an array into
 * rows, ReadObject and ReadJson fill one existing object, and WriteObject goes the other way
 * through the same visitor, so names and order have a single source. Errors are expected to carry
 * a path from the table or record name down to the failing field. Further tests bound nesting
 * depth and message length, and hold the parser to the output of nlohmann::ordered_json.
 */
#include "platform/JsonRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum class Kind { A = 0, B = 1, C = 2 };

struct Cell {
    int id = 0;
    float probility = 0;
    // The string given to v is the JSON member name and the order of the calls is the order of
    // writing, so renaming or moving one of them changes the written text.
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("probility", probility);
    }
    bool operator==(const Cell&) const = default;
};

// Id, rate and name start at values other than zero or empty, which lets a test tell a member left
// alone from one that was read as zero.
struct Row {
    int Id = -1;
    int64_t big = 0;
    double rate = 0.5;
    bool on = false;
    std::string name = "none";
    Kind kind = Kind::A;
    std::vector<int> ids;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> words;
    std::map<std::string, int> sorted;
    std::unordered_map<int, float> byId;
    tv::OrderedMap<std::string, int> ordered;
    Cell cell;
    std::vector<Cell> cells;
    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("big", big);
        v("rate", rate);
        v("on", on);
        v("name", name);
        v("kind", kind);
        v("ids", ids);
        v("grid", grid);
        v("words", words);
        v("sorted", sorted);
        v("byId", byId);
        v("ordered", ordered);
        v("cell", cell);
        v("cells", cells);
    }
};

// A derived row visits its base first.
struct DerivedRow : Cell {
    std::string extra;
    template <class V>
    void VisitFields(V& v) {
        // Puts id and probility ahead of extra in the written text; without this call the base
        // members would be neither read nor written.
        Cell::VisitFields(v);
        v("extra", extra);
    }
};

// The JSON also holds names that no struct visits, unknown and notAField, which must be skipped
// without an error.
TEST(JsonRowsTest, ReadsEveryFieldKindByName) {
    auto rows = tv::ParseRows<Row>(R"([
      {"Id": 1, "big": 9000000000, "rate": 2, "on": true, "name": "面包", "kind": 2,
       "ids": [3, 4], "grid": [[1], [], [2, 3]], "words": ["a", "b"],
       "sorted": {"b": 2, "a": 1}, "byId": {"7": 0.25}, "ordered": {"z": 1, "a": 2, "m": 3},
       "cell": {"id": 5, "probility": 0.2, "unknown": [1]}, "cells": [{"id": 1}, {"probility": 1}],
       "notAField": {"x": 1}},
      {"name": null, "Id": 2.0}
    ])",
                                   "Demo");
    ASSERT_EQ(rows.size(), 2u);
    const Row& r = rows[0];
    EXPECT_EQ(r.Id, 1);
    // Nine billion needs more than 32 bits, so a detour through int would show here.
    EXPECT_EQ(r.big, 9000000000LL);
    EXPECT_EQ(r.rate, 2.0);
    EXPECT_TRUE(r.on);
    EXPECT_EQ(r.name, "面包");
    EXPECT_EQ(r.kind, Kind::C);
    EXPECT_EQ(r.ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(r.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.sorted.at("a"), 1);
    // JSON member names are strings, so "7" has to be converted to the int key 7.
    EXPECT_EQ(r.byId.at(7), 0.25f);
    std::vector<std::string> keys;
    for (const auto& kv : r.ordered) keys.push_back(kv.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));  // file order kept
    EXPECT_EQ(r.cell, (Cell{5, 0.2f}));
    // Members absent from a nested object keep their defaults too: {"id": 1} leaves probility at
    // 0.
    EXPECT_EQ(r.cells, (std::vector<Cell>{{1, 0}, {0, 1}}));
    // Missing and null members keep their defaults; 2.0 is accepted for an int.
    EXPECT_EQ(rows[1].Id, 2);
    EXPECT_EQ(rows[1].name, "none");
    EXPECT_EQ(rows[1].rate, 0.5);
    EXPECT_TRUE(rows[1].ids.empty());
}

// Messages count rows from 1 but array elements from 0: the second cell of the third row is row
// #3, cells[1].
TEST(JsonRowsTest, ErrorsNameTableRowAndField) {
    struct Case {
        const char* json;
        const char* message;
    } const cases[] = {
        {R"({"Id": 1})", "table \"Demo\": expected a JSON array of objects, got object"},
        {R"([1, 2])", "table \"Demo\" row #1: expected an object, got number"},
        {R"([{"Id": 1}, {"Id": 1.5}])", "table \"Demo\" row #2 field \"Id\": expected an integer"},
        {R"([{"Id": "3"}])", "table \"Demo\" row #1 field \"Id\": expected an integer, got string"},
        {R"([{"Id": 3000000000}])", "table \"Demo\" row #1 field \"Id\": integer out of range"},
        {R"([{"on": 1}])", "table \"Demo\" row #1 field \"on\": expected true or false"},
        {R"([{"name": 5}])", "table \"Demo\" row #1 field \"name\": expected a string"},
        {R"([{"rate": "x"}])", "table \"Demo\" row #1 field \"rate\": expected a number"},
        {R"([{"ids": [1, "2"]}])", "table \"Demo\" row #1 field \"ids[1]\": expected an integer"},
        {R"([{}, {}, {"cells": [{}, {"id": true}]}])",
         "table \"Demo\" row #3 field \"cells[1].id\": expected an integer"},
        {R"([{"byId": {"x": 1}}])", "field \"byId[\"x\"]\": key \"x\" is not an integer"},
        {R"([{"grid": [[1], 2]}])", "field \"grid[1]\": expected an array"},
        {R"([{"Id": 1},])", "table \"Demo\" row #2: invalid JSON"},
    };
    for (const auto& c : cases) {
        try {
            tv::ParseRows<Row>(c.json, "Demo");
            // Reached when ParseRows returns normally; without it a case that stopped throwing
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::runtime_error& e) {
            // A substring match lets some cases leave out the table and row part, and lets further
            // detail follow the wanted text.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\n  wanted: " << c.message;
        }
    }
}

TEST(JsonRowsTest, WriteKeepsVisitOrderAndReadsBack) {
    Row r;
    r.Id = 7;
    r.rate = 0.1;
    r.ids = {1, 2};
    // b goes in before a, so sorting by key would be seen in the dump.
    r.ordered["b"] = 1;
    r.ordered["a"] = 2;
    // An unordered_map has no fixed order, yet the text must be stable: 3 goes in first, but 1 is
    // written first.
    r.byId[3] = 0.5f;
    r.byId[1] = 0.2f;
    r.cells = {{4, 0.3f}};
    auto j = tv::WriteObject(r);
    std::vector<std::string> members;
    for (auto it = j.begin(); it != j.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members.front(), "Id");
    EXPECT_EQ(members.back(), "cells");
    EXPECT_EQ(j["ordered"].dump(), R"({"b":1,"a":2})");
    EXPECT_EQ(j["byId"].dump(), R"({"1":0.2,"3":0.5})");  // floats written short
    EXPECT_EQ(j["cells"].dump(), R"([{"id":4,"probility":0.3}])");

    Row back;
    // Going through dump and parse makes the second read start from text, so 0.2f written as 0.2
    // has to come back as the same float.
    tv::ReadObject(nlohmann::ordered_json::parse(j.dump()), back, "save record");
    EXPECT_EQ(back.Id, 7);
    EXPECT_EQ(back.byId.at(1), 0.2f);
    EXPECT_EQ(back.cells, r.cells);
    EXPECT_EQ(tv::WriteObject(back), j);
}

TEST(JsonRowsTest, ReadObjectAndDerivedRows) {
    DerivedRow d;
    // extra stands before id here, since reading goes by name and not by position.
    tv::ReadObject(nlohmann::ordered_json::parse(R"({"extra": "x", "id": 3})"), d, "save record");
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(d.extra, "x");
    EXPECT_EQ(tv::WriteObject(d).dump(), R"({"id":3,"probility":0.0,"extra":"x"})");
    try {
        tv::ReadObject(nlohmann::json::parse(R"({"id": []})"), d, "save record");
        ADD_FAILURE();
    } catch (const tv::JsonRowsError& e) {
        EXPECT_STREQ(e.what(), "save record field \"id\": expected an integer, got array");
    }
    // A wrong kind at the top level is an error as well, not an object without members.
    EXPECT_THROW(tv::ReadObject(nlohmann::json::parse("[]"), d, "save record"), tv::JsonRowsError);
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughErase) {
    tv::OrderedMap<int, int> m{{3, 30}, {1, 10}, {2, 20}};
    // Assigning to a present key changes the value in place. Erasing 1 and appending 5 then leaves
    // 3, 2, 5.
    m[3] = 31;  // stays first
    m.erase(1);
    m[5] = 50;
    std::vector<int> keys;
    for (const auto& kv : m) keys.push_back(kv.first);
    EXPECT_EQ(keys, (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(m.at(3), 31);
    EXPECT_EQ(m.find(2)->second, 20);
    EXPECT_FALSE(m.contains(1));
    EXPECT_THROW(m.at(1), std::out_of_range);
}

TEST(OrderedMapTest, FindsEveryKeyThroughGrowthCollisionsEraseAndClear) {
    // Keys that all fall on the same index slot, and more of them than the first index holds.
    tv::OrderedMap<int, int> m;
    // Multiples of 512 share their low nine bits, so they collide in a power-of-two index of up to
    // 512 slots if the hash is the number itself.
    for (int i = 0; i < 200; ++i) m[i * 512] = i;
    // Removes i = 0, 3, and so on up to 198, which is 67 keys, and leaves 133.
    for (int i = 0; i < 200; i += 3) m.erase(i * 512);
    // Taken after the erasures, the copy must hold its own entries: m is cleared below and copy
    // still has to report 133.
    const tv::OrderedMap<int, int> copy = m;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.contains(i * 512), i % 3 != 0);
        if (i % 3 != 0) {
            EXPECT_EQ(copy.at(i * 512), i);
        }
    }
    int last = -1;
    for (const auto& [k, v] : copy) {
        // Values equal their insertion number, so strictly rising values prove the order.
        EXPECT_GT(v, last);  // still in insertion order
        last = v;
    }
    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.contains(512));
    m[7] = 1;
    EXPECT_EQ(m.at(7), 1);
    EXPECT_EQ(copy.size(), 133u);
}

}  // namespace

namespace {
// Puts the opening parts before as many closing ones with nothing between, so depth 2 gives [[]].
std::string Nested(size_t depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += open;
    for (size_t i = 0; i < depth; ++i) s += close;
    return s;
}
// An empty result means that no JsonRowsError was thrown; another exception type passes through
// and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const tv::JsonRowsError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(JsonRowsTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
    const size_t deep = 100000;
    // In the third case the repeated opener is six characters long, so position deep * 6 is the
    // middle of the nested text. The 1 inserted there gives the innermost object a value and keeps
    // the JSON well formed.
    const std::string cases[] = {
        Nested(deep),
        "{\"cell\": " + Nested(deep) + "}",
        "{\"ids\": [1, " + Nested(deep, "{\"a\": ", "}").replace(deep * 6, 0, "1") + "]}",
        Nested(tv::kMaxJsonDepth + 1),
    };
    for (const std::string& text : cases) {
        Row r;
        // The text is tried alone and under junk, a member Row does not visit: skipped values must
        // obey the depth limit as well.
        for (const std::string& err :
             {ErrorOf([&] { tv::ParseJson(text, "save record"); }),
              ErrorOf([&] { tv::ReadJson("{\"junk\": " + text + "}", r, "save record"); })}) {
            // With position 0, rfind can match just at the start, so this tests for a prefix.
            EXPECT_EQ(err.rfind("save record", 0), 0u) << err;
            EXPECT_NE(err.find("nested deeper than 256 levels"), std::string::npos) << err;
            EXPECT_LT(err.size(), 300u) << err;
        }
        // Read as a record, the first level that has the wrong kind ends it.
        const std::string err = ErrorOf([&] { tv::ReadJson(text, r, "save record"); });
        EXPECT_EQ(err.rfind("save record", 0), 0u) << err;
        EXPECT_LT(err.size(), 300u) << err;
    }
    // The limit itself is fine, and a record nested that deep reads as a type error.
    const std::string atLimit = "{\"junk\": " + Nested(tv::kMaxJsonDepth - 1) + "}";
    // The object itself counts as one level and the arrays add 255, so the total is exactly 256.
    EXPECT_NO_THROW(tv::ParseJson(atLimit, "save"));
    Row r;
    EXPECT_NO_THROW(tv::ReadJson(atLimit, r, "save"));
    const std::string err = ErrorOf([&] {
        tv::ReadJson("{\"cell\": " + Nested(tv::kMaxJsonDepth - 1) + "}", r, "save record");
    });
    EXPECT_EQ(err, "save record field \"cell\": expected an object, got array");
}

TEST(JsonRowsTest, ParseKeepsTheLibrarysOrderAndItsRuleForRepeatedNames) {
    std::string many = "{";
    // At i = 6 the name is k3, already used at i = 3, while i = 7 adds the new name k7.
    for (int i = 0; i < 3000; ++i) {
        // Every seventh name repeats an earlier one.
        const int name = i % 7 == 6 ? i / 2 : i;
        many += (i ? ",\"k" : "\"k") + std::to_string(name) + "\": " + std::to_string(i);
    }
    many += "}";
    const std::string cases[] = {
        R"({"b": 1, "a": 2, "b": 3})",
        R"([{"x": [1, -2, 3.5, 18446744073709551615, true, null, "\u00e9\ud83d\ude00"]}, {}, []])",
        R"({"n": {"z": {"y": 1, "z": 2}, "z": [{"q": 1, "q": {"r": 2}}]}})",
        many,
        "[" + many + "," + many + "]",
    };
    for (const std::string& text : cases) {
        // The library's own parse is the reference. The dump shows both the member order and which
        // value of a repeated name survived.
        EXPECT_EQ(tv::ParseJson(text, "t").dump(), nlohmann::ordered_json::parse(text).dump())
            << text.substr(0, 60);
    }
}

// These messages name a row by its Id instead of its position, and in each case the Id stands
// before the bad value. 1e999 is too large for a double, while 1e300 fits a double and fails
// against the float member.
TEST(JsonRowsTest, NumbersBeyondTheRangeNameTheRowAndField) {
    struct Case {
        std::string json, message;
    } const cases[] = {
        {R"([{"Id": 3, "rate": 1e999}])", "table \"Demo\" row Id 3 field \"rate\""},
        {R"([{"Id": 1}, {"Id": 4, "cells": [{}, {"probility": -1e999}]}])",
         "table \"Demo\" row Id 4 field \"cells[1].probility\""},
        {R"([{"Id": 2, "ids": [1, 2e400]}])", "table \"Demo\" row Id 2 field \"ids[1]\""},
        {R"([{"Id": 5, "cell": {"probility": 1e300}}])",
         "table \"Demo\" row Id 5 field \"cell.probility\""},
    };
    for (const Case& c : cases) {
        const std::string err = ErrorOf([&] { tv::ParseRows<Row>(c.json, "Demo"); });
        EXPECT_NE(err.find(c.message + ": number out of range"), std::string::npos)
            << err << "\n  wanted: " << c.message;
    }
}

TEST(JsonRowsTest, ErrorTextsShowAShortPrefixOfAValue) {
    const std::string big(1 << 20, 'x');
    // In turn these fail on a value, a map key, a value under a long key, a malformed string, and
    // nesting that is deep but within the limit.
    const std::string cases[] = {
        "[{\"Id\": \"" + big + "\"}]",
        "[{\"byId\": {\"" + big + "\": 1}}]",
        "[{\"sorted\": {\"" + big + "\": \"v\"}}]",
        "[{\"name\": \"" + big + "\u0001\"}]",  // a control character ends a long string
        "[{\"ids\": " + Nested(200) + "}]",
    };
    for (const std::string& text : cases) {
        const std::string err = ErrorOf([&] { tv::ParseRows<Row>(text, "Demo"); });
        // Needed beside the length check, which an empty text from a missing error would pass.
        EXPECT_FALSE(err.empty()) << text.substr(0, 40);
        EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    }
}
