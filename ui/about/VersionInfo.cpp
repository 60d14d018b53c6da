#include "ui/about/VersionInfo.h"

#include <QCoreApplication>
#include <QFile>

#include <vector>

#include "platform/controls/Label.h"
#include "ui/about/AboutUnit.h"
#include "ui/about/ProductInfo.h"
#include "ui/about/VersionRecord.h"

namespace vorlan {

namespace {

std::string& FilePathOverride() {
    static std::string path;
    return path;
}

// The table of our language (U.S. English) and code page (Western European).
constexpr const char* StringTable = "StringFileInfo\\040904E4\\";

} // namespace

void SetVersionFilePathForTests(std::string path) {
    FilePathOverride() = std::move(path);
}

std::string ReadVersionInfo(TAboutBox& box) {
    const QString path = FilePathOverride().empty() ? QCoreApplication::applicationFilePath()
                                                    : QString::fromStdString(FilePathOverride());
    // Mapped, not read: the record is a few hundred bytes of a file of many megabytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) {
        return {};
    }
    const uchar* mapped = file.map(0, file.size());
    if (!mapped) {
        return {};
    }
    const std::span<const std::uint8_t> found =
        FindVersionRecord({mapped, static_cast<std::size_t>(file.size())});
    if (found.empty()) {
        return {};
    }
    // The record is copied out before the file goes away.
    const std::vector<std::uint8_t> record(found.begin(), found.end());
    file.close();
    const auto field = [&record](const char* name) {
        return QueryVersionValue(record, std::string(StringTable) + name);
    };

    const std::string description = field("FileDescription");
    box.TitleLine()->SetText(description.empty() ? "Vorlan" : description);
    std::string version = field("FileVersion");
    const std::string trademarks = field("LegalTrademarks");
    box.CopyrightLine()->SetText(trademarks.empty() ? ProductInfo::AppCopyright : trademarks);
    return version;
}

} // namespace vorlan
