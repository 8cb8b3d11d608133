#include "app/widgets.h"

#include "app/progress_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// QLabel guesses a much narrower width for wrapped text than it needs and
// makes short texts needlessly tall; this one is as wide as its longest line
// up to the wrapping width, and exactly as tall as its lines at that width.
class WrappedLabel : public QLabel {
public:
    WrappedLabel(const QString& text, int wrap_width, QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setWordWrap(true);
        setText(text);
        const QFontMetrics metrics(font());
        const int natural = metrics.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::AlignLeft, text).width();
        const QMargins m = contentsMargins();
        width_ = std::min(natural, wrap_width) + m.left() + m.right() + 2 * margin();
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {width_, heightForWidth(width_)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int width_ = 0;
};

// Screen readers get the whole percentage the bar shows.
class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(ProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return bar()->text();
        return QAccessibleWidget::text(type);
    }
    QVariant currentValue() const override { return double(bar()->value()); }
    void setCurrentValue(const QVariant&) override {}  // it shows progress, it takes no input
    QVariant maximumValue() const override { return double(bar()->maximum()); }
    QVariant minimumValue() const override { return double(bar()->minimum()); }
    // Orca shows as many decimals as the step has: whole percents.
    QVariant minimumStepSize() const override { return 1.0; }

private:
    ProgressBar* bar() const { return static_cast<ProgressBar*>(widget()); }
};

// Matches on the C++ type, not the class name Qt reports (these classes have
// none of their own). While a widget is being destroyed it is no longer of
// our type, so no interface is made for it then.
QAccessibleInterface* accessible_factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* bar = dynamic_cast<ProgressBar*>(object))
        return new ProgressBarAccessible(bar);
    if (auto* group = dynamic_cast<GroupFrame*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void install_accessible_interfaces()
{
    // Factories installed later are asked first, so this one comes before Qt's.
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(accessible_factory), true);
}

QLabel* make_wrapped_label(const QString& text, int wrap_width, QWidget* parent)
{
    return new WrappedLabel(text, wrap_width, parent);
}

QLabel* make_plain_label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    return label;
}

void set_label_text(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

QVBoxLayout* make_column(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

void add_page_title(QBoxLayout* layout, QWidget* page, const QString& text)
{
    QLabel* title = make_plain_label(text, page);
    title->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    add_centred(layout, title, 0, 10);
}

void add_centred(QBoxLayout* layout, QWidget* widget, int hpad, int vpad)
{
    layout->addSpacing(vpad);
    if (hpad > 0) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addStretch(1);
        row->addSpacing(hpad);
        row->addWidget(widget);
        row->addSpacing(hpad);
        row->addStretch(1);
        layout->addLayout(row);
    } else {
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    }
    layout->addSpacing(vpad);
}

namespace {

// How many dialogs stand in front of a window, kept on the window itself.
constexpr char DIALOGS_IN_FRONT[] = "ferrowind_dialogs_in_front";

void enable_contents(QWidget* window, bool enabled)
{
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->setEnabled(enabled);
}

}  // namespace

int run_in_front(QDialog& dialog)
{
    QWidget* window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QPointer<QWidget> focus;
    if (window) {
        const int before = window->property(DIALOGS_IN_FRONT).toInt();
        window->setProperty(DIALOGS_IN_FRONT, before + 1);
        if (before == 0) {
            // Disabling takes the focus away; it comes back afterwards.
            focus = window->focusWidget();
            enable_contents(window, false);
        }
    }
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    // Returns at once, too, when the application is told to end.
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (window) {
        const int after = window->property(DIALOGS_IN_FRONT).toInt() - 1;
        window->setProperty(DIALOGS_IN_FRONT, after);
        if (after == 0) {
            enable_contents(window, true);
            if (QWidget* back = focus.data(); back && back->isEnabled())
                back->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return dialog.result();
}

namespace {

// Qt 6.4's QMessageBox sizes itself when shown (QMessageBoxPrivate::updateSize)
// and wraps its text at most 1000 pixels wide, but grows as tall as the text
// asks. Where that is taller than the screen, the outside pieces are cut by
// halves until the box fits: a larger font or a smaller screen than the
// limits were made for.
class FittedMessageBox : public QMessageBox {
public:
    FittedMessageBox(Icon icon, const QString& title, MessageText text, QWidget* parent)
        : QMessageBox(icon, title, QString(), QMessageBox::Ok, parent), text_(std::move(text))
    {
        // Before the text: Qt guesses rich text from a text set in AutoText.
        setTextFormat(Qt::PlainText);
        show_scaled(1.0);
        // Enter and Escape close it, never the details button.
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* on = screen();
        if (!on)
            return;
        const int room = on->availableGeometry().height();
        for (double scale = 0.5; frameGeometry().height() > room && scale >= 1.0 / 256; scale /= 2)
            show_scaled(scale);
    }

private:
    void show_scaled(double scale)
    {
        setText(text_.text(scale));
        const QString details = text_.details(scale);
        if (details != detailedText())
            setDetailedText(details);
    }

    MessageText text_;
};

}  // namespace

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const MessageText& text)
{
    FittedMessageBox box(icon, title, text, parent);
    run_in_front(box);
}

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& own_text)
{
    show_message(parent, icon, title, MessageText(own_text));
}

void show_done_message(QWidget* parent, const QString& title, const MessageText& text, const QString& folder)
{
    FittedMessageBox box(QMessageBox::Information, title, text, parent);
    // Every button of a QMessageBox but "Show Details..." closes it (Qt 6.4).
    const QString open_folder = QCoreApplication::translate("Ferrowind", "Open Folder");
    const QPushButton* open = box.addButton(open_folder, QMessageBox::AcceptRole);
    run_in_front(box);
    if (box.clickedButton() != open)
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        show_message(parent, QMessageBox::Warning, open_folder,
                     MessageText().with(QCoreApplication::translate(
                                            "Ferrowind", "No file manager could be started to show the folder %1"),
                                        {{folder, OUTSIDE_SHOWN, Cut::middle}}));
}
