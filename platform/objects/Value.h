#pragma once
// A property value as the description notation writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/Types.h"

namespace vorlan {

struct Value;
// One "item ... end" group of a collection: its property lines in order.
using ValueItem = std::vector<std::pair<std::string, Value>>;

struct Value {
    enum class Kind { None, Integer, Float, Identifier, String, Set, Collection, Binary, List };

    Kind kind = Kind::None;
    int64_t integer = 0;
    double number = 0;
    std::string text;                 // identifier or string
    std::vector<std::string> members; // set
    std::vector<ValueItem> items;     // collection
    std::vector<uint8_t> bytes;       // binary
    std::vector<Value> list;          // ('a' 'b')

    static Value Int(int64_t v);
    static Value Float(double v);
    static Value Ident(std::string v);
    static Value Str(std::string v);
    static Value Bool(bool v) { return Ident(v ? "True" : "False"); }
    static Value Color(TAlphaColor c);
    static Value SetOf(std::vector<std::string> v);
    static Value Binary(std::vector<uint8_t> v);

    // Conversions a property applies; empty when the value has another form.
    std::optional<double> AsFloat() const;
    std::optional<int64_t> AsInt() const;
    std::optional<bool> AsBool() const;
    std::optional<TAlphaColor> AsColor() const;
    std::optional<std::string> AsString() const;
};

} // namespace vorlan
