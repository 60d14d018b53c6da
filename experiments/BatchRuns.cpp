#include "experiments/BatchRuns.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"

namespace vorlan::experiment {

namespace {

// The first child of the highest fitness over all the parts, as one call would select it: a later
// part's winner replaces an earlier one only when it scores higher, and the parent stays when no
// child scores above 0.
Phrase BreedInParts(uint32_t& generator, const RunParameters& p, const Phrase& parent,
                    const std::atomic<bool>* stop) {
    Phrase best = parent;
    int32_t bestFitness = 0;
    for (int64_t left = p.offspringCount; left > 0; left -= ChildrenPerPart) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const BreedResult part =
            BreedQuietly(generator, std::min(left, ChildrenPerPart), parent, p.mutationPercent);
        if (part.bestChild == 0)
            continue;
        if (const int32_t f = Fitness(part.best); f > bestFitness) {
            bestFitness = f;
            best = part.best;
        }
    }
    return best;
}

} // namespace

RunOutcome BreedRun(uint32_t seed, const RunParameters& p, std::vector<int8_t>* fitness,
                    const std::atomic<bool>* stop) {
    // Start-up draws the random start after a re-seed; the Run re-seeds again before breeding.
    uint32_t generator = seed;
    Phrase current;
    for (char& symbol : current)
        symbol = RandomSymbol(generator);
    generator = seed;
    if (fitness)
        fitness->clear();
    int32_t generations = 0;
    for (;;) {
        if (p.offspringCount <= ChildrenPerPart)
            current = BreedQuietly(generator, p.offspringCount, current, p.mutationPercent).best;
        else
            current = BreedInParts(generator, p, current, stop);
        ++generations;
        if (fitness)
            fitness->push_back(static_cast<int8_t>(Fitness(current)));
        if (current == TargetPhrase || generations >= p.maxGenerations)
            break;
        if (stop && stop->load(std::memory_order_relaxed))
            break;
    }
    return {generations, current == TargetPhrase, Fitness(current)};
}

void GenerationTally::Add(const RunOutcome& run) {
    ++runs_;
    sum_ += run.generations;
    ++all_[run.generations];
    if (run.targetReached) {
        ++reached_;
        ++reachedCounts_[run.generations];
    }
}

void GenerationTally::Add(const std::vector<RunOutcome>& runs) {
    for (const RunOutcome& run : runs)
        Add(run);
}

int32_t GenerationTally::AtRank(int64_t rank) const {
    for (const auto& [generations, count] : all_) {
        if (rank < count)
            return generations;
        rank -= count;
    }
    return all_.rbegin()->first;
}

void FitnessByGeneration::AddRun(const std::vector<int8_t>& fitness) {
    if (fitness.size() > sum_.size()) {
        for (auto* v : {&sum_, &squares_, &endSum_, &endSquares_})
            v->resize(fitness.size(), 0);
    }
    for (size_t g = 0; g < fitness.size(); ++g) {
        sum_[g] += fitness[g];
        squares_[g] += fitness[g] * fitness[g];
    }
    if (!fitness.empty()) {
        endSum_[fitness.size() - 1] += fitness.back();
        endSquares_[fitness.size() - 1] += fitness.back() * fitness.back();
    }
    finished_ = false;
}

void FitnessByGeneration::Merge(const FitnessByGeneration& other) {
    if (other.sum_.size() > sum_.size()) {
        for (auto* v : {&sum_, &squares_, &endSum_, &endSquares_})
            v->resize(other.sum_.size(), 0);
    }
    for (size_t g = 0; g < other.sum_.size(); ++g) {
        sum_[g] += other.sum_[g];
        squares_[g] += other.squares_[g];
        endSum_[g] += other.endSum_[g];
        endSquares_[g] += other.endSquares_[g];
    }
    finished_ = false;
}

void FitnessByGeneration::Finish() const {
    if (finished_)
        return;
    total_.assign(sum_.size(), 0);
    totalSquares_.assign(sum_.size(), 0);
    int64_t kept = 0, keptSquares = 0; // runs that stopped before generation g
    for (size_t g = 0; g < sum_.size(); ++g) {
        total_[g] = sum_[g] + kept;
        totalSquares_[g] = squares_[g] + keptSquares;
        kept += endSum_[g];
        keptSquares += endSquares_[g];
    }
    finished_ = true;
}

double FitnessByGeneration::Mean(int32_t generation, int64_t runs) const {
    Finish();
    return static_cast<double>(total_[generation - 1]) / static_cast<double>(runs);
}

double FitnessByGeneration::StandardDeviation(int32_t generation, int64_t runs) const {
    const double mean = Mean(generation, runs);
    const double meanSquare = static_cast<double>(totalSquares_[generation - 1]) / static_cast<double>(runs);
    return std::sqrt(std::max(0.0, meanSquare - mean * mean));
}

BatchResult BreedRuns(const std::vector<uint32_t>& seeds, const RunParameters& parameters, int jobs,
                      bool traceFitness) {
    BatchResult result;
    result.runs.resize(seeds.size());
    const int threads =
        static_cast<int>(std::clamp<int64_t>(jobs, 1, std::max<int64_t>(1, std::ssize(seeds))));
    std::vector<FitnessByGeneration> traces(threads);
    std::atomic<size_t> next{0};
    auto work = [&](int t) {
        std::vector<int8_t> fitness;
        for (size_t i = next++; i < seeds.size(); i = next++) {
            result.runs[i] = BreedRun(seeds[i], parameters, traceFitness ? &fitness : nullptr);
            if (traceFitness)
                traces[t].AddRun(fitness);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& thread : pool)
        thread.join();
    for (const FitnessByGeneration& trace : traces)
        result.fitness.Merge(trace);
    return result;
}

} // namespace vorlan::experiment
