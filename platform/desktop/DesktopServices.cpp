/*
 * Answers the program's questions of the desktop through Qt. QStandardPaths gives the data
 * folders, QSettings in system scope gives the machine-wide settings, QFileInfo does the existence
 * checks and QDesktopServices opens documents. Every folder returned passes through WithSlash, so
 * callers can append a file name directly. DocumentViewer hands out the desktop viewer unless
 * SetDocumentViewer has installed a replacement, which stays until it is reset to nullptr.
 */
#include "platform/desktop/DesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace vorlan {

namespace {

// Takes the folder by value so it can append in place. For example, "/usr/share" becomes
// "/usr/share/", while a folder that already ends in '/' is returned unchanged.
std::string WithSlash(QString folder) {
    if (!folder.endsWith('/'))
        folder += '/';
    return folder.toStdString();
}

// Hands the document to the desktop through Qt, never through a shell command line.
class DesktopViewer : public IDocumentViewer {
public:
    bool OpenDocument(const std::string& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
};

// The viewer installed by SetDocumentViewer. It is not owned here; null selects the desktop
// viewer.
IDocumentViewer* replacement = nullptr;

} // namespace

std::optional<std::string> SharedDataFolder() {
    // The first location is the user's own; the machine-wide ones follow it.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Empty entries are skipped, and so is any entry equal to the writable location. The result is
    // therefore the first listed folder that is not the user's own.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (!folder.isEmpty() && folder != own)
            return WithSlash(folder);
    return std::nullopt;
}

std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (!folder.isEmpty())
            folders.push_back(WithSlash(folder));
    return folders;
}

std::optional<std::string> ReadSystemSetting(const std::string& organisation, const std::string& application,
                                             const std::string& key) {
    const QSettings settings(QSettings::SystemScope, QString::fromStdString(organisation),
                             QString::fromStdString(application));
    const QString value = settings.value(QString::fromStdString(key)).toString();
    // A missing key converts to an empty string, so a missing value and an empty value both come
    // back as nothing.
    if (value.isEmpty())
        return std::nullopt;
    return value.toStdString();
}

std::string ApplicationFolder() {
    return WithSlash(QCoreApplication::applicationDirPath());
}

bool FileExists(const std::string& path) {
    // isFile is false for folders as well as for paths that do not exist.
    return QFileInfo(QString::fromStdString(path)).isFile();
}

bool DirectoryExists(const std::string& path) {
    if (path.empty())
        return false;
    // A folder whose files cannot be listed or opened serves no better than none.
    const QFileInfo info(QString::fromStdString(path));
    return info.isDir() && info.isReadable() && info.isExecutable();
}

IDocumentViewer& DocumentViewer() {
    static DesktopViewer desktop;
    return replacement ? *replacement : desktop;
}

void SetDocumentViewer(IDocumentViewer* viewer) {
    replacement = viewer;
}

} // namespace vorlan
