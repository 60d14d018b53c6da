/*
 * Looks resources up by scanning a module's folder in the Qt resource system, and reads a default
 * style by parsing the found bytes as object text.
 */
#include "widgets/KitResources.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/objects/ObjectReader.h"
#include "platform/objects/Types.h"

namespace vorlan {

std::optional<QByteArray> TResourceModule::FindResource(std::string_view name) const {
    if (name.empty())
        return std::nullopt;
    QDirIterator it(folder_, QDir::Files);
    while (it.hasNext()) {
        // The first file whose name before its last extension matches wins; a match that cannot be
        // opened ends the search with nothing.
        const QFileInfo info = it.nextFileInfo();
        if (!SameText(info.completeBaseName().toStdString(), name))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    return std::nullopt;
}

std::unique_ptr<TBaseObject> ReadStyleResource(const TResourceModule& module, std::string_view name) {
    const std::optional<QByteArray> bytes = module.FindResource(name);
    if (!bytes)
        return nullptr;
    return ReadObjectFromText(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
}

const TResourceModule& MainInstance() {
    // Built on the first call and shared afterwards.
    static const TResourceModule module(QStringLiteral(":/kit"));
    return module;
}

} // namespace vorlan
