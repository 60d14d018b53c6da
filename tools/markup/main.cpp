// vorlan-markup: see MarkupInspector.h.
#include <QApplication>
#include <iostream>
#include <iterator>

#include "tools/markup/MarkupInspector.h"

// Exits with 2 and a message on a bad command line, otherwise with 0 after printing the
// inspection.
int main(int argc, char** argv) {
    using namespace vorlan::markup;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseInspectorOptions(args, error);
    if (!options) {
        std::cerr << "vorlan-markup: " << error << "; " << InspectorUsage << "\n";
        return 2;
    }
    // Reads standard input to its end as the markup, only when it was given as "-".
    if (options->readStdin)
        options->markup.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // Fonts and pictures need an application object, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform variable is set, so the offscreen default applies unless the
    // caller chose otherwise.
    QApplication app(argc, argv);
    std::cout << InspectMarkup(*options);
    return 0;
}
