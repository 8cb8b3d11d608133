#include "app/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <climits>

QLabel* make_wrapped_label(const QString& text, int wrap_width, QWidget* parent)
{
    auto* label = make_plain_label(text, parent);
    const QFontMetrics metrics(label->font());
    const int natural = metrics.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::AlignLeft, text).width();
    label->setWordWrap(true);
    // QLabel's own guess at a wrapping width is much narrower; fix it.
    const QMargins m = label->contentsMargins();
    label->setFixedWidth(std::min(natural, wrap_width) + m.left() + m.right() + 2 * label->margin());
    return label;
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
