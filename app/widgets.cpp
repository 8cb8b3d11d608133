#include "app/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <climits>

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

}  // namespace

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

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
