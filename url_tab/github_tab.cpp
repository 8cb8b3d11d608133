#include "app/ferrowind.h"
#include "app/outside_text.h"
#include "app/widgets.h"
#include "url_tab/address_check.h"
#include "url_tab/char_width_line_edit.h"
#include "app/progress_bar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Qt's folder chooser reads its last folder, history and view from the
// user's QtProject.conf when it is made, and writes them back when it is
// destroyed (QFileDialogPrivate::restoreFromSettings and saveSettings, Qt 6.4
// and 6.8), through a QSettings of the user scope; Qt has no option that
// stops it. QSettings::setPath points that scope of both file formats, from
// the first chooser on and for the rest of the process, below /dev/null,
// where no folder can be made: nothing is read from it and nothing is
// written. Nothing else in the program uses QSettings. Should a later Qt keep
// the chooser's state some other way, test_startup's
// folder_chooser_keeps_nothing finds it in the user's folders.
void keep_no_chooser_state()
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/ferrowind"));
}

constexpr bool same_text(const char16_t* a, const char* b)
{
    for (; *a || *b; ++a, ++b)
        if (*a != static_cast<unsigned char>(*b))
            return false;
    return true;
}

// The prompt as it is shown, in the user's language.
constexpr const char* PROMPT_SOURCE = QT_TRANSLATE_NOOP("Ferrowind", "Enter GitHub repository URL...");
static_assert(same_text(ADDRESS_PROMPT, PROMPT_SOURCE));

// A folder's name may come from an archive: outside text, cut in the middle
// so that its last folder stays.
QString shown_folder(const QByteArray& path)
{
    return shown_outside(QFile::decodeName(path), OUTSIDE_SHOWN, Cut::middle);
}

}  // namespace

void Ferrowind::create_github_tab()
{
    auto* layout = make_column(tab_github);

    add_page_title(layout, tab_github, tr("Download from GitHub"));

    repo_entry = new CharWidthLineEdit(60, tab_github);
    repo_entry->setText(tr(PROMPT_SOURCE));
    repo_entry->setAccessibleName(tr("GitHub repository address"));
    repo_entry->setAccessibleDescription(
        tr("The address of the repository to download, such as https://github.com/owner/name"));
    add_centred(layout, repo_entry, 20, 10);

    auto* choose = new QPushButton(tr("Select Download Folder"), tab_github);
    choose->setAccessibleName(tr("Select Download Folder"));
    choose->setAccessibleDescription(tr("Choose the folder that downloads are unpacked into"));
    connect(choose, &QPushButton::clicked, this, [this] { run_command([this] { select_folder(); }); });
    add_centred(layout, choose, 0, 5);

    folder_label = make_plain_label(QString(), tab_github);
    folder_label->setAccessibleName(tr("Download folder"));
    set_label_text(folder_label, tr("Download Path: %1").arg(shown_folder(install_path)));
    add_centred(layout, folder_label, 0, 0);

    progress = new ProgressBar(400, tab_github);
    progress->setAccessibleName(tr("Download progress"));
    add_centred(layout, progress, 0, 20);

    progress_label = make_plain_label(QString(), tab_github);
    progress_label->setAccessibleName(tr("Download status"));
    set_label_text(progress_label, tr("Ready"));
    add_centred(layout, progress_label, 0, 0);

    auto* download = new QPushButton(tr("Download"), tab_github);
    download->setAccessibleName(tr("Download"));
    download->setAccessibleDescription(
        tr("Download the repository at the address above and unpack it into the download folder"));
    connect(download, &QPushButton::clicked, this, [this] { run_command([this] { start_install_from_url(); }); });
    add_centred(layout, download, 0, 10);

    layout->addStretch(1);

    // Top to bottom, skipping what only shows information.
    setTabOrder(repo_entry, choose);
    setTabOrder(choose, download);
}

void Ferrowind::select_folder()
{
    keep_no_chooser_state();
    QFileDialog chooser(this);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (run_in_front(chooser) != QDialog::Accepted)
        return;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    install_path = QFile::encodeName(chosen.front());
    set_label_text(folder_label, tr("Install Path: %1").arg(shown_folder(install_path)));
}

void Ferrowind::update_progress(double value, const QString& text)
{
    bool shown = progress->set_real_value(value * 100.0);
    if (progress_label->text() != text) {
        set_label_text(progress_label, text);
        shown = true;
    }
    // Nothing new to bring to the screen: so it is for most of a download's
    // updates, one every 8 KiB against one a percent.
    if (!shown)
        return;
    // On screen before we return: lay out what moved, then paint what is
    // dirty. Only posted layout and paint work runs here, never user input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void Ferrowind::start_install_from_url()
{
    const auto address = checked_address(repo_entry->text(), tr(PROMPT_SOURCE));
    if (!address) {
        show_message(this, QMessageBox::Warning, tr("Missing URL"), tr("Please enter a valid GitHub repository URL."));
        return;
    }
    start_worker([this, url = *address] { download_and_extract(url); });
}
