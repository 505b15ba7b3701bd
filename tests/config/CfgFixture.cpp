/*
 * Gives a test its own copy of the minimal tables, so it can break them and leave the fixture as
 * it is. Use points the loader at the copy, and the destructor restores the former root only if
 * Use ran.
 */
#include "CfgFixture.h"

#include "config/CfgMgr.h"

namespace cfgtest {

namespace fs = std::filesystem;

fs::path MinimalFixture() {
    return tvtest::SourceDir() / "tests/config/fixtures/minimal";
}

Tables::Tables() {
    fs::copy(MinimalFixture(), dir_.path(), fs::copy_options::recursive);
}

Tables::~Tables() {
    if (used_) {
        CfgMgrParent::assetsRoot(oldRoot_);
        CfgMgr::Dispose();
    }
}

void Tables::Use() {
    // Only the first call saves the root; a repeated call would otherwise store the temp directory
    // as the old one.
    if (!used_) oldRoot_ = CfgMgrParent::currentAssetsRoot();
    used_ = true;
    CfgMgrParent::assetsRoot(dir_.path());
    CfgMgr::Dispose();
}

static fs::path TablePath(const fs::path& root, const std::string& table) {
    return root / "Ferrox/JsonCfg" / (table + ".json");
}

void Tables::Edit(const std::string& table,
                  const std::function<void(nlohmann::ordered_json&)>& fn) {
    auto j = nlohmann::ordered_json::parse(tvtest::ReadFile(TablePath(root(), table)));
    fn(j);
    tvtest::WriteFile(TablePath(root(), table), j.dump(1));
}

void Tables::EditRow(const std::string& table, int id,
                     const std::function<void(nlohmann::ordered_json&)>& fn) {
    Edit(table, [&](nlohmann::ordered_json& arr) {
        for (auto& row : arr)
            if (row.value("Id", 0) == id) fn(row);
    });
}

void Tables::Write(const std::string& table, const std::string& text) {
    // The text is written unparsed, so it may be invalid JSON.
    tvtest::WriteFile(TablePath(root(), table), text);
}

}  // namespace cfgtest
