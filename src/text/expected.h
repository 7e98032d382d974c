#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// The reason a function gives instead of its value; converts to any Expected
// whose reason type can be made from it.
template <typename E>
class Unexpected {
public:
    explicit Unexpected(E reason) : reason_(std::move(reason)) {}

    // The reason itself.
    E& error() { return reason_; }

private:
    E reason_;
};

template <typename E>
Unexpected(E) -> Unexpected<E>;

// A function's result: its value, or the reason it has none (a message by
// default). Reading value() of a result that holds a reason, or error() of
// one that holds a value, throws std::bad_variant_access.
template <typename T, typename E = std::string>
class [[nodiscard]] Expected {
public:
    // A result holding value.
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    // A result holding reason.
    template <typename G>
    Expected(Unexpected<G> reason) : state_(std::in_place_index<1>, std::move(reason.error())) {}

    // Whether the result holds a value.
    bool hasValue() const { return state_.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    // The value.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // The value, or fallback when the result holds a reason.
    T valueOr(T fallback) const& { return hasValue() ? value() : std::move(fallback); }

    // The reason.
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// The result of a function that gives nothing when it succeeds, or a reason.
template <typename E>
class [[nodiscard]] Expected<void, E> {
public:
    // A success.
    Expected() = default;
    // A failure for reason.
    template <typename G>
    Expected(Unexpected<G> reason) : reason_(std::move(reason.error())) {}

    // Whether the function succeeded.
    bool hasValue() const { return !reason_.has_value(); }
    explicit operator bool() const { return hasValue(); }

    // The reason; throws std::bad_optional_access after a success.
    const E& error() const { return reason_.value(); }

private:
    std::optional<E> reason_;
};
