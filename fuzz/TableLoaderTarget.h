#pragma once
// One input of the design-table loader: the first byte picks a table (modulo 4: Random, FoodCard,
// ItemCard, Level), the rest is that table's JSON text; the other tables are the shipped ones.
// Loading must end in loaded tables or a std::runtime_error; anything else escapes as a crash.
// Shared by the libFuzzer target and the corpus unit test.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "config/CfgCheck.h"
#include "config/CfgMgr.h"

namespace tvfuzz {

inline constexpr std::array<const char*, 4> TABLE_NAMES = {"Random", "FoodCard", "ItemCard",
                                                           "Level"};

// The shipped texts of the tables, read once through the default loader.
inline const std::array<std::string, 4>& ShippedTables() {
    static const std::array<std::string, 4> texts = [] {
        CfgMgrParent::textLoader({});
        std::array<std::string, 4> t;
        for (size_t i = 0; i < t.size(); ++i) {
            auto text =
                CfgMgrParent::LoadText(std::string(CfgMgrParent::JSON_URL) + TABLE_NAMES[i]);
            if (!text) std::abort();  // no assets to load the other tables from
            t[i] = *text;
        }
        return t;
    }();
    return texts;
}

// Routes the loader to the shipped tables, with the table pick read from text instead.
inline void UseTableText(size_t pick, std::string text) {
    const std::array<std::string, 4>& shipped = ShippedTables();
    CfgMgrParent::textLoader([pick, text = std::move(text),
                              &shipped](std::string_view path) -> std::optional<std::string> {
        for (size_t i = 0; i < TABLE_NAMES.size(); ++i)
            if (path == std::string(CfgMgrParent::JSON_URL) + TABLE_NAMES[i])
                return i == pick ? text : shipped[i];
        return std::nullopt;
    });
}

// Returns true when every table loaded, false on a std::runtime_error.
inline bool LoadTableBytes(const uint8_t* data, size_t size) {
    if (size == 0)
        UseTableText(0, "");
    else
        UseTableText(data[0] % TABLE_NAMES.size(),
                     std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    CfgMgr::Dispose();
    bool loaded = true;
    try {
        CfgMgr& m = CfgMgr::Mine();
        m.Init(false);
        // Every rule of the check, the integrity rules the loader runs among them, reads the
        // loaded tables without failing.
        CfgCheck::CheckLoaded(m, std::nullopt);
        // Every card is in the list once, and the cards a text names are among them.
        if (m.allCards.size() != m.foodCardCfgObjs.size() + m.itemCardCfgObjs.size()) std::abort();
        for (const ICardCfg* c : m.allCards)
            for (const ICardCfg* t : c->tipCardCfgs) {
                bool found = false;
                for (const ICardCfg* a : m.allCards) found = found || a == t;
                if (!found) std::abort();
            }
        if (m.lvlCfgObjs.size() != m.levelCfgs.size()) std::abort();
    } catch (const std::runtime_error&) {
        loaded = false;
    }
    CfgMgr::Dispose();
    CfgMgrParent::textLoader({});
    return loaded;
}

}  // namespace tvfuzz
