#pragma once
// Named choices and the one way a message lists them.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// One of the values a setting takes, with the name users give it.
template <typename T>
struct Choice {
    std::string_view name;
    T value;
};

// The name of each item (name applied to it), as a sentence offers them:
// "a, b or c"; a lone item's name alone; "" for no items.
template <typename Items, typename Name>
std::string alternatives(const Items& items, Name name) {
    std::string list;
    const std::size_t count = std::size(items);
    std::size_t i = 0;
    for (const auto& item : items) {
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += std::invoke(name, item);
        ++i;
    }
    return list;
}

// The names, as a sentence offers them: "a, b or c"; a lone name alone; "" for none.
template <typename Names>
std::string alternatives(const Names& names) {
    return alternatives(names, [](const auto& name) -> const auto& { return name; });
}

// The names of choices, as a sentence offers them: "a, b or c".
template <typename Choices>
std::string choiceNames(const Choices& choices) {
    return alternatives(choices, [](const auto& choice) { return choice.name; });
}

// Whether given is name as users may spell it: every name a user gives
// (a choice, a format, a tape length) is taken in any letter case, A to Z.
constexpr bool spellsName(std::string_view given, std::string_view name) {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(given, name, [lower](char a, char b) { return lower(a) == lower(b); });
}

// The first of items named name, in any letter case; none when no item has that name.
template <typename Items>
auto named(const Items& items, std::string_view name) -> std::optional<std::remove_cvref_t<decltype(*std::begin(items))>> {
    for (const auto& item : items) {
        if (spellsName(name, item.name)) return item;
    }
    return std::nullopt;
}

// The value of the choice named name, in any letter case; none when no choice has that name.
template <typename Choices>
auto chosen(const Choices& choices, std::string_view name) -> std::optional<decltype(std::begin(choices)->value)> {
    if (const auto choice = named(choices, name)) return choice->value;
    return std::nullopt;
}
