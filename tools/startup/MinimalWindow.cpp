// The yardstick for the program's start-up: the least a Qt Widgets program does to show an empty
// window of a given size. Usage: minimal-window WIDTH HEIGHT
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? QString(argv[1]).toInt() : 640;
    const int height = argc > 2 ? QString(argv[2]).toInt() : 480;
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(width, height);
    window.show();
    return app.exec();
}
