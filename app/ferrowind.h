#pragma once

#include "app/dispatcher.h"
#include "net/http_client.h"

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QScrollBar;
class ProgressBar;

namespace projects {
struct KeptPage;  // the project list's, which the window keeps between loads
}

// The main window. It owns every widget and every piece of state; workers
// reach both only through run_on_ui_thread.
//
// The window is never destroyed while the program runs: main() ends the
// process as soon as the event loop returns, so workers still alive never
// see it freed.
class Ferrowind : public QWidget {
    Q_OBJECT

public:
    // `transport` exists for tests, which point the HTTP client at a local
    // server; the program always uses the default.
    explicit Ferrowind(net::Transport transport = {});
    ~Ferrowind() override;

    void create_tabs();
    void create_github_tab();
    void create_myprojects_tab();
    void create_about_tab();
    void select_folder();
    void update_progress(double value, const QString& text);
    void start_install_from_url();
    // `default_branch`, and `known_branch`: what the owner's list names as
    // the repository's default branch, if anything.
    void start_install_project(const QString& repo_name, const QString& default_branch = QString());
    void download_and_extract(const QString& repo_url, const QString& known_branch = QString());
    void load_projects();
    void fetch_projects();
    void display_projects();
    QString get_repo_name(const QString& repo_url) const;

    // Runs `work` on the UI thread and hands back its result, or rethrows its
    // exception in the caller. On the UI thread it runs at once; from a worker
    // it is queued and the worker waits. After the window has closed, nothing
    // runs any more and a worker calling this waits for good.
    template <typename Work>
    std::invoke_result_t<Work&> run_on_ui_thread(Work&& work);

    // The destination folder's path in the bytes the system gave it, which
    // need not be UTF-8; shown through QFile::decodeName.
    QByteArray install_path;
    nlohmann::json projects;
    QWidget* tab_github = nullptr;
    QWidget* tab_myprojects = nullptr;
    QWidget* tab_about = nullptr;
    QLineEdit* repo_entry = nullptr;
    QLabel* folder_label = nullptr;
    ProgressBar* progress = nullptr;
    QLabel* progress_label = nullptr;
    QScrollArea* canvas = nullptr;
    QScrollBar* scrollbar = nullptr;
    QWidget* scrollable_frame = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Starts a detached worker thread running `job`.
    template <typename Job>
    void start_worker(Job&& job);
    void report_download_failure(const QString& description);
    // Widens or heightens the fixed size where a translation's texts need
    // more room than 750 by 550.
    void fit_own_texts();
    // Replaces the list area's content with the red error text.
    void show_projects_error(const QString& description);
    // Destroys everything in the list area, and cancels cards still to be built.
    void clear_list_area();
    // Builds cards from `projects[from]` on, a slice at a time so the window
    // keeps answering; gives up once another load or clear has taken over.
    void build_cards(std::size_t from, unsigned generation);

    unsigned list_generation_ = 0;
    // The pages of the load shown last, so that the next load can ask for
    // them conditionally. Replaced on the UI thread, in the piece that shows
    // the load; a list worker takes it once, when it starts.
    std::atomic<std::shared_ptr<const std::vector<projects::KeptPage>>> kept_pages_;

    const net::Transport transport_;
    UiDispatcher* dispatcher_;
};

template <typename Work>
std::invoke_result_t<Work&> Ferrowind::run_on_ui_thread(Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    if (dispatcher_->on_ui_thread())
        return work();

    struct Piece final : UiDispatcher::Task {
        explicit Piece(Work& w) : work(w) {}
        void run() noexcept override
        {
            try {
                if constexpr (std::is_void_v<Result>)
                    work();
                else
                    result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        }
        Work& work;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        std::exception_ptr failure;
    };

    Piece piece(work);
    dispatcher_->run_and_wait(piece);
    if (piece.failure)
        std::rethrow_exception(piece.failure);
    if constexpr (!std::is_void_v<Result>)
        return std::move(*piece.result);
}

template <typename Job>
void Ferrowind::start_worker(Job&& job)
{
    // Detached: nothing waits for a worker, and none keeps the program alive.
    std::thread(std::forward<Job>(job)).detach();
}
