#include "engine/QuietBreeding.h"

#include <cstring>

#include "engine/BreedStream.h"
#include "engine/RandomSource.h"

namespace vorlan {

using namespace stream;

Phrase BreedChild(const Phrase& parent, uint32_t& seed, int32_t percent) {
    Phrase child = parent;
    for (int j = 0; j < PhraseLength; ++j) {
        if (ShouldMutate(seed, percent))
            child[j] = RandomSymbol(seed);
    }
    return child;
}

namespace stream {

void FillPortable(uint32_t seed, uint32_t threshold, Stream& stream) {
    // Eight interleaved generators, eight steps apart, so no draw waits for the one before it.
    constexpr int Lanes = 8;
    uint32_t lane[Lanes];
    for (int l = 0; l < Lanes; ++l)
        lane[l] = Jumps[l + 1].mul * seed + Jumps[l + 1].add;
    for (int k = 0; k < Draws; k += Lanes)
        for (int l = 0; l < Lanes; ++l) {
            stream.seeds[k + l] = lane[l];
            lane[l] = Jumps[Lanes].mul * lane[l] + Jumps[Lanes].add;
        }
    for (int w = 0; w < Draws / 64; ++w) {
        uint64_t bits = 0;
        for (int b = 0; b < 64; ++b)
            bits |= static_cast<uint64_t>(stream.seeds[64 * w + b] < threshold) << b;
        stream.fires[w] = bits;
    }
    stream.fires[Draws / 64] = 0;
}

Winner AllRedrawnPortable(uint32_t& seed, int64_t count) {
    Winner winner;
    int32_t bestFit = 0;
    uint32_t s = seed;
    for (int64_t i = 1; i <= count; ++i) {
        int32_t fit = 0;
        // Position j's symbol is the child's draw 2j + 2.
        for (int j = 0; j < PhraseLength; ++j)
            fit += SymbolMatches(Jumps[2 * j + 2].mul * s + Jumps[2 * j + 2].add, j);
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, s};
        }
        s = Jumps[MaxChildDraws].mul * s + Jumps[MaxChildDraws].add;
    }
    seed = s;
    return winner;
}

} // namespace stream

namespace {

using FillFunction = void (*)(uint32_t, uint32_t, Stream&);

// The fire bits of draws p .. p + 56 at least, lowest first.
inline uint64_t FireWindow(const Stream& stream, int p) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(stream.fires) + (p >> 3), sizeof w);
    return w >> (p & 7);
}

// Walks the stream child by child: the next firing test among the positions left is the lowest
// set fire bit, the draw after it is that position's symbol, and the walk goes on after it. A
// child's fitness is its parent's plus the change at each redrawn position.
template <FillFunction Fill>
Winner WalkChildren(uint32_t& seed, int64_t count, const Phrase& parent, int32_t d) {
    const uint32_t threshold = FireThreshold(d);
    int32_t parentMatch[PhraseLength];
    int32_t parentFit = 0;
    for (int j = 0; j < PhraseLength; ++j)
        parentFit += parentMatch[j] = parent[j] == TargetPhrase[j];

    Stream stream;
    uint32_t before = seed; // the seed before the stream's first draw
    Fill(before, threshold, stream);
    int p = 0;
    Winner winner;
    int32_t bestFit = 0;
    for (int64_t i = 1; i <= count; ++i) {
        if (p > Draws - MaxChildDraws) {
            before = stream.seeds[p - 1];
            Fill(before, threshold, stream);
            p = 0;
        }
        const int childStart = p;
        int32_t fit = parentFit;
        int j = 0;
        for (;;) {
            const uint64_t w = FireWindow(stream, p) & ((uint64_t{1} << (PhraseLength - j)) - 1);
            if (w == 0) {
                p += PhraseLength - j;
                break;
            }
            const int t = __builtin_ctzll(w);
            j += t;
            fit += static_cast<int32_t>(SymbolMatches(stream.seeds[p + t + 1], j)) - parentMatch[j];
            p += t + 2;
            ++j;
        }
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, childStart ? stream.seeds[childStart - 1] : before};
        }
    }
    seed = p ? stream.seeds[p - 1] : before;
    return winner;
}

} // namespace

bool VectorPathAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

BreedPath FastestBreedPath() {
    return VectorPathAvailable() ? BreedPath::Vector : BreedPath::Portable;
}

BreedResult BreedQuietly(uint32_t& seed, int64_t count, const Phrase& parent, int32_t percent) {
    return BreedQuietly(FastestBreedPath(), seed, count, parent, percent);
}

BreedResult BreedQuietly(BreedPath path, uint32_t& seed, int64_t count, const Phrase& parent,
                         int32_t percent) {
    if (count < 1)
        return {parent, 0};
    const bool vector = path == BreedPath::Vector && VectorPathAvailable();
    const int32_t d = 100 / percent;
    const Winner winner = d == 1 ? (vector ? AllRedrawnVector(seed, count) : AllRedrawnPortable(seed, count))
                          : vector ? WalkChildren<FillVector>(seed, count, parent, d)
                                   : WalkChildren<FillPortable>(seed, count, parent, d);
    if (winner.child == 0)
        return {parent, 0};
    uint32_t replay = winner.startSeed;
    return {BreedChild(parent, replay, percent), static_cast<int32_t>(winner.child)};
}

} // namespace vorlan
