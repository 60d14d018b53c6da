// The vector half of quiet breeding. Only the functions marked for the vector instruction set use
// it, so the rest of the program still runs on any x86-64 processor; they are called only after
// the processor was asked.
#include <immintrin.h>

#include <utility>

#include "engine/BreedStream.h"

namespace vorlan::stream {

namespace {
constexpr uint32_t SignBit = 0x80000000u;

__attribute__((target("avx2"))) inline __m256i Step(__m256i seeds, __m256i mul, __m256i add) {
    return _mm256_add_epi32(_mm256_mullo_epi32(seeds, mul), add);
}
} // namespace

__attribute__((target("avx2"))) void FillVector(uint32_t seed, uint32_t threshold, Stream& stream) {
    // Four vectors of eight generators each, 32 steps apart.
    __m256i v[4];
    for (int q = 0; q < 4; ++q)
        v[q] = _mm256_setr_epi32(static_cast<int>(Jumps[8 * q + 1].mul * seed + Jumps[8 * q + 1].add),
                                 static_cast<int>(Jumps[8 * q + 2].mul * seed + Jumps[8 * q + 2].add),
                                 static_cast<int>(Jumps[8 * q + 3].mul * seed + Jumps[8 * q + 3].add),
                                 static_cast<int>(Jumps[8 * q + 4].mul * seed + Jumps[8 * q + 4].add),
                                 static_cast<int>(Jumps[8 * q + 5].mul * seed + Jumps[8 * q + 5].add),
                                 static_cast<int>(Jumps[8 * q + 6].mul * seed + Jumps[8 * q + 6].add),
                                 static_cast<int>(Jumps[8 * q + 7].mul * seed + Jumps[8 * q + 7].add),
                                 static_cast<int>(Jumps[8 * q + 8].mul * seed + Jumps[8 * q + 8].add));
    const __m256i mul = _mm256_set1_epi32(static_cast<int>(Jumps[32].mul));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(Jumps[32].add));
    // Unsigned seed < threshold, as a signed comparison with both sign bits flipped.
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(SignBit));
    const __m256i limit = _mm256_set1_epi32(static_cast<int>(threshold ^ SignBit));
    auto* fires = reinterpret_cast<uint32_t*>(stream.fires);
    for (int k = 0; k < Draws; k += 32) {
        uint32_t bits = 0;
        for (int q = 0; q < 4; ++q) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(stream.seeds + k + 8 * q), v[q]);
            const __m256i below = _mm256_cmpgt_epi32(limit, _mm256_xor_si256(v[q], sign));
            bits |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(below))) << (8 * q);
            v[q] = Step(v[q], mul, add);
        }
        fires[k / 32] = bits;
    }
    stream.fires[Draws / 64] = 0;
}

namespace {

// Length as for the portable path: known when compiling for the fixed phrase's 28; for other
// lengths the number of vectors is, so their loop unrolls all the same.
template <int Length, int Vectors = (Length + 7) / 8>
__attribute__((target("avx2,popcnt"))) Winner AllRedrawnVectorOf(uint32_t& seed, int64_t count,
                                                                 const TargetRanges& target) {
    constexpr int MaxVectors = (MaxTargetLength + 7) / 8;
    const int length = Length ? Length : target.length;
    constexpr int vectors = Vectors;
    // Lane j of the vectors is position j. A lane past the end always draws seed 0 (its step
    // multiplies by 0) and looks for it above 0, so it never matches.
    alignas(32) uint32_t mul[8 * MaxVectors] = {}, add[8 * MaxVectors] = {}, low[8 * MaxVectors] = {},
                                 top[8 * MaxVectors] = {};
    for (int j = 0; j < 8 * vectors; ++j) {
        if (j < length) {
            mul[j] = Jumps[static_cast<size_t>(2 * j + 2)].mul;
            add[j] = Jumps[static_cast<size_t>(2 * j + 2)].add;
            low[j] = target.low[static_cast<size_t>(j)];
            top[j] = target.width[static_cast<size_t>(j)] - 1;
        } else {
            low[j] = 1;
        }
    }
    __m256i mulv[MaxVectors], addv[MaxVectors], lowv[MaxVectors], topv[MaxVectors];
    for (int q = 0; q < vectors; ++q) {
        mulv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(mul + 8 * q));
        addv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(add + 8 * q));
        lowv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(low + 8 * q));
        topv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(top + 8 * q));
    }
    const Jump next = Jumps[static_cast<size_t>(2 * length)];
    Winner winner;
    int32_t bestFit = 0;
    uint32_t s = seed;
    for (int64_t i = 1; i <= count; ++i) {
        const __m256i start = _mm256_set1_epi32(static_cast<int>(s));
        // Eight vectors' matches to a word, so the fixed phrase's four need one count.
        uint64_t matches[2] = {0, 0};
        for (int q = 0; q < vectors; ++q) {
            const __m256i offset = _mm256_sub_epi32(Step(start, mulv[q], addv[q]), lowv[q]);
            // offset <= width - 1, unsigned
            const __m256i in = _mm256_cmpeq_epi32(_mm256_min_epu32(offset, topv[q]), offset);
            matches[q / 8] |= static_cast<uint64_t>(_mm256_movemask_ps(_mm256_castsi256_ps(in)))
                              << (8 * (q % 8));
        }
        const int32_t fit = __builtin_popcountll(matches[0]) + __builtin_popcountll(matches[1]);
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, s};
            if (!Length && fit == length) {
                seed = AfterRedrawnChildren(s, length, count - i + 1);
                return winner;
            }
        }
        s = next.mul * s + next.add;
    }
    seed = s;
    return winner;
}

// The vectors to a look for packed children: the most lanes used of eight vectors at most, fewer
// vectors when they use as many, but two from four symbols on, where one look of a single vector
// costs more than it scores (measured).
constexpr int PackedVectors(int length) {
    int best = length >= 4 ? 2 : 1;
    for (int v = 1; v <= 8; ++v)
        if ((8 * v / length) * length * best > (8 * best / length) * length * v)
            best = v;
    return best;
}

// A short phrase fills few lanes of a vector: several children are scored in one look instead, child
// c's position j in lane c * Length + j, over as many vectors as use the lanes best.
template <int Length>
__attribute__((target("avx2,popcnt"))) Winner AllRedrawnPacked(uint32_t& seed, int64_t count,
                                                               const TargetRanges& target) {
    constexpr int Vectors = PackedVectors(Length);
    constexpr int Children = 8 * Vectors / Length;
    constexpr int Lanes = Children * Length;
    alignas(32) uint32_t mul[8 * Vectors] = {}, add[8 * Vectors] = {}, low[8 * Vectors] = {},
                                 top[8 * Vectors] = {};
    for (int lane = 0; lane < 8 * Vectors; ++lane) {
        if (lane < Lanes) {
            mul[lane] = Jumps[static_cast<size_t>(2 * lane + 2)].mul;
            add[lane] = Jumps[static_cast<size_t>(2 * lane + 2)].add;
            low[lane] = target.low[static_cast<size_t>(lane % Length)];
            top[lane] = target.width[static_cast<size_t>(lane % Length)] - 1;
        } else {
            low[lane] = 1; // as above: never a match
        }
    }
    __m256i mulv[Vectors], addv[Vectors], lowv[Vectors], topv[Vectors];
    for (int q = 0; q < Vectors; ++q) {
        mulv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(mul + 8 * q));
        addv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(add + 8 * q));
        lowv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(low + 8 * q));
        topv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(top + 8 * q));
    }
    const Jump look = JumpBy(2 * Lanes);
    Winner winner;
    int32_t bestFit = 0;
    uint32_t s = seed;
    // Ends the walk once a child is the target.
    auto perfect = [&](int64_t child, uint32_t start) {
        seed = AfterRedrawnChildren(start, Length, count - child + 1);
        return winner;
    };
    constexpr uint64_t ChildMask = (uint64_t{1} << Length) - 1;
    int64_t i = 1;
    for (; i + Children - 1 <= count; i += Children) {
        const __m256i start = _mm256_set1_epi32(static_cast<int>(s));
        uint64_t matches = 0;
        for (int q = 0; q < Vectors; ++q) {
            const __m256i offset = _mm256_sub_epi32(Step(start, mulv[q], addv[q]), lowv[q]);
            const __m256i in = _mm256_cmpeq_epi32(_mm256_min_epu32(offset, topv[q]), offset);
            matches |= static_cast<uint64_t>(_mm256_movemask_ps(_mm256_castsi256_ps(in))) << (8 * q);
        }
        // No child scores more than the look's matches together: most looks end here.
        for (int c = 0; __builtin_popcountll(matches) > bestFit && c < Children; ++c) {
            const int32_t fit = __builtin_popcountll((matches >> (c * Length)) & ChildMask);
            if (fit > bestFit) {
                const Jump to = Jumps[static_cast<size_t>(2 * Length * c)];
                const uint32_t childStart = to.mul * s + to.add;
                bestFit = fit;
                winner = {i + c, childStart};
                if (fit == Length)
                    return perfect(i + c, childStart);
            }
        }
        s = look.mul * s + look.add;
    }
    // The last few children, one by one.
    for (; i <= count; ++i) {
        const int32_t fit = RedrawnFitness(target, Length, s);
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, s};
            if (fit == Length)
                return perfect(i, s);
        }
        s = Jumps[static_cast<size_t>(2 * Length)].mul * s + Jumps[static_cast<size_t>(2 * Length)].add;
    }
    seed = s;
    return winner;
}

// Packed looks up to this length; longer phrases fill their vectors well enough by themselves.
constexpr int MostPacked = 32;

template <int... Lengths>
Winner AllRedrawnPackedOf(std::integer_sequence<int, Lengths...>, uint32_t& seed, int64_t count,
                          const TargetRanges& target) {
    using Breed = Winner (*)(uint32_t&, int64_t, const TargetRanges&);
    static constexpr Breed byLength[] = {AllRedrawnPacked<Lengths + 1>...};
    return byLength[target.length - 1](seed, count, target);
}

template <int... Vectors>
Winner AllRedrawnVectorsOf(std::integer_sequence<int, Vectors...>, uint32_t& seed, int64_t count,
                           const TargetRanges& target) {
    using Breed = Winner (*)(uint32_t&, int64_t, const TargetRanges&);
    static constexpr Breed byVectors[] = {AllRedrawnVectorOf<0, Vectors + 1>...};
    return byVectors[(target.length + 7) / 8 - 1](seed, count, target);
}

} // namespace

Winner AllRedrawnVector(uint32_t& seed, int64_t count, const TargetRanges& target) {
    if (target.length == PhraseLength)
        return AllRedrawnVectorOf<PhraseLength>(seed, count, target);
    if (target.length <= MostPacked)
        return AllRedrawnPackedOf(std::make_integer_sequence<int, MostPacked>{}, seed, count, target);
    return AllRedrawnVectorsOf(std::make_integer_sequence<int, (MaxTargetLength + 7) / 8>{}, seed, count,
                               target);
}

} // namespace vorlan::stream
