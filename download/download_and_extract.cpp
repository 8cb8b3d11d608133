#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/widgets.h"
#include "archive/zip_archive.h"
#include "download/archive_fetch.h"
#include "download/github_address.h"
#include "download/repo_name.h"
#include "download/repository_archive.h"

#include <QFile>

#include <new>

namespace {

// The second line of the success box: what was fetched, where it was not
// the master branch.
QString fetched_from(const download::FetchedArchive& fetched)
{
    const QString name = QString::fromStdString(fetched.ref.name);
    switch (fetched.ref.kind) {
    case download::RefKind::branch:
        if (fetched.default_branch)
            return QStringLiteral("Fetched from its default branch, ") + name;
        return fetched.ref.name == "master" ? QString() : QStringLiteral("Fetched from its branch ") + name;
    case download::RefKind::tag: return QStringLiteral("Fetched from its tag ") + name;
    case download::RefKind::commit: return QStringLiteral("Fetched from commit ") + name.left(7);
    }
    return {};
}

QByteArray below(const QByteArray& folder, const std::string& name)
{
    if (name.empty())
        return folder;
    return (folder.endsWith('/') ? folder : folder + '/') + QByteArray::fromStdString(name);
}

}  // namespace

QString Ferrowind::get_repo_name(const QString& repo_url) const
{
    const std::string address = repo_url.toStdString();
    if (const auto github = download::read_github_address(address, WEB_HOST))
        return QString::fromStdString(github->repository.name);
    return QString::fromStdString(derive_repo_name(address, WEB_HOST));
}

void Ferrowind::download_and_extract(const QString& repo_url, const QString& known_branch)
{
    try {
        run_on_ui_thread([this] { update_progress(0.05, QStringLiteral("Downloading repository...")); });
        const QString repo_name = get_repo_name(repo_url);
        const QString status = QStringLiteral("Downloading ") + repo_name + QStringLiteral("...");
        const std::function<void(double)> on_progress = [&](double fraction) {
            run_on_ui_thread([&] { update_progress(fraction, status); });
        };
        // Nothing touches the disk until the whole body is in memory.
        download::FetchedArchive fetched =
            download::fetch_repository_archive(repo_url.toStdString(), known_branch.toStdString(), transport_,
                                               on_progress);
        extract::ByteBuffer& buffer = fetched.bytes;
        // Read before extraction, which may hand the buffer's pages back.
        const std::string commit = download::archive_commit(buffer);
        QString went_to;  // the folder of its own, where one was made
        QByteArray files_in;  // the folder the files went into
        {
            extract::ZipArchive zip(buffer);
            // Read only now: the user may have chosen another folder meanwhile.
            // Its bytes as they are: a name that is not UTF-8 would come
            // back from a QString as another folder.
            const QByteArray destination = run_on_ui_thread([this] { return install_path; });
            // An archive whose top is not the one folder the host names
            // could replace the user's own files beside it (.bashrc, .ssh/
            // in a home folder): it gets a folder of its own.
            extract::ExtractOptions options;
            options.own_folder = repo_name.toStdString();
            options.top_folder = archive_top_folder(repo_name.toStdString(), fetched.ref);
            zip.extract_to(destination.toStdString(), options);
            if (!zip.folder_made().empty()) {
                files_in = below(destination, zip.folder_made());
                went_to = QFile::decodeName(files_in);
            } else {
                files_in = below(destination, zip.top_folder_found());
            }
        }  // closed here, also when extraction fails
        run_on_ui_thread([this] { update_progress(1.0, QStringLiteral("Done!")); });
        QString text = repo_name + QStringLiteral(" has downloaded successfully!");
        if (const QString from = fetched_from(fetched); !from.isEmpty())
            text += QLatin1Char('\n') + from;
        if (!commit.empty())
            text += QStringLiteral("\nIts files are from commit ") + QString::fromStdString(commit);
        if (!went_to.isEmpty())
            text += QStringLiteral("\nIts files are in the new folder ") + went_to;
        run_on_ui_thread([&] {
            show_done_message(this, QStringLiteral("Downloaded"), text, QFile::decodeName(files_in));
        });
    } catch (const std::bad_alloc&) {
        report_download_failure(QStringLiteral("Not enough memory to hold the download"));
    } catch (const std::exception& e) {
        report_download_failure(QString::fromUtf8(e.what()));
    } catch (...) {
        report_download_failure(QString());
    }
}

void Ferrowind::report_download_failure(const QString& description)
{
    try {
        run_on_ui_thread([&] {
            show_message(this, QMessageBox::Critical, QStringLiteral("Error"),
                         QStringLiteral("Failed to download project:\n") + description);
        });
        run_on_ui_thread([this] { update_progress(0, QStringLiteral("Error")); });
    } catch (...) {
        // Reporting failed too: end quietly.
    }
}
