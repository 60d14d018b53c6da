#pragma once
// Runs the markup inspector as the command line would and gives back its printed lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/markup/MarkupInspector.h"

namespace vorlan::markup::test {

// The inspector's output for `args` (the markup last), with fixed metrics unless told otherwise.
inline std::string Inspect(std::vector<std::string> args, bool fixedMetrics = true) {
    if (fixedMetrics)
        args.insert(args.begin(), "--fixed-metrics");
    std::string error;
    const auto options = ParseInspectorOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options ? InspectMarkup(*options) : std::string();
}

// A case of a table: the options and markup, and the lines the inspector prints.
struct MarkupCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

inline void RunCases(const std::vector<MarkupCase>& cases) {
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Inspect(c.args), c.expected) << c.name;
}

} // namespace vorlan::markup::test
