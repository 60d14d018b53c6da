/*
 * Reads the Qt resource at ":/" plus the name, giving empty text when it cannot be opened.
 */
#include "resources/EmbeddedText.h"

#include <QFile>

namespace vorlan {

std::string EmbeddedText(const char* name) {
    QFile file(QString(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace vorlan
