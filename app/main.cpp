// Vorlan: cumulative selection breeding a random phrase towards "METHINKS IT IS LIKE A VORLAN".
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "app/StartUp.h"
#ifdef VORLAN_KEEP_LIBRARIES_UNTIL_EXIT
#include "app/KeepLibraries.h"
#endif

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // The desktop entry's name and icon, so that the desktop shows the window as this program; the
    // window's own icon is the small one, as it is decoded and sent to the display at every start.
    // It is read as PNG without guessing, which would load every image format plugin to ask each.
    QGuiApplication::setDesktopFileName("vorlan");
    QImageReader icon(":/icons/vorlan-64.png", "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    const int code = vorlan::RunVorlan();
#ifdef VORLAN_KEEP_LIBRARIES_UNTIL_EXIT
    vorlan::KeepLoadedLibrariesUntilExit(); // before the application object unloads its plugins
#endif
    return code;
}
