// The yardsticks for the program's start-up: the least a Qt Widgets program does to show an empty
// window of a given size, and, with "controls", the same window holding Qt's own controls of the
// kinds the main window shows (labels, edit boxes, a tab control with two logs, a slider, buttons),
// which tells the cost of text and native controls apart from the program's own.
// Usage: minimal-window WIDTH HEIGHT [controls]
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>

namespace {

void AddControls(QWidget& window) {
    for (int i = 0; i < 10; ++i)
        (new QLabel(QString("Label %1:").arg(i), &window))->move(10 + 70 * (i % 5), 10 + 40 * (i / 5));
    for (int i = 0; i < 3; ++i)
        (new QLineEdit("100", &window))->setGeometry(400 + 110 * i, 10, 100, 22);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QPlainTextEdit, "Generations");
    tabs->addTab(new QPlainTextEdit, "Offspring");
    tabs->setGeometry(10, 100, 350, 130);
    auto* slider = new QSlider(Qt::Horizontal, &window);
    slider->setGeometry(400, 100, 160, 20);
    for (int i = 0; i < 5; ++i)
        (new QPushButton(QString("Button %1").arg(i), &window))->setGeometry(400 + 90 * (i % 3), 140 + 40 * (i / 3), 85, 30);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? QString(argv[1]).toInt() : 640;
    const int height = argc > 2 ? QString(argv[2]).toInt() : 480;
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(width, height);
    if (argc > 3 && QString(argv[3]) == "controls")
        AddControls(window);
    window.show();
    return app.exec();
}
