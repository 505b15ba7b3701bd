#pragma once
// Display texts of enumeration members. An enumeration lists its members once, each with its
// name and, where it has one, its display text:
//
//     YUTILS_ENUM_TEXTS(KeyWordTxt,
//                       {KeyWordTxt::相邻, "相邻", "上下左右的卡牌"},
//                       {KeyWordTxt::Plain, "Plain"})
//
// (at global scope, after the enumeration). DisTxt gives the display text when the member has
// one, else the member's name; EnumName the name; EnumParse the value of a name.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace YUtils {

// The display text of one enumeration member.
class DisplayText {
  public:
    explicit DisplayText(std::string Text) : text(std::move(Text)) {}
    const std::string& Text() const { return text; }

  private:
    std::string text;
};

template <class E>
struct EnumMember {
    E value;
    const char* name;
    const char* text = nullptr;  // none: the name is shown
};

// Specialised for each enumeration (through YUTILS_ENUM_TEXTS) with a static `members` array.
template <class E>
struct EnumTexts;

template <class E>
concept HasEnumTexts = std::is_enum_v<E> && requires {
    EnumTexts<E>::members[0];
};

template <HasEnumTexts E>
const EnumMember<E>* FindMember(E en) {
    for (const auto& m : EnumTexts<E>::members)
        if (m.value == en) return &m;
    return nullptr;
}

// The member's name; a value that is no member prints as its number.
template <HasEnumTexts E>
std::string EnumName(E en) {
    if (const auto* m = FindMember(en)) return m->name;
    return std::to_string(static_cast<long long>(en));
}

template <HasEnumTexts E>
bool EnumTryParse(std::string_view name, E& out) {
    for (const auto& m : EnumTexts<E>::members) {
        if (name == m.name) {
            out = m.value;
            return true;
        }
    }
    return false;
}

// The value of a member name; throws std::runtime_error for a name that is no member.
template <HasEnumTexts E>
E EnumParse(std::string_view name) {
    E out{};
    if (!EnumTryParse(name, out))
        throw std::runtime_error("Requested value '" + std::string(name) + "' was not found.");
    return out;
}

}  // namespace YUtils

#define YUTILS_ENUM_TEXTS(E, ...)                                         \
    template <>                                                           \
    struct YUtils::EnumTexts<E> {                                         \
        static constexpr YUtils::EnumMember<E> members[] = {__VA_ARGS__}; \
    };
