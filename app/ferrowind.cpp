#include "app/ferrowind.h"

#include "app/constants.h"
#include "app/widgets.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// The process's working directory. Throws when it cannot be read; start-up
// then fails.
QByteArray working_directory()
{
    try {
        return QByteArray::fromStdString(std::filesystem::current_path().native());
    } catch (const std::filesystem::filesystem_error& e) {
        // getcwd() says ENOENT once the folder has been deleted under us.
        if (e.code() == std::errc::no_such_file_or_directory)
            throw std::runtime_error("the current folder no longer exists; start it from another folder");
        throw std::runtime_error(std::string("the current folder cannot be read: ") + e.code().message());
    }
}

}  // namespace

Ferrowind::Ferrowind(net::Transport transport)
    : QWidget(nullptr), transport_(std::move(transport)), dispatcher_(new UiDispatcher(this))
{
    setWindowTitle(tr("Ferrowind v%1").arg(QString::fromUtf8(VERSION.data(), VERSION.size())));
    // A fixed size is also what keeps the user from resizing it.
    setFixedSize(750, 550);
    install_path = working_directory();
    projects = nlohmann::json::array();
    install_accessible_interfaces();
    create_tabs();
    fit_own_texts();
    load_projects();
}

void Ferrowind::fit_own_texts()
{
    // Measured with the folder's name left out: a long one from outside is
    // cut, never made room for. English fits the 750 by 550 as it is.
    const QString folder = folder_label->text();
    folder_label->setText(tr("Download Path: %1").arg(QString()));
    const QSize needed = minimumSizeHint();
    folder_label->setText(folder);
    if (needed.width() > width() || needed.height() > height())
        setFixedSize(size().expandedTo(needed));
}

Ferrowind::~Ferrowind() = default;

void Ferrowind::create_tabs()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* notebook = new QTabWidget(this);
    layout->addWidget(notebook);

    tab_github = new QWidget(notebook);
    tab_myprojects = new QWidget(notebook);
    tab_about = new QWidget(notebook);
    notebook->addTab(tab_github, tr("Download from GitHub"));
    notebook->addTab(tab_myprojects, tr("tolvarik`s Projects"));
    notebook->addTab(tab_about, tr("About Ferrowind"));
    // The tab bar names the tabs; the pages behind them carry the same names.
    for (int i = 0; i < notebook->count(); ++i)
        notebook->widget(i)->setAccessibleName(notebook->tabText(i));
    // Ctrl+Tab turns the pages already (QTabWidget's own); Ctrl+PgDown and
    // Ctrl+PgUp do it as in most other programs. On the notebook, so that they
    // rest while a dialog has it disabled.
    const auto turn_by = [notebook](int step) {
        notebook->setCurrentIndex((notebook->currentIndex() + step + notebook->count()) % notebook->count());
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), notebook), &QShortcut::activated, notebook,
            [turn_by] { turn_by(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), notebook), &QShortcut::activated, notebook,
            [turn_by] { turn_by(-1); });

    create_github_tab();
    create_myprojects_tab();
    create_about_tab();
}

void Ferrowind::create_about_tab()
{
    // One text a line, so that a translation cannot lose the empty ones.
    const QString text = tr("Ferrowind v%1").arg(QString::fromUtf8(VERSION.data(), VERSION.size())) +
                         QStringLiteral("\n\n") + tr("Created by tolvarik") + QStringLiteral("\n\n") +
                         tr("Use this tool to download GitHub projects easily.") + QStringLiteral("\n\n") +
                         tr("You can download any repository via URL or from tolvarik`s projects list.");
    auto* layout = make_column(tab_about);
    auto* label = make_wrapped_label(text, 700, tab_about);
    add_centred(layout, label, 20, 20);
    layout->addStretch(1);
}

void Ferrowind::closeEvent(QCloseEvent* event)
{
    // Whatever workers hand over from now on never runs.
    dispatcher_->close();
    event->accept();
}
