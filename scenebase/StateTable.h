#pragma once
// A scene's own state members by name, for the state dump. Each entry observes a member of the
// scene (a value or an array of values) and keeps the value it had when it was added: its start
// value, as the member was declared, so the table is filled in the scene's constructor. The
// table never owns what it points at, so it lives in the same object as the members it names.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Geometry.h"

class StateTable {
  public:
    // What one entry points at: the first of `count` values.
    using Pointer = std::variant<const int*, const unsigned*, const uint8_t*, const bool*,
                                 const float*, const double*, const eng::Vec2*, const eng::Size*>;

    struct Entry {
        std::string name;
        Pointer first;
        size_t count;  // 1 for a single value
        bool isArray;
    };

    // A single member, dumped as a value (points and sizes as [x, y]).
    template <typename T>
    void add(std::string name, T& member) {
        entries_.push_back({std::move(name), Pointer(&std::as_const(member)), 1, false});
        starts_.push_back([&member, start = member] { member = start; });
    }

    // An array member, dumped as a JSON array of its values.
    template <typename T, size_t N>
    void add(std::string name, T (&array)[N]) {
        entries_.push_back({std::move(name), Pointer(&std::as_const(array[0])), N, true});
        std::array<T, N> start;
        std::copy(array, array + N, start.begin());
        starts_.push_back([&array, start] { std::copy(start.begin(), start.end(), array); });
    }

    const std::vector<Entry>& entries() const { return entries_; }

    // Puts every member back to its start value.
    void resetToStart() {
        for (const auto& reset : starts_) reset();
    }

  private:
    std::vector<Entry> entries_;
    std::vector<std::function<void()>> starts_;
};
