/*
 * Holds either a value or an error. Expected keeps a T or an E in one variant, with index 0 for
 * the value. Unexpected marks an error so that a function can return either one with a plain
 * return. The void form keeps only a success flag and the error.
 */
#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace travik {

// A value or the reason there is none: the std::expected of C++23, cut to what Travik uses.
template <class E> struct Unexpected { E error; };

// The decay lets an lvalue or const error become an Unexpected of the plain type.
template <class E> Unexpected<std::decay_t<E>> unexpected(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E> class [[nodiscard]] Expected {
public:
    // The constructor is implicit, so "return bytes;" in a function returning Expected builds the
    // value case.
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class G>
    Expected(Unexpected<G> u) : state_(std::in_place_index<1>, std::move(u.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Asking for the value of an error fails the assert in debug builds; otherwise std::get throws
    // std::bad_variant_access.
    T& value() & {
        assert(has_value());
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(has_value());
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(has_value());
        return std::get<0>(std::move(state_));
    }
    const E& error() const {
        assert(!has_value());
        return std::get<1>(state_);
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> state_;
};

template <class E> class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    template <class G> Expected(Unexpected<G> u) : error_(std::move(u.error)), ok_(false) {}

    bool has_value() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const E& error() const {
        assert(!ok_);
        return error_;
    }

private:
    E error_{};
    // A default-constructed Expected<void, E> is a success.
    bool ok_ = true;
};

} // namespace travik
