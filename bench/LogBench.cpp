// Appending log lines over a long run, into a memo with no window behind it.
#include "bench/LogBench.h"

namespace {

const bool registered = (vorlan::bench::RegisterLogBenchmarks<vorlan::LineListMemo>("LineListMemo"), true);

} // namespace
