#pragma once
// The runtime's invalid-cast error: an object of one class used where another class was required,
// as when a style names its "image" element with a class the control cannot use. A programming
// error in a style or a description; it ends the current handler and reaches the error box.

#include <stdexcept>

#include "platform/objects/BaseObject.h"

namespace vorlan {

class EInvalidCast : public std::runtime_error {
public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// nullptr stays nullptr; an object of another class fails with EInvalidCast.
template <class T> T* CheckedCast(TBaseObject* object) {
    if (!object)
        return nullptr;
    T* t = object->As<T>();
    if (!t)
        throw EInvalidCast();
    return t;
}

} // namespace vorlan
