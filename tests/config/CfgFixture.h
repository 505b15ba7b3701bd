#pragma once
// A copy of the small valid table set in a temp dir, edited row by row for the broken cases.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestSupport.h"

namespace cfgtest {

class Tables {
  public:
    Tables();
    ~Tables();
    const std::filesystem::path& root() const { return dir_.path(); }
    // Reads, edits and writes back one table ("FoodCard", "ItemCard", "Random", "Level").
    void Edit(const std::string& table, const std::function<void(nlohmann::ordered_json&)>& fn);
    // Edits the row with this Id.
    void EditRow(const std::string& table, int id,
                 const std::function<void(nlohmann::ordered_json&)>& fn);
    void Write(const std::string& table, const std::string& text);
    // Makes the thread's CfgMgr load from here (undone by the destructor).
    void Use();

  private:
    tvtest::TempDir dir_;
    std::filesystem::path oldRoot_;
    bool used_ = false;
};

std::filesystem::path MinimalFixture();

}  // namespace cfgtest
