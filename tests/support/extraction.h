#pragma once

#include "archive/byte_buffer.h"
#include "archive/zip_archive.h"
#include "tests/support/zip_builder.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using extract::Strategy;

extract::ByteBuffer bytes_of(const std::string& data);
extract::ByteBuffer bytes_of(const QByteArray& data);

QByteArray zip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

// The error text of extracting `data` into `dest`, empty on success; `used`
// gets the strategy that ran.
QString extraction_error(const QByteArray& data, const std::string& dest, Strategy strategy = Strategy::automatic,
                         Strategy* used = nullptr);

ZipEntry with_extra(ZipEntry e, const std::string& extra);

// Deterministic bytes that deflate only a little.
std::string noise(std::size_t size);

// A source tree with enough files to be written by several threads:
// folders (one read-only, listed before its content), nested files of many
// sizes and times, executables, links inside and leading out, an empty file,
// and `large` bytes in one file bigger than what is read ahead for the writers.
std::vector<ZipEntry> many_entries(std::size_t large = 0);

// The same entries laid out so that each can be read on its own, or so that
// the archive has to be walked from its start: sizes after the data, data in
// front of the archive, ZIP64 records.
enum class Layout { plain, sizes_after_data, data_in_front, zip64 };

QByteArray laid_out(std::vector<ZipEntry> entries, Layout layout);

inline constexpr std::pair<const char*, Layout> LAYOUTS[] = {{"each entry on its own", Layout::plain},
                                                             {"sizes after the data", Layout::sizes_after_data},
                                                             {"data in front", Layout::data_in_front},
                                                             {"ZIP64", Layout::zip64}};

// The strategies that write entries side by side: each must come out as one by one.
inline constexpr std::pair<const char*, Strategy> PARALLEL[] = {{"side by side", Strategy::side_by_side},
                                                                {"readers and writers", Strategy::readers_and_writers}};
inline constexpr std::pair<const char*, Strategy> STRATEGIES[] = {{"one by one", Strategy::one_by_one},
                                                                  {"side by side", Strategy::side_by_side},
                                                                  {"readers and writers",
                                                                   Strategy::readers_and_writers}};

}  // namespace test_support
