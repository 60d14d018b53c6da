/*
 * Builds Value objects through named constructors, each of which sets kind and the one field that
 * goes with it. The As accessors read a Value back and return nothing when its kind does not fit.
 * Numbers convert between Integer and Float only where the conversion is exact, and a colour can
 * come from either an identifier or an integer.
 */
#include "platform/objects/Value.h"

#include <cmath>
#include <cstdio>

#include "platform/objects/NamedColors.h"

namespace vorlan {

Value Value::Int(int64_t v) {
    Value r;
    r.kind = Kind::Integer;
    r.integer = v;
    return r;
}

Value Value::Float(double v) {
    Value r;
    r.kind = Kind::Float;
    r.number = v;
    return r;
}

Value Value::Ident(std::string v) {
    Value r;
    r.kind = Kind::Identifier;
    r.text = std::move(v);
    return r;
}

Value Value::Str(std::string v) {
    Value r;
    r.kind = Kind::String;
    r.text = std::move(v);
    return r;
}

// A colour is stored as Identifier text: "x" followed by eight uppercase hex digits, so 0xFFADADAD
// gives xFFADADAD. AsColor passes such text to ColorFromIdentifier.
Value Value::Color(TAlphaColor c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "x%08X", c);
    return Ident(buffer);
}

Value Value::SetOf(std::vector<std::string> v) {
    Value r;
    r.kind = Kind::Set;
    r.members = std::move(v);
    return r;
}

Value Value::Binary(std::vector<uint8_t> v) {
    Value r;
    r.kind = Kind::Binary;
    r.bytes = std::move(v);
    return r;
}

std::optional<double> Value::AsFloat() const {
    if (kind == Kind::Float)
        return number;
    if (kind == Kind::Integer)
        return static_cast<double>(integer);
    return std::nullopt;
}

// A Float converts only when it is whole and in range: 3.0 gives 3, while 3.5 gives nothing.
std::optional<int64_t> Value::AsInt() const {
    if (kind == Kind::Integer)
        return integer;
    // 2^63 itself is out of range; the cast of anything beyond the type is undefined.
    if (kind == Kind::Float && number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63)
        return static_cast<int64_t>(number);
    return std::nullopt;
}

// True and False are matched without regard to case.
std::optional<bool> Value::AsBool() const {
    if (kind != Kind::Identifier)
        return std::nullopt;
    if (SameText(text, "True"))
        return true;
    if (SameText(text, "False"))
        return false;
    return std::nullopt;
}

std::optional<TAlphaColor> Value::AsColor() const {
    if (kind == Kind::Identifier)
        return ColorFromIdentifier(text);
    // Integers from INT32_MIN up to UINT32_MAX convert modulo 2^32, so -1 gives 0xFFFFFFFF.
    if (kind == Kind::Integer && integer >= INT32_MIN && integer <= UINT32_MAX)
        return static_cast<TAlphaColor>(integer);
    return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
    if (kind == Kind::String)
        return text;
    return std::nullopt;
}

} // namespace vorlan
