#pragma once
// The table loader and the weighted draws over random groups.
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConstCfg.h"
#include "config/RandomCfg.h"
#include "platform/JsonRows.h"
#include "platform/OrderedMap.h"

template <class T>
using CfgDic = tv::OrderedMap<int, T>;

class CfgMgrParent {
  public:
    static constexpr const char* JSON_URL = "Ferrox/JsonCfg/";

    // Text resources come through this loader (path without extension under the assets root).
    // The default reads files under assetsRoot(); the game may route it through its resource
    // loader. Per thread, like the managers.
    using TextLoader = std::function<std::optional<std::string>(std::string_view path)>;
    static void textLoader(TextLoader loader);
    static std::optional<std::string> LoadText(std::string_view path);
    // The assets root of this thread: tv::AssetsRoot() (throws tv::AssetsError) unless one was set.
    static const std::filesystem::path& assetsRoot();
    // Sets this thread's root; an empty path makes the next use look it up again.
    static void assetsRoot(std::filesystem::path root);
    // The root set or looked up so far; empty before either (never looks it up).
    static std::filesystem::path currentAssetsRoot();

    virtual ~CfgMgrParent() = default;

    tv::OrderedMap<int, std::vector<RandomCell>> randomGroups;

    // Loads the table whose row type is T (named with the ending "Config" / "Cfg") into dic.
    template <class T>
    void convertDic(CfgDic<T>& dic) {
        loadTable(dic, std::strlen(EditorAndRunTimeUtils::CFG_NAME_END));
    }
    template <class T>
    void cnvtDicShort(CfgDic<T>& dic) {
        loadTable(dic, std::strlen(EditorAndRunTimeUtils::CFG_NAME_SHORT_END));
    }

    template <class T>
    void InitRandom(const CfgDic<T>& dic) {
        for (const auto& [id, row] : dic) randomGroups[row.randomId].push_back(RandomCell(row));
    }

    template <class FromT, class ToT>
    static void initObjDic(const CfgDic<FromT>& fromDic, CfgDic<ToT>& toDic) {
        for (const auto& [id, row] : fromDic) toDic.insert_or_assign(id, ToT(row));
    }

    // One draw from the group; std::out_of_range for a group that does not exist.
    int getRanRes(int randomId) const;
    static int ranResByCells(const std::vector<RandomCell>& cells);
    // resNum draws without repeats, always weighted.
    std::vector<int> getRanResArr(int randomId, int resNum) const;
    static std::vector<int> ranResArrByCells(const std::vector<RandomCell>& cells, int resNum);
    // The same draw into `out`, which keeps its buffer.
    static void ranResArrByCells(const std::vector<RandomCell>& cells, int resNum,
                                 std::vector<int>& out);
    static int getResIndexByPrb(const std::vector<RandomCell*>& cells);
    static int getResIndexByPrb(const std::vector<RandomCell>& cells);
    bool RndmBoolRes(int id) const;
    // |num| × 100 in the shortest form, followed by "%".
    static std::string DbToPerctTxt(double num);

    std::vector<RandomCell>& group(int randomId);
    const std::vector<RandomCell>& group(int randomId) const;

  protected:
    template <class T>
    void loadTable(CfgDic<T>& dic, size_t endLen) {
        const std::string typeName = T::CLASS_NAME;
        const std::string stem =
            typeName.substr(0, typeName.size() > endLen ? typeName.size() - endLen : 0);
        const std::string table = "table \"" + stem + "\"";
        auto text = LoadText(JSON_URL + stem);
        if (!text) throw std::runtime_error(table + ": resource " + JSON_URL + stem + " not found");
        std::vector<std::vector<std::string_view>> present;
        std::vector<T> rows = tv::ParseRows<T>(*text, stem, &present);
        for (size_t i = 0; i < rows.size(); ++i) {
            const T& row = rows[i];
            const std::string name = table + " row Id " + std::to_string(row.Id);
            if constexpr (requires { T::REQUIRED_MEMBERS; }) {
                for (const char* m : T::REQUIRED_MEMBERS) {
                    bool found = false;
                    for (std::string_view f : present[i]) found = found || f == m;
                    if (!found)
                        throw tv::JsonRowsError(name + " field \"" + m +
                                                "\": missing (write \"0\" for none)");
                }
            }
            if (dic.contains(row.Id))
                throw tv::JsonRowsError(name + " field \"Id\": the id is used twice");
            dic.insert_or_assign(row.Id, row);
        }
    }
};
