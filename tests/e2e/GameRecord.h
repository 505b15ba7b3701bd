// The save record as the game left it in a data dir, read without changing anything.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/TestSupport.h"

namespace e2e {

// The record of `dir` (save.json), or nothing when there is none. `error` is set when a file
// is there but is not a whole record.
inline std::optional<nlohmann::json> ReadRecord(const std::filesystem::path& dir,
                                                std::string& error,
                                                const char* file = "save.json") {
    error.clear();
    const auto p = dir / file;
    if (!std::filesystem::exists(p)) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(tvtest::ReadFile(p), nullptr, false);
    if (!j.is_object()) {
        error = p.string() + " is not a JSON object";
        return std::nullopt;
    }
    for (const char* key : {"passedLvlNum", "curLvlNum", "curWeekNum", "diamond", "curStrnNum",
                            "eatOpen", "curFdCrd", "endlessRec"})
        if (!j.contains(key)) {
            error = p.string() + " lacks " + key;
            return std::nullopt;
        }
    return j;
}

}  // namespace e2e
