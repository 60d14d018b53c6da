/*
 * Turns the command-line words after the program name into simulator options. A parse error prints
 * the usage line and returns status 2; otherwise it runs the simulator and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = vorlan::sim::ParseSimOptions(args);
    if (!parsed.options) {
        std::cerr << "vorlan-sim: " << parsed.error << ". " << vorlan::sim::SimUsageLine << '\n';
        return 2;
    }
    const int status = vorlan::sim::RunSimulator(*parsed.options, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
