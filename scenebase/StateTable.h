#pragma once
// A scene's own state members by name, for the state dump. Each entry observes a member of the
// scene (a value or an array of values); the table never owns what it points at, so it lives
// in the same object as the members it names.
#include <cstddef>
#include <cstdint>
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
    void add(std::string name, const T& member) {
        entries_.push_back({std::move(name), Pointer(&member), 1, false});
    }

    // An array member, dumped as a JSON array of its values.
    template <typename T, size_t N>
    void add(std::string name, const T (&array)[N]) {
        entries_.push_back({std::move(name), Pointer(&array[0]), N, true});
    }

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};
