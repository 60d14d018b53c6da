// Vorlan: cumulative selection breeding a random phrase towards "METHINKS IT IS LIKE A VORLAN".
#include <QApplication>
#include <QFile>

#include "app/StartUp.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    return vorlan::RunVorlan();
}
