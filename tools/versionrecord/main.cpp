// vorlan-version-record: turns the version record's source text into a C++ source that puts the
// record into its own section of the program file.
//   vorlan-version-record SOURCE.txt OUTPUT.cpp SECTION
#include "tools/versionrecord/VersionRecordWriter.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vorlan-version-record SOURCE.txt OUTPUT.cpp SECTION\n";
        return 2;
    }
    try {
        // The file is read in binary, so carriage returns reach the parser and are removed there
        // by Trim.
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read " + std::string(argv[1]));
        }
        std::stringstream text;
        text << in.rdbuf();
        // A parse or encode failure propagates to the catch below, which puts the source path
        // before the message.
        const std::vector<std::uint8_t> record = vorlan::EncodeVersionRecord(vorlan::ParseVersionRecordSource(text.str()));

        std::ostringstream out;
        out << "// Written by vorlan-version-record from " << argv[1] << "; edit that file instead.\n"
            << "[[gnu::used, gnu::section(\"" << argv[3] << "\")]] extern const unsigned char "
            << "vorlanVersionRecord[" << record.size() << "] = {";
        // Each byte is written as a decimal number followed by a comma, sixteen to a line. A
        // trailing comma is allowed in the array's initialiser.
        for (std::size_t i = 0; i < record.size(); ++i) {
            out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(record[i]) << ',';
        }
        out << "\n};\n";
        std::ofstream file(argv[2], std::ios::binary);
        file << out.str();
        // The stream is checked after writing, so both a file that cannot be opened and a failed
        // write are reported.
        if (!file) {
            throw std::runtime_error("cannot write " + std::string(argv[2]));
        }
    } catch (const std::exception& e) {
        // Every failure, including one writing the output, is reported under the source file's
        // name.
        std::cerr << "vorlan-version-record: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
