#pragma once
// Writes an object tree back in the description notation that ObjectReader reads: each object's
// published properties that differ from a new object of its class, its handler names, then its
// children. Reading the text again gives a tree that writes the same text.

#include <string>

#include "platform/objects/BaseObject.h"

namespace vorlan {

std::string WriteObjectToText(const TBaseObject& root);

// One value as the notation writes it: 12, 1.5, 'it''s'#13, [a, b], {89AB}, ('a' 'b'), <item ... end>.
std::string WriteValue(const Value& value);

} // namespace vorlan
