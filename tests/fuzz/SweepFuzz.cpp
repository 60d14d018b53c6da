// A sweep as typed after --sweep: either refused with a message, or a range whose count, worked
// out without listing it, matches its listed values, each within the parameter's bounds, rising,
// from FROM to at most TO, and no more of them than a sweep may have.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "experiments/Sweep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlan::experiment;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedSweep parsed = ParseSweep(text);
    if (!parsed.spec) {
        if (parsed.error.empty() || parsed.error.size() > text.size() + 200)
            std::abort();
        return 0;
    }
    const SweepSpec& spec = *parsed.spec;
    const int64_t high = spec.parameter == SweptParameter::Offspring ? INT32_MAX : 100;
    if (spec.from < 1 || spec.to > high || spec.from > spec.to)
        std::abort();
    const int64_t count = SweepPointCount(spec);
    if (count < 1)
        std::abort();
    if (count > MaxSweepValues)
        std::abort(); // an accepted sweep is short enough to list and to show
    const std::vector<int64_t> values = SweepValues(spec);
    if (static_cast<int64_t>(values.size()) != count || values.front() != spec.from ||
        values.back() > spec.to)
        std::abort();
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] <= values[i - 1])
            std::abort();
    return 0;
}
