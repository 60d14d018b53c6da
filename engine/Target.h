#pragma once
// The phrase an experiment breeds towards: the fixed phrase, or one the user types, of 1 to
// MaxTargetLength symbols of the same alphabet. The window's own run keeps the fixed phrase.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TargetRanges.h"

namespace vorlan {

// A phrase bred towards a target: its first Length() symbols are used. A fixed-size value, so a
// parent copied into a child never allocates.
using Symbols = std::array<char, MaxTargetLength>;

struct TargetReading;

class Target {
public:
    Target(); // the fixed phrase

    int Length() const { return ranges_.length; }
    const std::string& Text() const { return text_; }
    bool IsFixed() const { return text_ == TargetPhraseText; }
    const TargetRanges& Ranges() const { return ranges_; }
    // The first length symbols, length in 1 .. Length().
    Target Prefix(int length) const;

    bool operator==(const Target& other) const { return text_ == other.text_; }

private:
    friend TargetReading ReadTarget(std::string_view text);
    explicit Target(std::string text);

    std::string text_;
    TargetRanges ranges_;
};

struct TargetReading {
    std::optional<Target> target;
    std::string error; // set when target is empty
};

// UTF-8 text as typed: lower-case letters are taken as capitals; any character other than a letter
// A to Z or a space is refused, the error naming it and its position ("'!' at position 6 is not a
// letter or a space"); so is a text of no symbols or of more than MaxTargetLength.
TargetReading ReadTarget(std::string_view text);

// The number of positions at which the first target.Length() symbols of phrase equal the target's.
int32_t Fitness(const Target& target, const Symbols& phrase);

// The positions where winner lost a symbol of the target that parent had right.
int32_t LettersLost(const Target& target, const Symbols& parent, const Symbols& winner);

// The phrase's first target.Length() symbols as text.
std::string SymbolsText(const Target& target, const Symbols& phrase);

} // namespace vorlan
