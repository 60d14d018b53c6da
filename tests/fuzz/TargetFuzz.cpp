// A phrase as typed into --target or the Target box: either refused with a short message, or read as
// the same characters with lower-case letters raised, each a symbol of the alphabet, 1 to 100 of
// them; and a generation bred towards it keeps to its length.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/QuietBreeding.h"
#include "engine/Target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlan;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TargetReading read = ReadTarget(text);
    if (!read.target) {
        if (read.error.empty() || read.error.size() > 120)
            std::abort();
        return 0;
    }
    const Target& target = *read.target;
    if (target.Length() < 1 || target.Length() > MaxTargetLength || target.Text().size() != text.size())
        std::abort();
    for (size_t i = 0; i < text.size(); ++i) {
        const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        if (target.Text()[i] != want || PhraseAlphabet.find(want) == std::string_view::npos)
            std::abort();
    }
    Symbols parent{};
    parent.fill('Q');
    uint32_t seed = static_cast<uint32_t>(size);
    const TargetBreedResult bred =
        BreedQuietly(seed, 5, target, parent, 1 + static_cast<int32_t>(size % 100));
    if (Fitness(target, bred.best) > target.Length() || bred.bestChild < 0 || bred.bestChild > 5)
        std::abort();
    for (size_t i = static_cast<size_t>(target.Length()); i < bred.best.size(); ++i)
        if (bred.best[i] != 'Q')
            std::abort(); // nothing past the phrase is touched
    return 0;
}
