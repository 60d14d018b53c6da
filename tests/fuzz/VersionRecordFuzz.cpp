// The version record reader over any bytes, taken both as a program file and as a record: never a
// read outside them (the sanitizers watch every access), the record found lies within the file, and
// a path's keys find the same value whatever their letter case.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ui/about/VersionRecord.h"

namespace {

const char* const Paths[] = {
    "StringFileInfo\\040904E4\\FileVersion", "StringFileInfo\\040904E4\\ProductName",
    "StringFileInfo\\040904E4\\CompanyName", "StringFileInfo\\040904E4\\LegalCopyright",
    "StringFileInfo\\040904E4\\LegalTrademarks", "StringFileInfo\\040904E4",
    "StringFileInfo", "VarFileInfo\\Translation", "", "\\", "\\\\",
};

std::string Flipped(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c))
                                                                           : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::span<const std::uint8_t> record = vorlan::FindVersionRecord(bytes);
    if (!record.empty() && (record.data() < data || record.data() + record.size() > data + size))
        std::abort();
    for (const std::span<const std::uint8_t> source : {record, bytes})
        for (const char* path : Paths)
            if (vorlan::QueryVersionValue(source, path) != vorlan::QueryVersionValue(source, Flipped(path)))
                std::abort();
    return 0;
}
