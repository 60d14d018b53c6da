#pragma once
// Named data resources of the running program, found by name without regard to case.
//
// The program carries its resources in Qt's resource system; a module is one folder of it, and a
// resource is a file there whose name without its extension is the resource name
// (":/kit/KITBADGESTYLE.style" is the resource KITBADGESTYLE of the kit's module).

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

namespace vorlan {

class TResourceModule {
public:
    explicit TResourceModule(QString folder) : folder_(std::move(folder)) {}

    // The bytes of the resource, or nothing when the module has none of that name; never an error.
    std::optional<QByteArray> FindResource(std::string_view name) const;

    const QString& Folder() const { return folder_; }

private:
    QString folder_;
};

// The running executable's module, which holds the kit's default styles.
const TResourceModule& MainInstance();

class TBaseObject;

// A default style read afresh from the module's resource of that name; nullptr when there is no
// such resource or its text cannot be read.
std::unique_ptr<TBaseObject> ReadStyleResource(const TResourceModule& module, std::string_view name);

} // namespace vorlan
