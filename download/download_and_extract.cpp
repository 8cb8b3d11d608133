#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/message_text.h"
#include "app/outside_text.h"
#include "app/translated.h"
#include "app/widgets.h"
#include "archive/zip_archive.h"
#include "download/archive_fetch.h"
#include "download/github_address.h"
#include "download/name_changes_text.h"
#include "download/repo_name.h"
#include "download/repository_archive.h"

#include <QCoreApplication>
#include <QFile>

#include <new>

namespace {

// The second line of the success box: what was fetched, where it was not
// the master branch.
void tell_fetched_from(MessageText& text, const download::FetchedArchive& fetched)
{
    const QString name = QString::fromStdString(fetched.ref.name);
    const auto line = [&](const char* words, const QString& shown) {
        text.own(u"\n").with(QCoreApplication::translate("Ferrowind", words), {{shown}});
    };
    switch (fetched.ref.kind) {
    case download::RefKind::branch:
        if (fetched.default_branch)
            line(QT_TRANSLATE_NOOP("Ferrowind", "Fetched from its default branch, %1"), name);
        else if (fetched.ref.name != "master")
            line(QT_TRANSLATE_NOOP("Ferrowind", "Fetched from its branch %1"), name);
        return;
    case download::RefKind::tag: line(QT_TRANSLATE_NOOP("Ferrowind", "Fetched from its tag %1"), name); return;
    // Hex digits alone: read_github_address and the ref's resolution take no other.
    case download::RefKind::commit:
        line(QT_TRANSLATE_NOOP("Ferrowind", "Fetched from commit %1"), name.left(7));
        return;
    }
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
        run_on_ui_thread([this] { update_progress(0.05, tr("Downloading repository...")); });
        const QString repo_name = get_repo_name(repo_url);
        const QString status = tr("Downloading %1...").arg(shown_outside(repo_name));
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
        QString went_to;                           // the folder of its own, where one was made
        QByteArray files_in;                       // the folder the files went into
        std::vector<extract::NameChange> changes;  // what the file system made change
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
            changes = zip.changes();
            if (!zip.folder_made().empty()) {
                files_in = below(destination, zip.folder_made());
                went_to = QFile::decodeName(files_in);
            } else {
                files_in = below(destination, zip.top_folder_found());
            }
        }  // closed here, also when extraction fails
        run_on_ui_thread([this] { update_progress(1.0, tr("Done!")); });
        MessageText text;
        text.with(tr("%1 has downloaded successfully!"), {{repo_name}});
        tell_fetched_from(text, fetched);
        // Seven hex digits, read so by archive_commit.
        if (!commit.empty())
            text.own(u"\n").with(tr("Its files are from commit %1"), {{QString::fromStdString(commit)}});
        // Cut in the middle: the new folder's own name is at the end.
        if (!went_to.isEmpty())
            text.own(u"\n").with(tr("Its files are in the new folder %1"), {{went_to, OUTSIDE_SHOWN, Cut::middle}});
        tell_name_changes(text, changes);
        run_on_ui_thread([&] { show_done_message(this, tr("Downloaded"), text, QFile::decodeName(files_in)); });
    } catch (const std::bad_alloc&) {
        report_download_failure(tr("Not enough memory to hold the download"));
    } catch (const std::exception& e) {
        report_download_failure(described(e));
    } catch (...) {
        report_download_failure(QString());
    }
}

void Ferrowind::report_download_failure(const QString& description)
{
    try {
        run_on_ui_thread([&] {
            // The description holds names from the archive and the server's
            // words beside our own: it is shown as outside text, cut in the
            // middle so that its reason, at the end, stays.
            show_message(this, QMessageBox::Critical, tr("Error"),
                         MessageText(tr("Failed to download project:"))
                             .own(u"\n")
                             .outside(description, DESCRIPTION_SHOWN, Cut::middle));
        });
        run_on_ui_thread([this] { update_progress(0, tr("Error")); });
    } catch (...) {
        // Reporting failed too: end quietly.
    }
}
