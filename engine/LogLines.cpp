/*
 * Builds the log line text. The Phrase overloads wrap the phrase's characters in a string_view and
 * forward to the string_view overloads, so both kinds of caller get the same text.
 */
#include "engine/LogLines.h"

namespace vorlan {

std::string NumberField(int64_t n) {
    const std::string padded = "    " + std::to_string(n);
    // The four spaces of padding make the string at least 4 characters long, so its last 4 can
    // always be taken: 7 gives "   7", and 12345 gives "2345".
    return padded.substr(padded.size() - 4);
}

std::string GenerationLine(int32_t generation, const Phrase& phrase, int32_t child, bool verbose) {
    return GenerationLine(generation, std::string_view(phrase.data(), phrase.size()), child, verbose);
}

std::string GenerationLine(int32_t generation, std::string_view phrase, int64_t child, bool verbose) {
    std::string line = NumberField(generation) + ": " + std::string(phrase);
    if (verbose)
        line += " (child=" + std::to_string(child) + ")";
    return line;
}

std::string OffspringLine(int32_t child, const Phrase& phrase, int32_t fitness) {
    return OffspringLine(int64_t{child}, std::string_view(phrase.data(), phrase.size()), fitness);
}

std::string OffspringLine(int64_t child, std::string_view phrase, int32_t fitness) {
    return NumberField(child) + ": " + std::string(phrase) + " (fit=" + std::to_string(fitness) + ")";
}

} // namespace vorlan
