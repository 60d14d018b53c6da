// Vorlan: cumulative selection breeding a random phrase towards "METHINKS IT IS LIKE A VORLAN".
#include <QApplication>
#include <QIcon>

#include "app/StartUp.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // The desktop entry's name and icon, so that the desktop shows the window as this program.
    QGuiApplication::setDesktopFileName("vorlan");
    QApplication::setWindowIcon(QIcon(":/icons/vorlan.png"));
    return vorlan::RunVorlan();
}
