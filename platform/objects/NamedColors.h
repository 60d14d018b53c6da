#pragma once
// The one table of named colours, shared by the style reader ("claRed") and the markup engine ("red").

#include <optional>
#include <string_view>
#include <vector>

#include "platform/objects/Types.h"

namespace vorlan {

// A CSS keyword colour by name, without regard to case: "red", "DarkSeaGreen".
std::optional<TAlphaColor> NamedColor(std::string_view name);

// One of the 147 keywords of CSS Color Module Level 3 (lower case): every name of the table but
// "null", "transparent" and "rebeccapurple".
bool IsCss3ColorKeyword(std::string_view lowerName);
// Every name of the table, sorted.
std::vector<std::string_view> NamedColorNames();

// A colour identifier of the style notation: "claWhite" or "xAARRGGBB".
std::optional<TAlphaColor> ColorFromIdentifier(std::string_view ident);

} // namespace vorlan
