#include "app/KeepLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace vorlan {

void KeepLoadedLibrariesUntilExit() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The program itself has no name here, and the kernel's virtual library no path.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    // Opened again outside the walk, which holds the loader's lock: RTLD_NOLOAD loads nothing new,
    // RTLD_NODELETE makes the library outlast every later close.
    for (const std::string& path : paths)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace vorlan
