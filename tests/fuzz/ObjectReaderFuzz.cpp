// The description and style-text reader over any bytes: no tree or a tree, never a crash; and a tree
// written back and read again writes the same text.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/controls/PaintClasses.h"
#include "platform/fx/FxClasses.h"
#include "platform/objects/ObjectReader.h"
#include "platform/objects/ObjectWriter.h"
#include "platform/windows/WindowClasses.h"
#include "widgets/KitClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_object_reader";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    vorlan::RegisterPaintClasses();
    vorlan::RegisterWindowClasses();
    vorlan::RegisterFxClasses();
    vorlan::RegisterKitClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tree = vorlan::ReadObjectFromText(text);
    if (!tree)
        return 0;
    const std::string once = vorlan::WriteObjectToText(*tree);
    const auto again = vorlan::ReadObjectFromText(once);
    if (!again || vorlan::WriteObjectToText(*again) != once)
        std::abort();
    return 0;
}
