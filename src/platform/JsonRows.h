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

// Nesting of arrays and objects deeper than this is refused while parsing.
constexpr size_t kMaxJsonDepth = 256;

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

// At most `max` bytes of `s`, cut at a character boundary, with "..." when cut.
std::string Prefix(std::string_view s, size_t max = 40);

// A value by its kind and a short prefix ("string \"abc...\"", "array of 3 elements"); never the
// whole value, which may be huge or deep.
template <class J>
std::string Describe(const J& j) {
    if (j.is_string()) return "string \"" + Prefix(j.template get_ref<const std::string&>()) + "\"";
    if (j.is_array()) return "array of " + std::to_string(j.size()) + " element(s)";
    if (j.is_object()) return "object of " + std::to_string(j.size()) + " member(s)";
    if (j.is_binary()) return "binary";
    return std::string(j.type_name()) + " " + j.dump();  // a number, a bool or null: short
}

// Where the reader stands: the source, the row of a table and the field path. Kept as cheap
// pieces; the text is only made for an error.
struct Where {
    explicit Where(std::string_view c) : context(c) {}
    std::string_view context;
    bool rows = false;      // a table: the top level is an array of rows
    size_t row = SIZE_MAX;  // the row being read
    bool rowHasId = false;  // its Id, once read
    int64_t rowId = 0;
    // The members of the row present with a value, when asked for.
    std::vector<std::string_view>* present = nullptr;

    struct Seg {
        const char* field = nullptr;  // a field of a row type
        std::string key;              // else a map key (when `isKey`)
        size_t index = 0;             // else an array index
        bool isKey = false;
        bool isMember = false;  // `key` is a member name the row type does not have
    };
    std::vector<Seg> segs;
    size_t depth = 0;

    void PushField(const char* f) { Push().field = f; }
    void PushKey(std::string_view k) {
        Seg& s = Push();
        s.isKey = true;
        s.key.assign(k.data(), k.size());
    }
    void PushMember(std::string_view k) {
        PushKey(k);
        segs[depth - 1].isMember = true;
    }
    void PushIndex(size_t i) { Push().index = i; }
    void Pop() { --depth; }

    // "row Id 3 field \"cells[1].id\"", without the context.
    std::string Location() const;
    [[noreturn]] void Fail(const std::string& what, size_t pos = SIZE_MAX) const;

  private:
    Seg& Push() {
        if (depth == segs.size()) segs.emplace_back();
        Seg& s = segs[depth++];
        s.field = nullptr;
        s.isKey = false;
        s.isMember = false;
        return s;
    }
};

// A pull reader over JSON text: values are read in place, without building a tree, and checked
// as strictly as a JSON parser does (UTF-8, escapes, numbers, nesting up to kMaxJsonDepth).
class JsonText {
  public:
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    struct Number {
        enum class Type : uint8_t { Int, UInt, Float } type = Type::Int;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        std::string_view text;  // as written
    };

    JsonText(std::string_view text, Where& w);

    // The kind of the next value; fails where none starts.
    Kind Peek();
    void ReadNull();
    bool ReadBool();
    Number ReadNumber();
    // Valid until the next string is read.
    const std::string& ReadString();

    // `while (NextElement()) read the element;` after BeginArray, likewise for members, whose
    // name is key() while the member's value is read.
    void BeginArray();
    bool NextElement();
    void BeginObject();
    bool NextMember();
    const std::string& key() const { return key_; }

    // Reads past the next value, whatever it is.
    void Skip();
    // Only white space may follow.
    void End();
    // The next value by kind and a short prefix, for an error.
    std::string DescribeNext();

    [[noreturn]] void Fail(const std::string& what) const;

  private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    void Open(bool object);
    void StringInto(std::string& out);
    void Expect(char c, const char* what);

    const char* begin_;
    const char* p_;
    const char* end_;
    Where& w_;
    size_t depth_ = 0;
    bool first_[kMaxJsonDepth + 1] = {};
    bool object_[kMaxJsonDepth + 1] = {};
    std::string str_, key_;
};

template <class T>
void ReadValue(JsonText& r, T& out, Where& w);

// The fields of a row type by name, found once per type.
struct FieldTable {
    std::vector<const char*> names;
    std::unordered_map<std::string_view, int> byName;
    int Find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? -1 : it->second;
    }
};
struct NameCollector {
    FieldTable& t;
    template <class F>
    void operator()(const char* name, F&) {
        t.byName.emplace(name, static_cast<int>(t.names.size()));
        t.names.push_back(name);
    }
};
template <class T>
const FieldTable& FieldsOf() {
    static const FieldTable table = [] {
        FieldTable t;
        T probe{};
        NameCollector c{t};
        probe.VisitFields(c);
        return t;
    }();
    return table;
}

// Reads the value into the field with index `k`.
struct FieldAt {
    int k;
    JsonText& r;
    Where& w;
    int i = 0;
    template <class F>
    void operator()(const char* name, F& field) {
        if (i++ != k) return;
        const bool rowLevel = w.rows && w.depth == 0;
        w.PushField(name);
        ReadValue(r, field, w);
        w.Pop();
        if constexpr (std::is_integral_v<F>) {
            if (rowLevel && name[0] == 'I' && name[1] == 'd' && name[2] == '\0') {
                w.rowHasId = true;
                w.rowId = static_cast<int64_t>(field);
            }
        }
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
            w.Fail("key \"" + Prefix(key) + "\" is not an integer");
        return static_cast<K>(v);
    }
}

template <class T>
void ReadValue(JsonText& r, T& out, Where& w) {
    using Kind = JsonText::Kind;
    const Kind kind = r.Peek();
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != Kind::Bool) w.Fail("expected true or false, got " + r.DescribeNext());
        out = r.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        ReadValue(r, v, w);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (kind != Kind::Number) w.Fail("expected an integer, got " + r.DescribeNext());
        const JsonText::Number n = r.ReadNumber();
        using NT = JsonText::Number::Type;
        auto seen = [&n] { return Prefix(n.text); };
        if (n.type == NT::UInt) {
            if (n.u > static_cast<uint64_t>(L::max())) w.Fail("integer out of range: " + seen());
            out = static_cast<T>(n.u);
        } else if (n.type == NT::Int) {
            if (n.i < static_cast<int64_t>(L::min()) ||
                (n.i > 0 && static_cast<uint64_t>(n.i) > static_cast<uint64_t>(L::max())))
                w.Fail("integer out of range: " + seen());
            out = static_cast<T>(n.i);
        } else {
            const double v = n.d;
            if (v != std::floor(v)) w.Fail("expected an integer, got number " + seen());
            if (!(v >= static_cast<double>(L::min()) && v < std::ldexp(1.0, L::digits)))
                w.Fail("integer out of range: " + seen());
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind != Kind::Number) w.Fail("expected a number, got " + r.DescribeNext());
        const JsonText::Number n = r.ReadNumber();
        using NT = JsonText::Number::Type;
        const double v = n.type == NT::Float  ? n.d
                         : n.type == NT::UInt ? static_cast<double>(n.u)
                                              : static_cast<double>(n.i);
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            w.Fail("number out of range: " + Prefix(n.text));
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != Kind::String) w.Fail("expected a string, got " + r.DescribeNext());
        out = r.ReadString();
    } else if constexpr (IsVector<T>::value) {
        if (kind != Kind::Array) w.Fail("expected an array, got " + r.DescribeNext());
        using E = typename T::value_type;
        if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>) {
            // Gathered first, so that many short lists cost one allocation each.
            thread_local std::vector<E> scratch;
            scratch.clear();
            r.BeginArray();
            for (size_t i = 0; r.NextElement(); ++i) {
                w.PushIndex(i);
                scratch.emplace_back();
                ReadValue(r, scratch.back(), w);
                w.Pop();
            }
            out.assign(scratch.begin(), scratch.end());
            return;
        }
        T result;
        r.BeginArray();
        for (size_t i = 0; r.NextElement(); ++i) {
            w.PushIndex(i);
            result.emplace_back();
            ReadValue(r, result.back(), w);
            w.Pop();
        }
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (kind != Kind::Object) w.Fail("expected an object, got " + r.DescribeNext());
        T result;
        r.BeginObject();
        while (r.NextMember()) {
            w.PushKey(r.key());
            auto k = ReadKey<typename T::key_type>(r.key(), w);
            typename T::mapped_type v{};
            ReadValue(r, v, w);
            result[std::move(k)] = std::move(v);
            w.Pop();
        }
        out = std::move(result);
    } else if constexpr (Visitable<T>) {
        if (kind != Kind::Object) w.Fail("expected an object, got " + r.DescribeNext());
        const FieldTable& fields = FieldsOf<T>();
        const bool rowLevel = w.rows && w.depth == 0;
        r.BeginObject();
        while (r.NextMember()) {
            const int k = fields.Find(r.key());
            // Unknown members are passed over; a null keeps the field's default.
            if (k < 0) {
                w.PushMember(r.key());
                r.Skip();
                w.Pop();
                continue;
            }
            if (r.Peek() == Kind::Null) {
                r.Skip();
                continue;
            }
            if (rowLevel && w.present) w.present->push_back(fields.names[static_cast<size_t>(k)]);
            FieldAt at{k, r, w};
            out.VisitFields(at);
        }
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
        // The keys of a map differ, so members go straight to the end: the ordered object's own
        // insert searches every member first.
        using Members = std::vector<std::pair<const std::string, ordered_json>,
                                    typename ordered_json::object_t::allocator_type>;
        auto& members = static_cast<Members&>(obj.template get_ref<ordered_json::object_t&>());
        members.reserve(v.size());
        if constexpr (IsUnordered<T>::value) {
            // No order of its own: write sorted so that the text is stable.
            std::map<typename T::key_type, const typename T::mapped_type*> sorted;
            for (const auto& kv : v) sorted[kv.first] = &kv.second;
            for (const auto& kv : sorted)
                members.emplace_back(WriteKey(kv.first), WriteValue(*kv.second));
        } else {
            for (const auto& kv : v)
                members.emplace_back(WriteKey(kv.first), WriteValue(kv.second));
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

// Fills `obj` from JSON text holding one object. `context` names the source in error messages
// ("save record"). Time is linear in the text; the text is checked as a JSON parser checks it.
template <class T>
void ReadJson(std::string_view text, T& obj, std::string_view context) {
    jsonrows::Where w(context);
    jsonrows::JsonText r(text, w);
    if (r.Peek() != jsonrows::JsonText::Kind::Object)
        w.Fail("expected an object, got " + r.DescribeNext());
    jsonrows::ReadValue(r, obj, w);
    r.End();
}

// Fills `obj` from a parsed JSON object (json or ordered_json).
template <class T, class J>
void ReadObject(const J& j, T& obj, std::string_view context) {
    ReadJson(j.dump(), obj, context);
}

// A JSON array of objects into rows; each row starts from T's default. Rows are named by their Id
// in errors ("table \"FoodCard\" row Id 12 field \"effNum\""), a row without one by its place
// ("row #4", counted from 1). `present`, when given, gets per row the fields it gave a value.
template <class T>
std::vector<T> ParseRows(std::string_view jsonText, std::string_view tableName,
                         std::vector<std::vector<std::string_view>>* present = nullptr) {
    const std::string context = "table \"" + std::string(tableName) + "\"";
    jsonrows::Where w(context);
    w.rows = true;
    jsonrows::JsonText r(jsonText, w);
    using Kind = jsonrows::JsonText::Kind;
    if (r.Peek() != Kind::Array)
        w.Fail("expected a JSON array of objects, got " + r.DescribeNext());
    std::vector<T> rows;
    if (present) present->clear();
    r.BeginArray();
    for (size_t i = 0; r.NextElement(); ++i) {
        w.row = i;
        w.rowHasId = false;
        if (r.Peek() != Kind::Object) w.Fail("expected an object, got " + r.DescribeNext());
        rows.emplace_back();
        std::vector<std::string_view> fields;
        w.present = present ? &fields : nullptr;
        jsonrows::ReadValue(r, rows.back(), w);
        if (present) present->push_back(std::move(fields));
    }
    w.row = SIZE_MAX;
    r.End();
    return rows;
}

// How a parsed table names the row at `index` of its array: "row Id 12" when the row has an
// integer Id, else its place in the file, "row #4" (counted from 1).
template <class J>
std::string RowName(const J& row, size_t index) {
    if (row.is_object()) {
        auto it = row.find("Id");
        if (it != row.end() && it->is_number_integer())
            return "row Id " + std::to_string(it->template get<int64_t>());
    }
    return "row #" + std::to_string(index + 1);
}

// Parses `text` into a tree that keeps member order, in time linear in its size, for texts read
// as a whole (small ones: the records and tables go through ReadJson and ParseRows). Refuses
// invalid JSON, nesting beyond kMaxJsonDepth and numbers beyond the double range with a
// JsonRowsError naming `context` and where the fault sits (a table's row and field when `rows`).
// A member named twice keeps its first place and its last value.
nlohmann::ordered_json ParseJson(std::string_view text, std::string_view context,
                                 bool rows = false);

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
