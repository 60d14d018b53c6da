#pragma once
// Trigger lists: "IsMouseOver=true;IsPressed=false", conditions on a control's boolean states.
// Names and values compare without regard to the case of A to Z.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlan {

struct TriggerCondition {
    std::string Name;
    std::string Value;
};

// Items are split at ";" and at the first "=", and trimmed; empty items are dropped. An item
// without "=" keeps an empty value, which no state ever holds.
std::vector<TriggerCondition> ParseTrigger(std::string_view text);

// The value of a state by name, or nothing for a state the control does not have.
using StateLookup = std::function<std::optional<bool>(std::string_view name)>;

bool TriggerNamesState(const std::vector<TriggerCondition>& conditions, std::string_view state);

// True when the list is not empty and every listed state holds its listed value.
bool TriggerHolds(const std::vector<TriggerCondition>& conditions, const StateLookup& lookup);

} // namespace vorlan
