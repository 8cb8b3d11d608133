#include "archive/zip_archive.h"
#include "tests/support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace test_support;

namespace {

extract::ByteBuffer bytes_of(const std::string& data)
{
    extract::ByteBuffer buffer;
    buffer.append({data.data(), data.size()});
    return buffer;
}

std::string read_file(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class ExtractorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extracts_files_and_folders()
    {
        QTemporaryDir dir;
        const auto buffer = bytes_of(build_zip({folder_entry("repo-master/"),
                                                file_entry("repo-master/README.md", "hello\n"),
                                                file_entry("repo-master/src/main.c", "int main;\n")}));
        extract::ZipArchive zip(buffer);
        zip.extract_to(dir.path().toStdString());
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/README.md"))), std::string("hello\n"));
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/src/main.c"))), std::string("int main;\n"));
    }
};

QTEST_GUILESS_MAIN(ExtractorTest)
#include "test_extractor.moc"
