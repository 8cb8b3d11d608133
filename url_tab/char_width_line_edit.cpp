#include "url_tab/char_width_line_edit.h"

#include <QFontMetrics>

CharWidthLineEdit::CharWidthLineEdit(int characters, QWidget* parent) : QLineEdit(parent), characters_(characters)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CharWidthLineEdit::sizeHint() const
{
    // QLineEdit sizes its text area as 17 times "x"; swap in our own width
    // and keep the frame and margins it adds around it.
    QSize size = QLineEdit::sizeHint();
    const QFontMetrics metrics(font());
    size.rwidth() += metrics.averageCharWidth() * characters_ - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    return size;
}
