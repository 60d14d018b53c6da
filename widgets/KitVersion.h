#pragma once
// The read-only Version property that the kit's classes publish: a 32-bit number packed as major
// (bits 31-24), minor, release and build (bits 7-0), read as "a.b.c.d". Writes are accepted and
// ignored, so descriptions and style texts may carry any stored value.

#include <cstdint>
#include <string>

#include "platform/objects/ClassRegistry.h"

namespace vorlan {

constexpr uint32_t PackVersion(uint8_t major, uint8_t minor, uint8_t release, uint8_t build) {
    return uint32_t{major} << 24 | uint32_t{minor} << 16 | uint32_t{release} << 8 | uint32_t{build};
}

std::string VersionText(uint32_t version);

namespace KitVersion {
inline constexpr uint32_t Badge = PackVersion(1, 0, 0, 1);
inline constexpr uint32_t SpeedButton = PackVersion(1, 0, 0, 1);
inline constexpr uint32_t Bitmap = PackVersion(1, 1, 1, 2);
inline constexpr uint32_t BitmapContainer = PackVersion(1, 1, 1, 2);
inline constexpr uint32_t HTMLText = PackVersion(1, 1, 1, 2);
inline constexpr uint32_t ProgressBar = PackVersion(1, 1, 1, 1);
inline constexpr uint32_t BarButton = PackVersion(1, 1, 2, 1);
} // namespace KitVersion

// Publishes a class's Version() as "Version": a write of any value is accepted and changes nothing.
template <class C> void PublishVersion(ClassInfo& c) {
    c.Add({"Version",
           [](TPersistent& o, const Value&) {
               static_cast<C&>(o).SetVersion({});
               return true;
           },
           [](const TPersistent& o) -> std::optional<Value> {
               return Value::Str(static_cast<const C&>(o).Version());
           },
           {},
           {}});
}

} // namespace vorlan
