#pragma once
// The one table of named colours, shared by the style reader ("claRed") and the markup engine ("red").

#include <optional>
#include <string_view>

#include "platform/Types.h"

namespace vorlan {

// A CSS keyword colour by name, without regard to case: "red", "DarkSeaGreen".
std::optional<TAlphaColor> NamedColor(std::string_view name);

// A colour identifier of the style notation: "claWhite" or "xAARRGGBB".
std::optional<TAlphaColor> ColorFromIdentifier(std::string_view ident);

} // namespace vorlan
