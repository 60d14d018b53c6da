#include "widgets/KitVersion.h"

namespace vorlan {

std::string VersionText(uint32_t version) {
    return std::to_string(version >> 24) + "." + std::to_string(version >> 16 & 0xFF) + "." +
           std::to_string(version >> 8 & 0xFF) + "." + std::to_string(version & 0xFF);
}

} // namespace vorlan
