// Memory of an experiment does not grow with Max Generations: the peak resident size after a batch
// of two runs that never arrive (100 % mutations, one offspring) with the fitness traced for the
// picture, at limits ten times apart; then a run at the largest limit, bred until cancelled, with
// its resident size each second. Before the fitness was kept at a fixed resolution, the peak grew by
// about 48 bytes a generation (482 MB at Max 5000000).
//   build/bench/experiment_memory [SECONDS]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "experiments/ExperimentRunner.h"

namespace {

using namespace vorlan::experiment;

// "VmHWM" (the peak) or "VmRSS" (now) of this process, in megabytes.
double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(line.find(':') + 1)) / 1024;
    return 0;
}

ExperimentPlan NeverArriving(int32_t maxGenerations) {
    ExperimentPlan plan;
    plan.parameters = {100, 1, maxGenerations};
    plan.runs = 2;
    plan.seed = 1;
    plan.traceFitness = true;
    return plan;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 5;
    std::printf("%-44s %12s %14s\n", "two runs that never arrive", "peak (MB)", "fitness kept");
    for (int32_t limit : {100'000, 1'000'000, 10'000'000}) {
        ExperimentRunner runner(NeverArriving(limit), 2);
        runner.Wait();
        const FitnessByGeneration fitness = runner.Fitness();
        std::printf("Max %-40d %12.1f %8d points\n", limit, StatusMb("VmHWM"), fitness.Points());
    }
    std::printf("\nMax 2147483647, bred until cancelled after %d s:\n", seconds);
    ExperimentRunner runner(NeverArriving(2'147'483'647), 2);
    for (int s = 1; s <= seconds; ++s) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::printf("  after %2d s: resident %6.1f MB\n", s, StatusMb("VmRSS"));
    }
    runner.Cancel();
    std::printf("peak over everything: %.1f MB\n", StatusMb("VmHWM"));
    return 0;
}
