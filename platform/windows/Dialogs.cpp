#include "platform/windows/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include "platform/objects/Dispatch.h"
#include "platform/windows/Application.h"

namespace vorlan {

namespace {

MessagePresenter presenter;
SaveFileChooser saveFileChooser;

void ShowMessageBox(const std::string& text, TMsgDlgType type) {
    QMessageBox box(type == TMsgDlgType::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QString::fromStdString(Application().Title()), QString::fromStdString(text),
                    QMessageBox::Ok);
    // Messages quote what users typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The box takes its final size, and the window its frame, only once shown.
    box.show();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

// Errors that escape a handler are shown as every other message is; this file is linked in wherever
// dialogs can be shown.
const bool dispatchShowsDialogs = [] {
    SetDispatchErrorShower([](const std::string& text) { MessageDialog(text, TMsgDlgType::Plain); });
    return true;
}();

} // namespace

void MessageDialog(const std::string& text, TMsgDlgType type) {
    if (presenter)
        presenter(text, type);
    else
        ShowMessageBox(text, type);
}

void SetMessagePresenter(MessagePresenter p) {
    presenter = std::move(p);
}

std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& suggestedName,
                                          const std::string& filter) {
    if (saveFileChooser)
        return saveFileChooser(title, suggestedName, filter);
    QString start = QString::fromStdString(suggestedName);
    if (QFileInfo(start).isRelative()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        start = QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(start);
    }
    // The desktop's own dialog where it offers one (a portal, say), else Qt's.
    const QString path = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QString::fromStdString(title), start, QString::fromStdString(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void SetSaveFileChooser(SaveFileChooser chooser) {
    saveFileChooser = std::move(chooser);
}

} // namespace vorlan
