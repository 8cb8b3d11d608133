#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/outside_text.h"
#include "app/translated.h"
#include "app/widgets.h"
#include "project_list/list_pages.h"
#include "project_list/project_records.h"

#include <QFocusEvent>
#include <QFont>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <chrono>
#include <new>

namespace {

// One slice of work on the list takes about this long at most: making its
// cards takes half, adding and showing their page as long again; destroying
// the pages of a list that went away takes half, overshooting by a page.
constexpr qint64 CARD_SLICE_MS = 15;

// Destroys `pages`, at least one at once, then a slice at a time: ten
// thousand cards take a quarter of a second to destroy, and taking them out
// of the frame first (which hides each widget) longer still. Those left wait
// out of the layout, far below what the frame shows, where none is drawn.
void destroy_in_slices(QList<QPointer<QWidget>> pages)
{
    QElapsedTimer slice;
    slice.start();
    qsizetype done = 0;
    for (; done < pages.size() && (done == 0 || slice.elapsed() < CARD_SLICE_MS / 2); ++done)
        delete pages[done].data();
    if (done == pages.size())
        return;
    pages.remove(0, done);
    QWidget* frame = nullptr;
    for (const QPointer<QWidget>& page : pages) {
        if (QWidget* widget = page.data()) {
            frame = widget->parentWidget();
            widget->move(0, QWIDGETSIZE_MAX / 2);
        }
    }
    if (frame)
        QTimer::singleShot(0, frame, [pages = std::move(pages)] { destroy_in_slices(pages); });
}

// Empties the list area: its layout at once, its widgets in slices.
void destroy_children(QWidget* frame)
{
    QLayout* layout = frame->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0))
                delete inner;
        }
        delete item;
    }
    QList<QPointer<QWidget>> pages;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pages.push_back(child);
    destroy_in_slices(std::move(pages));
}

// A line of text at the top of the list area, centred, 20 above and below.
void add_list_text(QWidget* frame, QLabel* label)
{
    add_centred(static_cast<QBoxLayout*>(frame->layout()), label, 0, 20);
}

// Up or down only, never sideways, as little as brings `child` into view with
// the same 50 pixels around it that QScrollArea leaves when Tab moves inside it.
void scroll_into_view(QScrollArea* area, QWidget* child)
{
    QScrollBar* bar = area->verticalScrollBar();
    const int top = child->mapTo(area->widget(), QPoint(0, 0)).y();
    const int bottom = top + child->height();
    const int view = area->viewport()->height();
    const int shown = bar->value();
    if (top >= shown && bottom <= shown + view)
        return;
    const int margin = std::clamp((view - child->height()) / 2, 0, 50);
    bar->setValue(top < shown ? top - margin : bottom + margin - view);
}

// Brings a card's button into view when the keyboard moves the focus onto it,
// from wherever: QScrollArea itself only looks when Tab moves within it. A
// click never scrolls, or the button would move out from under the pointer.
class FocusFollower : public QObject {
public:
    explicit FocusFollower(QScrollArea* area) : QObject(area), area_(area)
    {
        setObjectName(QStringLiteral("focus_follower"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason)
                scroll_into_view(area_, static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    QScrollArea* area_;
};

struct Card {
    QFrame* frame;
    QPushButton* download;
};

// A card with its name, description and button, bound to the card's name.
Card make_card(QWidget* frame, const projects::CardTexts& texts, const std::function<void()>& on_download,
               QObject* focus_follower)
{
    auto* card = new GroupFrame(frame);
    card->setAccessibleName(texts.name);
    card->setAccessibleDescription(texts.description);
    // A ridge two pixels wide: one raised line each side of the middle.
    card->setFrameStyle(QFrame::Box | QFrame::Raised);
    card->setLineWidth(1);
    card->setMidLineWidth(0);
    auto* layout = make_column(card);

    auto left_aligned = [&](QLabel* label, int vpad) {
        layout->addSpacing(vpad);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addSpacing(10);
        row->addWidget(label, 0, Qt::AlignTop);
        row->addStretch(1);
        row->addSpacing(10);
        layout->addLayout(row);
        layout->addSpacing(vpad);
    };

    auto* name = make_plain_label(texts.name, card);
    name->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    left_aligned(name, 2);
    left_aligned(make_wrapped_label(texts.description, 650, card), 0);

    auto* download = new QPushButton(Ferrowind::tr("Download"), card);
    // Every card's button reads "Download"; the name says which repository.
    download->setAccessibleName(Ferrowind::tr("Download %1").arg(texts.name));
    download->installEventFilter(focus_follower);
    QObject::connect(download, &QPushButton::clicked, card, [on_download] { run_command(on_download); });
    add_centred(layout, download, 0, 5);
    return {card, download};
}

}  // namespace

void Ferrowind::create_myprojects_tab()
{
    auto* page = make_column(tab_myprojects);

    add_page_title(page, tab_myprojects, tr("tolvarik`s GitHub Projects"));

    canvas = new QScrollArea(tab_myprojects);
    canvas->setAccessibleName(tr("Project list"));
    canvas->setAccessibleDescription(tr("tolvarik`s repositories, each with a button to download it"));
    // Tab goes straight to the cards' buttons; the view follows them.
    canvas->setFocusPolicy(Qt::NoFocus);
    // Our own scroll bar stands apart from the view; the view's are never shown.
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setWidgetResizable(false);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollbar = new QScrollBar(Qt::Vertical, tab_myprojects);
    scrollbar->setAccessibleName(tr("Project list position"));

    scrollable_frame = new QWidget;
    auto* list = make_column(scrollable_frame);
    // The container always takes its natural size, and the scroll range
    // follows it: QScrollArea recomputes the range whenever it resizes.
    list->setSizeConstraint(QLayout::SetFixedSize);
    canvas->setWidget(scrollable_frame);

    // The view and our bar move each other.
    QScrollBar* view = canvas->verticalScrollBar();
    connect(view, &QScrollBar::rangeChanged, scrollbar, [this, view](int min, int max) {
        scrollbar->setRange(min, max);
        scrollbar->setPageStep(view->pageStep());
        scrollbar->setSingleStep(view->singleStep());
    });
    connect(view, &QScrollBar::valueChanged, scrollbar, &QScrollBar::setValue);
    connect(scrollbar, &QScrollBar::valueChanged, view, &QScrollBar::setValue);
    scrollbar->setRange(view->minimum(), view->maximum());
    // Nothing moves the view sideways, not even focus moving to a card's button.
    QScrollBar* across = canvas->horizontalScrollBar();
    connect(across, &QScrollBar::valueChanged, across, [across](int value) {
        if (value != across->minimum())
            across->setValue(across->minimum());
    });
    new FocusFollower(canvas);

    auto* below = new QHBoxLayout;
    below->setSpacing(0);
    below->addWidget(canvas, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* refresh = new QPushButton(tr("Refresh List"), tab_myprojects);
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setAccessibleName(tr("Refresh List"));
    refresh->setAccessibleDescription(tr("Load tolvarik`s list of repositories again"));
    connect(refresh, &QPushButton::clicked, this, [this] { run_command([this] { load_projects(); }); });
    add_centred(column, refresh, 0, 5);
    column->addStretch(1);
    below->addLayout(column);
    below->addWidget(scrollbar);
    page->addLayout(below, 1);
}

void Ferrowind::clear_list_area()
{
    ++list_generation_;
    destroy_children(scrollable_frame);
}

void Ferrowind::load_projects()
{
    clear_list_area();
    auto* loading = make_plain_label(tr("Loading projects..."), scrollable_frame);
    loading->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Normal));
    add_list_text(scrollable_frame, loading);
    start_worker([this] { fetch_projects(); });
}

void Ferrowind::fetch_projects()
{
    QString failure;
    try {
        projects::LoadedList loaded = projects::fetch_list(std::string(API_BASE), kept_pages_.load(), transport_);
        run_on_ui_thread([&] {
            // Swapped, never copied: copying walks the value recursively. The
            // list shown before goes back to this thread, which destroys it
            // off the UI thread: thousands of records take a while.
            std::swap(projects, loaded.projects);
            loaded.pages = kept_pages_.exchange(std::move(loaded.pages));
            try {
                display_projects();
            } catch (const std::exception& e) {
                show_projects_error(described(e));
            }
        });
        return;
    } catch (const std::bad_alloc&) {
        failure = tr("Not enough memory for the list");
    } catch (const std::exception& e) {
        failure = described(e);
    } catch (...) {
    }
    try {
        run_on_ui_thread([&] { show_projects_error(failure); });
    } catch (...) {
        // Reporting failed too: end quietly.
    }
}

void Ferrowind::show_projects_error(const QString& description)
{
    clear_list_area();
    // The description may hold the server's own words: outside text.
    auto* error = make_plain_label(
        tr("Error loading projects: %1").arg(shown_outside(description, DESCRIPTION_SHOWN, Cut::middle)),
        scrollable_frame);
    QPalette palette = error->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    error->setPalette(palette);
    add_list_text(scrollable_frame, error);
}

void Ferrowind::display_projects()
{
    clear_list_area();
    if (!projects.is_array())
        throw projects::ListError({FW_WORDS("projects", "The answer is not a list of repositories but %1"),
                                   {projects::kind_of(projects)}});
    // Every record is checked before any card is built, so a bad one fails
    // the whole rebuild and no card of it is ever seen.
    std::size_t position = 0;
    for (const nlohmann::json& record : projects) {
        ++position;
        if (!record.is_object())
            throw projects::ListError({FW_WORDS("projects", "Entry %1 of the list is not a repository but %2"),
                                       {std::to_string(position), projects::kind_of(record)}});
    }
    build_cards(0, list_generation_);
}

void Ferrowind::build_cards(std::size_t from, unsigned generation)
{
    if (generation != list_generation_ || !projects.is_array())
        return;
    // Each slice of cards sits on a page of its own: adding a page lays out
    // only that page, where one long list would be laid out anew each time.
    auto* page = new QWidget(scrollable_frame);
    auto* cards = make_column(page);
    // Tab goes from "Refresh List" through the buttons in list order, on from
    // the last button of the slice before.
    QWidget* previous = tab_myprojects->findChild<QPushButton*>(QStringLiteral("refresh"), Qt::FindDirectChildrenOnly);
    if (from > 0) {
        QLayout* list = scrollable_frame->layout();
        if (QWidget* before = list->itemAt(list->count() - 1)->widget()) {
            const auto buttons = before->findChildren<QPushButton*>();
            if (!buttons.isEmpty())
                previous = buttons.back();
        }
    }
    QObject* follower = canvas->findChild<QObject*>(QStringLiteral("focus_follower"), Qt::FindDirectChildrenOnly);
    QElapsedTimer slice;
    slice.start();
    std::size_t next = from;
    for (; next < projects.size() && (next == from || slice.elapsed() < CARD_SLICE_MS / 2); ++next) {
        const projects::CardTexts texts = projects::card_texts(projects[next]);
        // The record's branch spares the archive of a branch it lacks; the
        // download checks it before it goes into an address.
        const Card card = make_card(
            page, texts,
            [this, name = projects::name_of(projects[next]), branch = projects::default_branch_of(projects[next])] {
                start_install_project(name, branch);
            },
            follower);
        setTabOrder(previous, card.download);
        previous = card.download;
        cards->addSpacing(5);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addSpacing(10);
        row->addWidget(card.frame, 1);
        row->addSpacing(10);
        cards->addLayout(row);
        cards->addSpacing(5);
    }
    scrollable_frame->layout()->addWidget(page);
    if (next < projects.size())
        QTimer::singleShot(0, this, [this, next, generation] { build_cards(next, generation); });
}

void Ferrowind::start_install_project(const QString& repo_name, const QString& default_branch)
{
    start_worker([this, url = projects::repository_address(repo_name), default_branch] {
        download_and_extract(url, default_branch);
    });
}
