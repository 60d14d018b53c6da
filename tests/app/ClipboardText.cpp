// Prints the text on the X clipboard, so a drive can read back what a box holds after copying it.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("%s\n", qPrintable(QGuiApplication::clipboard()->text()));
    return 0;
}
