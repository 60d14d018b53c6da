/*
 * Tests the trigger helpers: ParseTrigger splits a semicolon-separated list into Name=Value
 * conditions, TriggerHolds checks each condition against a lookup of boolean states, and
 * TriggerNamesState asks whether any condition names a state.
 */
#include "platform/fx/Trigger.h"

#include <gtest/gtest.h>

#include <map>

namespace vorlan {
namespace {

TEST(Trigger, ParsesNamesAndValuesTrimmedAndDropsEmptyItems) {
    // Splitting on ';' gives " IsMouseOver = true ", "", "IsPressed=false", " Broken ", "=x" and
    // "". Empty items and "=x", which has no name, are dropped, and " Broken " has no '=', so it
    // is kept with an empty value.
    const auto conditions = ParseTrigger(" IsMouseOver = true ;;IsPressed=false; Broken ;=x;");
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0].Name, "IsMouseOver");
    EXPECT_EQ(conditions[0].Value, "true");
    EXPECT_EQ(conditions[1].Name, "IsPressed");
    EXPECT_EQ(conditions[1].Value, "false");
    EXPECT_EQ(conditions[2].Name, "Broken");
    EXPECT_EQ(conditions[2].Value, "");
    EXPECT_TRUE(ParseTrigger("").empty());
}

TEST(Trigger, HoldsOnlyWhenEveryListedStateHasItsValue) {
    const std::map<std::string, bool> states{{"ismouseover", true}, {"ispressed", false}};
    // The lookup lowercases the name before searching, so it finds states whatever their case. A
    // state it does not know gives nullopt, which the IsFocused case relies on.
    const StateLookup lookup = [&states](std::string_view name) -> std::optional<bool> {
        std::string lower(name);
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        auto it = states.find(lower);
        return it == states.end() ? std::nullopt : std::optional<bool>(it->second);
    };
    struct Case {
        const char* trigger;
        bool holds;
    };
    // A value other than true or false, a missing value, an unknown state and an empty trigger
    // with no conditions all fail to hold. "ISMOUSEOVER=TRUE" shows that the value is compared
    // without regard to case.
    const Case cases[] = {
        {"IsMouseOver=true", true},
        {"ISMOUSEOVER=TRUE", true},
        {"IsMouseOver=true;IsPressed=false", true},
        {"IsMouseOver=true;IsPressed=true", false},
        {"IsMouseOver=false;IsPressed=false", false},
        {"IsMouseOver=yes", false},
        {"IsMouseOver", false},
        {"IsFocused=false", false}, // a state the control does not report
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriggerHolds(ParseTrigger(c.trigger), lookup), c.holds) << c.trigger;
    }
}

TEST(Trigger, NamesAStateWhateverTheCaseAndValue) {
    const auto conditions = ParseTrigger("IsMouseOver=false;IsPressed=true");
    // Only the name is matched, without regard to case; "ismouseover" is found although its
    // condition asks for false.
    EXPECT_TRUE(TriggerNamesState(conditions, "ismouseover"));
    EXPECT_TRUE(TriggerNamesState(conditions, "IsPressed"));
    EXPECT_FALSE(TriggerNamesState(conditions, "IsFocused"));
}

} // namespace
} // namespace vorlan
