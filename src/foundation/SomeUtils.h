#pragma once
// Small helpers of the whole game: the "|" list parsers, field copies, dictionary and random
// picks, hashing, and the timed callbacks on the game clock. The scene-side helpers live with the
// engine.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/DisplayText.h"
#include "foundation/Ypoint.h"
#include "platform/Clock.h"
#include "platform/JsonRows.h"
#include "platform/Log.h"
#include "platform/Random.h"

// What WaitTimeCallRe returns: stopping it before it ends cancels the callback.
class WaitHandle {
  public:
    WaitHandle() = default;
    explicit WaitHandle(tv::TimerHandle h) : _timer(h) {}
    // Stops the wait; false when it had already ended or been stopped.
    bool Kill() {
        bool stopped = _timer && tv::GameClock::Ins().Cancel(_timer);
        _timer = {};
        return stopped;
    }
    bool IsActive() const { return _timer && tv::GameClock::Ins().IsPending(_timer); }
    tv::TimerHandle timer() const { return _timer; }

  private:
    tv::TimerHandle _timer;
};

class SomeUtils {
  public:
    using SomeCallBack = std::function<void()>;

    static constexpr int TOTAL_SEC_ONE_DAY = 86400;
    static constexpr float TOTAL_SEC_ONE_DAY_F = 86400.0f;
    static constexpr float ONE_FRAME_TIME = 1.0f / 60.0f;
    static constexpr float ONE_FRAME_TIME_NUM = 0.017f;
    static constexpr const char* TIME_FRMT_YMD = "yyyy-MM-dd";
    static constexpr const char* WHITE_COL = "#D5D5D5";
    static constexpr const char* DARK_COL = "#232323";
    static constexpr const char* MULTI_SIGN = "×";
    static constexpr double WAIT_ONE_FRAME_TIME = 0.06;

    // ---- "|" lists. Malformed numbers throw std::runtime_error naming the text.
    // "0" is empty; otherwise every piece must be an integer (no empty pieces).
    static std::vector<int> SpliteCfg(std::string_view str);
    // A trailing empty piece is dropped ("" is empty, "2|3|" is 2, 3); "0" is the list 0.
    static std::vector<int> SplitCfgToLst(std::string_view str);
    // Every piece a decimal number with "." as the decimal point.
    static std::vector<double> SpliteCfgToDb(std::string_view str);
    // A 32-bit decimal integer with an optional sign and blanks around it.
    static int ParseInt(std::string_view text);
    static int64_t ParseInt64(std::string_view text);
    static double ParseDouble(std::string_view text);

    // ---- Copies. Field copy by name is copy-assignment of the source type's part of the target;
    // a target without the source's fields does not compile.
    template <class From, class To>
    requires std::is_base_of_v<From, To>
    static void CopyFieldObjToObj(const From& fromObj, To& toObj) {
        static_cast<From&>(toObj) = fromObj;
    }
    template <class From, class To>
    requires std::is_base_of_v<From, To>
    static void CopyField(const From& fromObj, To& toObj) { static_cast<From&>(toObj) = fromObj; }
    template <class From, class To>
    requires std::is_base_of_v<From, To>
    static void CopyProp(const From& fromObj, To& toObj) { static_cast<From&>(toObj) = fromObj; }
    // A deep copy of a list (each element copied). When a copy fails, logs "cell:" with each
    // element (its fields as JSON where it has VisitFields), then the error, and rethrows.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        try {
            return std::vector<T>(list);
        } catch (const std::exception& e) {
            for (const T& cell : list) {
                if constexpr (tv::jsonrows::Visitable<T>)
                    tv::Log::Error("cell:" + tv::WriteObject(cell).dump());
                else
                    tv::Log::Error("cell:");
            }
            tv::Log::Error(e.what());
            throw;
        }
    }
    template <class T>
    static T DeepCopy(const T& obj) {
        return T(obj);
    }
    // An absent object gives an absent copy.
    template <class T>
    static std::unique_ptr<T> DeepCopy(const T* obj) {
        return obj ? std::make_unique<T>(*obj) : nullptr;
    }

    // ---- Dictionaries and enumerations, in the map's enumeration order.
    template <class Map>
    static std::vector<typename Map::key_type> ConvertKeysToList(const Map& dict) {
        std::vector<typename Map::key_type> keys;
        keys.reserve(dict.size());
        for (const auto& kv : dict) keys.push_back(kv.first);
        return keys;
    }
    template <class Map>
    static std::vector<typename Map::mapped_type> ConvertValuesToList(const Map& dict) {
        std::vector<typename Map::mapped_type> values;
        values.reserve(dict.size());
        for (const auto& kv : dict) values.push_back(kv.second);
        return values;
    }
    // The entry named by `key` written in decimal.
    template <class Map>
    static void SaveSet(Map& dic, int key, int mValue) {
        dic[std::to_string(key)] = mValue;
    }
    // Throws std::runtime_error when the entry is missing.
    template <class Map>
    static int SaveGet(const Map& dic, int key) {
        auto it = dic.find(std::to_string(key));
        if (it == dic.end())
            throw std::runtime_error("SaveGet: no entry \"" + std::to_string(key) + "\"");
        return it->second;
    }
    template <class E>
    requires std::is_enum_v<E>
    static int ToInt(E en) { return static_cast<int>(en); }

    // ---- Random choice from the global generator.
    // An element at a uniform index; throws std::runtime_error for an empty list.
    template <class List>
    static auto GetRanItem(const List& list) -> std::decay_t<decltype(*std::begin(list))> {
        const auto n = static_cast<int>(std::size(list));
        if (n == 0) throw std::runtime_error("GetRanItem: the list is empty");
        return *(std::begin(list) + tv::GlobalRandom().Range(0, n));
    }
    // The values are cumulative upper bounds in enumeration order: the key of the first value
    // above a uniform draw from [0, 1]; 0 when none is.
    template <class Map>
    static int GetRandomId(const Map& randomDic) {
        const float r = tv::GlobalRandom().Value();
        for (const auto& kv : randomDic)
            if (kv.second > r) return kv.first;
        return 0;
    }

    // ---- Hashing of the text's UTF-8 bytes.
    static std::string Md5Sum(std::string_view strToEncrypt);       // 32 lower-case hex digits
    static std::string GetMd5Str1(std::string_view ConvertString);  // bytes 4-11, upper case

    // ---- Timed callbacks on the game clock; a callback that throws is logged as an error.
    // After 0.06 s of game time.
    static void WaitOneFrame(SomeCallBack call);
    static void WaitTimeCall(float time, std::function<void()> call, bool ingoreTimeScale = false);
    static WaitHandle WaitTimeCallRe(float time, std::function<void()> call,
                                     bool ingoreTimeScale = false);
};

namespace YUtils {

class SomeExFun {
  public:
    // A new list of each element's own clone, in order.
    template <class T>
    requires requires(const T& t) {
        { t.Clone() } -> std::convertible_to<T>;
    }
    static std::vector<T> Clone(const std::vector<T>& listToClone) {
        std::vector<T> out;
        out.reserve(listToClone.size());
        for (const auto& e : listToClone) out.push_back(e.Clone());
        return out;
    }

    // The member's display text when it has one, else its name.
    template <HasEnumTexts E>
    static std::string DisTxt(E en) {
        if (const auto* m = FindMember(en)) return m->text ? m->text : m->name;
        return std::to_string(static_cast<long long>(en));
    }
};

}  // namespace YUtils
