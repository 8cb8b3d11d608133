#pragma once

#include <QString>

#include <cstddef>
#include <filesystem>
#include <string>

namespace test_support {

// A file's whole content; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
std::string read_file(const QString& path);
// The same, but "<missing>" when it cannot be read, so that an empty file
// and none at all are told apart.
std::string read_file_or_missing(const QString& path);

// Writes `data` as the whole content of a new or emptied file.
void write_file(const std::filesystem::path& path, const std::string& data);

// Bytes that do not compress, the same for the same seed.
std::string noise(std::size_t size, unsigned seed);

}  // namespace test_support
