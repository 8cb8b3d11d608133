/*
 * Reads and writes whole files for tests and makes repeatable random bytes.
 */
#include "tests/support/files.h"

#include <QFile>

#include <fstream>
#include <random>
#include <sstream>

namespace test_support {

std::string read_file(const std::filesystem::path& path)
{
    // A failed open raises no exception here: nothing is copied and the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string read_file(const QString& path)
{
    return read_file(std::filesystem::path(path.toStdString()));
}

std::string read_file_or_missing(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

void write_file(const std::filesystem::path& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

std::string noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string s(size, '\0');
    // Keeps the low eight bits of each number; the standard fixes mt19937's sequence, so a seed
    // gives the same bytes everywhere.
    for (auto& c : s)
        c = static_cast<char>(random());
    return s;
}

}  // namespace test_support
