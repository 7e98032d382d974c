/*
 * Keeps each look and its name in one table, so that parsing, naming and the list of choices
 * agree.
 */
#include "render/look.h"

#include <array>

#include "text/choices.h"

namespace document {

namespace {

struct LookName {
    Look look;
    const char* name;
};

constexpr std::array kLooks = {
    LookName{Look::clean, "clean"},
    LookName{Look::dots, "dots"},
};

}  // namespace

std::optional<Look> lookNamed(std::string_view name) {
    if (const std::optional<LookName> known = named(kLooks, name)) return known->look;
    return std::nullopt;
}

const char* lookName(Look look) {
    for (const LookName& known : kLooks) {
        if (known.look == look) return known.name;
    }
    // Reached only by a value without a table entry; the first name keeps the result from being
    // null.
    return kLooks.front().name;
}

std::string lookChoices() { return alternatives(kLooks, &LookName::name); }

}  // namespace document
