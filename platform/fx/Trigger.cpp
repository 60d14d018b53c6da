/*
 * Parses a trigger text into name and value pairs and tests them against a control's states,
 * looked up by name; names and values compare through SameText.
 */
#include "platform/fx/Trigger.h"

#include "platform/objects/Types.h"

#include <algorithm>

namespace vorlan {

namespace {

// Strips only space, tab, carriage return and line feed from both ends; other whitespace stays.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::vector<TriggerCondition> ParseTrigger(std::string_view text) {
    std::vector<TriggerCondition> conditions;
    while (!text.empty()) {
        const size_t semicolon = text.find(';');
        const std::string_view item = text.substr(0, semicolon);
        // With no semicolon left, the remaining text is the last item, so the loop ends after it.
        text = semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
        const size_t equals = item.find('=');
        const std::string_view name = Trimmed(item.substr(0, equals));
        // Items with a blank name, such as those from ';;' or ' = x', are skipped.
        if (name.empty()) {
            continue;
        }
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : Trimmed(item.substr(equals + 1));
        conditions.push_back({std::string(name), std::string(value)});
    }
    return conditions;
}

bool TriggerNamesState(const std::vector<TriggerCondition>& conditions, std::string_view state) {
    return std::ranges::any_of(
        conditions, [state](const TriggerCondition& condition) { return SameText(condition.Name, state); });
}

bool TriggerHolds(const std::vector<TriggerCondition>& conditions, const StateLookup& lookup) {
    if (conditions.empty()) {
        return false;
    }
    return std::ranges::all_of(conditions, [&lookup](const TriggerCondition& condition) {
        const std::optional<bool> state = lookup(condition.Name);
        // A state the control lacks fails the whole list, as does any listed value other than the
        // text true or false.
        return state && SameText(condition.Value, *state ? "true" : "false");
    });
}

} // namespace vorlan
