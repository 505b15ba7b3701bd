#pragma once
// JSON objects into typed rows by member name, and back. A row type lists its fields with a
// visitor member, in the order they are written:
//
//     struct RandomCell {
//         int id = 0;
//         float probility = 0;
//         template <class V> void VisitFields(V& v) { v("id", id); v("probility", probility); }
//     };
//
// A const overload of VisitFields is optional: writing visits through the non-const one and
// never changes a field. A derived row calls its base's VisitFields first.
//
// Reading: unknown members are ignored, missing or null members keep the field's default, a
// member of the wrong type throws JsonRowsError naming the table or context, the row index and
// the field path ("cells[2].id"). Integers take JSON integers (and floats with an integral value);
// float and double take any number; bool takes true/false; strings take strings only.
//
// Field types: int, int64_t, other integers, float, double, bool, std::string, enums (as their
// integer), std::vector of any of them (nested too), std::map / std::unordered_map /
// tv::OrderedMap with string or integer keys (JSON object; integer keys written in decimal), and
// types with VisitFields.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/OrderedMap.h"

namespace tv {

class JsonRowsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace jsonrows {

template <class T>
concept Visitable = requires(T& t, void (*probe)(const char*, int&)) {
    // Only the declaration is looked at; any callable visitor works.
    t.template VisitFields<decltype(probe)>(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V, class H>
struct IsMap<OrderedMap<K, V, H>> : std::true_type {};

template <class T>
struct IsUnordered : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnordered<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Where a value sits: "table \"FoodCard\" row 3" plus the field path.
struct Where {
    std::string_view context;
    long row = -1;
    std::string path;

    [[noreturn]] void Fail(const std::string& what) const;
};

template <class J>
std::string Describe(const J& j) {
    std::string s = j.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + s;
}

template <class T, class J>
void ReadValue(const J& j, T& out, Where& w);

template <class J>
struct FieldReader {
    const J& obj;
    Where& w;
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = obj.find(name);
        if (it == obj.end() || it->is_null()) return;
        size_t mark = w.path.size();
        if (!w.path.empty()) w.path += '.';
        w.path += name;
        ReadValue(*it, field, w);
        w.path.resize(mark);
    }
};

template <class K>
K ReadKey(const std::string& key, Where& w) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        static_assert(std::is_integral_v<K>, "map keys are strings or integers");
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(key.c_str(), &end, 10);
        if (key.empty() || *end != '\0' || errno == ERANGE ||
            v < static_cast<long long>(std::numeric_limits<K>::min()) ||
            v > static_cast<long long>(std::numeric_limits<K>::max()))
            w.Fail("key \"" + key + "\" is not an integer");
        return static_cast<K>(v);
    }
}

template <class T, class J>
void ReadValue(const J& j, T& out, Where& w) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) w.Fail("expected true or false, got " + Describe(j));
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        ReadValue(j, v, w);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto v = j.template get<uint64_t>();
            if (v > static_cast<uint64_t>(L::max())) w.Fail("integer out of range: " + j.dump());
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            auto v = j.template get<int64_t>();
            if (v < static_cast<int64_t>(L::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max())))
                w.Fail("integer out of range: " + j.dump());
            out = static_cast<T>(v);
        } else if (j.is_number_float()) {
            double v = j.template get<double>();
            if (v != std::floor(v)) w.Fail("expected an integer, got " + Describe(j));
            if (!(v >= static_cast<double>(L::min()) && v < std::ldexp(1.0, L::digits)))
                w.Fail("integer out of range: " + j.dump());
            out = static_cast<T>(v);
        } else {
            w.Fail("expected an integer, got " + Describe(j));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) w.Fail("expected a number, got " + Describe(j));
        out = static_cast<T>(j.template get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) w.Fail("expected a string, got " + Describe(j));
        out = j.template get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) w.Fail("expected an array, got " + Describe(j));
        T result;
        result.resize(j.size());
        size_t mark = w.path.size();
        for (size_t i = 0; i < j.size(); ++i) {
            w.path += "[" + std::to_string(i) + "]";
            ReadValue(j[i], result[i], w);
            w.path.resize(mark);
        }
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) w.Fail("expected an object, got " + Describe(j));
        T result;
        size_t mark = w.path.size();
        for (auto it = j.begin(); it != j.end(); ++it) {
            w.path += "[\"" + it.key() + "\"]";
            typename T::mapped_type v{};
            ReadValue(it.value(), v, w);
            result[ReadKey<typename T::key_type>(it.key(), w)] = std::move(v);
            w.path.resize(mark);
        }
        out = std::move(result);
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) w.Fail("expected an object, got " + Describe(j));
        FieldReader<J> reader{j, w};
        out.VisitFields(reader);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by JSON rows");
    }
}

// Shortest decimal text that reads back as the same float, as a double ("0.2", not 0.200000003).
double FloatForJson(float f);

template <class T>
nlohmann::ordered_json WriteValue(const T& v);

struct FieldWriter {
    nlohmann::ordered_json& obj;
    template <class F>
    void operator()(const char* name, const F& field) {
        obj[name] = WriteValue(field);
    }
};

template <class K>
std::string WriteKey(const K& k) {
    if constexpr (std::is_same_v<K, std::string>)
        return k;
    else
        return std::to_string(k);
}

template <class T>
nlohmann::ordered_json WriteValue(const T& v) {
    using nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, double>) {
        return ordered_json(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return ordered_json(FloatForJson(v));
    } else if constexpr (std::is_enum_v<T>) {
        return ordered_json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return ordered_json(v);
    } else if constexpr (IsVector<T>::value) {
        ordered_json arr = ordered_json::array();
        for (const auto& e : v) arr.push_back(WriteValue(e));
        return arr;
    } else if constexpr (IsMap<T>::value) {
        ordered_json obj = ordered_json::object();
        if constexpr (IsUnordered<T>::value) {
            // No order of its own: write sorted so that the text is stable.
            std::map<typename T::key_type, const typename T::mapped_type*> sorted;
            for (const auto& kv : v) sorted[kv.first] = &kv.second;
            for (const auto& kv : sorted) obj[WriteKey(kv.first)] = WriteValue(*kv.second);
        } else {
            for (const auto& kv : v) obj[WriteKey(kv.first)] = WriteValue(kv.second);
        }
        return obj;
    } else if constexpr (Visitable<T>) {
        ordered_json obj = ordered_json::object();
        FieldWriter writer{obj};
        // The writer only reads the fields it is handed.
        const_cast<T&>(v).VisitFields(writer);
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by JSON rows");
    }
}

}  // namespace jsonrows

// Fills `obj` from the JSON object `j` (json or ordered_json; only ordered_json keeps the file
// order of map members). `context` names the source in error messages ("save record").
template <class T, class J>
void ReadObject(const J& j, T& obj, std::string_view context) {
    jsonrows::Where w{context, -1, {}};
    if (!j.is_object()) w.Fail("expected an object, got " + jsonrows::Describe(j));
    jsonrows::ReadValue(j, obj, w);
}

// A JSON array of objects into rows; each row starts from T's default.
template <class T, class J>
std::vector<T> ReadRows(const J& arr, std::string_view tableName) {
    std::string context = "table \"" + std::string(tableName) + "\"";
    jsonrows::Where w{context, -1, {}};
    if (!arr.is_array()) w.Fail("expected a JSON array of objects, got " + jsonrows::Describe(arr));
    std::vector<T> rows(arr.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        w.row = static_cast<long>(i);
        if (!arr[i].is_object()) w.Fail("expected an object, got " + jsonrows::Describe(arr[i]));
        jsonrows::ReadValue(arr[i], rows[i], w);
    }
    return rows;
}

template <class T>
std::vector<T> ParseRows(std::string_view jsonText, std::string_view tableName) {
    nlohmann::ordered_json arr;
    try {
        arr = nlohmann::ordered_json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonRowsError("table \"" + std::string(tableName) + "\": invalid JSON: " + e.what());
    }
    return ReadRows<T>(arr, tableName);
}

// The fields of `obj` as a JSON object, in visit order.
template <class T>
nlohmann::ordered_json WriteObject(const T& obj) {
    return jsonrows::WriteValue(obj);
}

template <class T>
nlohmann::ordered_json WriteRows(const std::vector<T>& rows) {
    return jsonrows::WriteValue(rows);
}

}  // namespace tv
