#include "app/progress_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

// `percent` limited to 0..100, nothing for not a number.
double shown_percent(double percent)
{
    return std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
}

// The fill of a bar `steps` wide at `percent`, in whole steps.
int fill_steps(double percent, int steps)
{
    return static_cast<int>(std::lround(shown_percent(percent) * std::max(steps, 1) / 100.0));
}

}  // namespace

ProgressBar::ProgressBar(int length, QWidget* parent) : QWidget(parent), length_(length)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    measure_chunk();
}

QString ProgressBar::text() const
{
    // As QProgressBar::text() writes its default "%p%" (6.4, 6.8).
    QLocale written = locale();
    written.setNumberOptions(written.numberOptions() | QLocale::OmitGroupSeparator);
    return written.toString(value_) + written.percent();
}

void ProgressBar::initStyleOption(QStyleOptionProgressBar* option) const
{
    // The members QProgressBar::initStyleOption (6.4, 6.8) sets, at its
    // defaults: across, not inverted, the text aligned left (Fusion centres it).
    option->initFrom(this);
    option->state |= QStyle::State_Horizontal;
    option->minimum = 0;
    option->maximum = std::max(width(), 1);
    option->progress = fill_;
    option->textAlignment = Qt::AlignLeft;
    option->textVisible = isTextVisible();
    option->text = text();
    option->invertedAppearance = false;
    option->bottomToTop = false;
}

bool ProgressBar::set_real_value(double percent)
{
    real_value_ = percent;
    Q_EMIT real_value_set(percent);
    // The whole percent, cut as QProgressBar::text() cuts it, but not below a
    // whole number that a fraction times 100 misses by its rounding (0.29).
    const int whole = static_cast<int>(std::floor(shown_percent(percent) + 1e-9));
    fill_ = fill_steps(percent, width());
    if (whole == value_ && std::abs(fill_ - painted_fill_) < chunk_)
        return false;
    if (whole != value_) {
        value_ = whole;
        Q_EMIT value_changed(whole);
        // Of a bar that is shown, as QProgressBar::setValue (6.4, 6.8) tells them.
        if (isVisible()) {
            QAccessibleValueChangeEvent event(this, whole);
            QAccessible::updateAccessibility(&event);
        }
    }
    repaint_changes();
    return true;
}

void ProgressBar::repaint_changes()
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    QStyleOptionProgressBar groove = option;
    groove.rect = style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
    // Only some columns where the pixels of every part are known: Fusion
    // itself, from the left, with the groove's picture drawn for the bar as
    // it is.
    if (!groove_kept() || option.direction != Qt::LeftToRight || groove_.isNull() ||
        !(groove_key(groove) == groove_key_)) {
        repaint();
        return;
    }
    // One rect around them, which the raster engine clips cheaply; a clip of
    // several rects it applies span by span.
    QRect changed = fill_end(option, painted_fill_) | fill_end(option, fill_);
    if (option.text != painted_text_)
        changed |= text_rect(painted_text_) | text_rect(option.text);
    changed &= rect();
    // The groove's opaque pixels hide whatever lies beneath them.
    const bool covered = changed.left() >= opaque_from_ && changed.right() < opaque_to_;
    if (covered)
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    repaint(changed);
    if (covered)
        setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QRect ProgressBar::fill_end(const QStyleOptionProgressBar& option, int fill) const
{
    // QFusionStyle's CE_ProgressBarContents (6.4, 6.8) ends the fill at
    // contents.left() + fill × contents.width() / steps and draws that end
    // from four columns before it to two after; every column further left
    // looks the same at any fill.
    constexpr int EDGE = 8;
    const QRect contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const qint64 steps = std::max(option.maximum - option.minimum, 1);
    const qint64 done = std::clamp(fill, option.minimum, option.maximum) - option.minimum;
    const int end = contents.left() + static_cast<int>(done * contents.width() / steps);
    return {end - EDGE, 0, 2 * EDGE, height()};
}

QRect ProgressBar::text_rect(const QString& text) const
{
    // QFusionStyle's CE_ProgressBarLabel (6.4, 6.8) centres the text across
    // the bar; room is left for glyphs reaching past their advance.
    const QFontMetrics metrics = fontMetrics();
    const int wide = metrics.horizontalAdvance(text) + 4 * metrics.averageCharWidth();
    return {(width() - wide) / 2, 0, wide, height()};
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    // As QProgressBar::paintEvent (6.4, 6.8) draws, with the fill of the real value.
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    if (groove_kept()) {
        // QCommonStyle's CE_ProgressBar (6.4, 6.8) part by part, the groove from its picture.
        QStyleOptionProgressBar part = option;
        part.rect = style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
        draw_groove(painter, part);
        part.rect = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
        style()->drawControl(QStyle::CE_ProgressBarContents, &part, &painter, this);
        part.rect = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
        if (option.direction == Qt::RightToLeft)
            draw_label_right_to_left(painter, part);
        else
            style()->drawControl(QStyle::CE_ProgressBarLabel, &part, &painter, this);
    } else {
        painter.drawControl(QStyle::CE_ProgressBar, option);
    }
    painted_fill_ = fill_;
    painted_text_ = option.text;
}

void ProgressBar::draw_label_right_to_left(QPainter& painter, const QStyleOptionProgressBar& label)
{
    // QFusionStyle's CE_ProgressBarLabel (6.4) measures the part of the text
    // over the fill from the left in either direction, and right to left
    // swaps its two colours: the text over the groove takes the fill's text
    // colour, white on white, and the text over the fill the groove's. Here
    // the style draws the text as it does left to right over none of the
    // fill and over all of it, and each is shown on its side of the fill's
    // end, which right to left is the mirror of where it is left to right.
    // Each is drawn on a picture of its own: the style sets a clip of its
    // own in place of the painter's.
    const qint64 steps = std::max(label.maximum - label.minimum, 1);
    const qint64 done = std::clamp(label.progress, label.minimum, label.maximum) - label.minimum;
    const int end = label.rect.right() + 1 - static_cast<int>(done * label.rect.width() / steps);
    const QRect groove_side(QPoint(0, 0), QPoint(end - 1, height() - 1));
    const QRect fill_side(QPoint(end, 0), QPoint(width() - 1, height() - 1));
    QStyleOptionProgressBar part = label;
    part.direction = Qt::LeftToRight;
    const qreal ratio = devicePixelRatioF();
    for (const bool over_fill : {false, true}) {
        const QRect side = over_fill ? fill_side : groove_side;
        if (side.isEmpty())
            continue;
        QPixmap text(size() * ratio);
        text.setDevicePixelRatio(ratio);
        text.fill(Qt::transparent);
        QPainter on_text(&text);
        part.progress = over_fill ? part.maximum : part.minimum;
        style()->drawControl(QStyle::CE_ProgressBarLabel, &part, &on_text, this);
        on_text.end();
        painter.save();
        painter.setClipRect(side);
        painter.drawPixmap(0, 0, text);
        painter.restore();
    }
}

bool ProgressBar::groove_kept() const
{
    // Only where CE_ProgressBar is known to be groove, contents and label
    // drawn one after another: Fusion itself, not a style derived from it or
    // a style sheet's style, which may draw the bar as a whole.
    return qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
}

ProgressBar::GrooveKey ProgressBar::groove_key(const QStyleOptionProgressBar& option) const
{
    return {style(),
            size(),
            option.rect,
            devicePixelRatioF(),
            option.state,
            option.direction,
            option.palette.cacheKey(),
            option.palette.currentColorGroup()};
}

void ProgressBar::draw_groove(QPainter& painter, const QStyleOptionProgressBar& option)
{
    const GrooveKey key = groove_key(option);
    if (groove_.isNull() || !(key == groove_key_)) {
        // As large as the bar: whatever the style draws beside the groove's
        // own rect is kept too.
        const qreal ratio = key.pixel_ratio;
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter on_picture(&picture);
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &on_picture, this);
        on_picture.end();
        groove_ = std::move(picture);
        groove_key_ = key;
        find_opaque_columns();
    }
    painter.drawPixmap(0, 0, groove_);
}

void ProgressBar::find_opaque_columns()
{
    // The run of columns around the middle in which every pixel is opaque,
    // from device pixels to whole columns of the bar inside it.
    const QImage image = groove_.toImage().convertToFormat(QImage::Format_ARGB32);
    const auto opaque = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
        return true;
    };
    opaque_from_ = opaque_to_ = 0;
    const int middle = image.width() / 2;
    if (image.isNull() || !opaque(middle))
        return;
    int first = middle, last = middle;
    while (first > 0 && opaque(first - 1))
        --first;
    while (last + 1 < image.width() && opaque(last + 1))
        ++last;
    const qreal ratio = groove_.devicePixelRatio();
    opaque_from_ = static_cast<int>(std::ceil(first / ratio));
    opaque_to_ = static_cast<int>(std::floor((last + 1) / ratio));
}

void ProgressBar::resizeEvent(QResizeEvent* event)
{
    fill_ = fill_steps(real_value_, width());
    QWidget::resizeEvent(event);
}

void ProgressBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        measure_chunk();
    // The text is written in the bar's locale.
    if (event->type() == QEvent::LocaleChange)
        update();
    QWidget::changeEvent(event);
}

void ProgressBar::measure_chunk()
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    chunk_ = std::max(1, style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this));
}

QSize ProgressBar::sizeHint() const
{
    // As tall as QProgressBar::sizeHint (6.4, 6.8) asks the style for.
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const int chunk = style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this);
    const QSize contents(std::max(9, chunk) * 7 + metrics.horizontalAdvance(QLatin1Char('0')) * 4,
                         metrics.height() + 8);
    return {length_, style()->sizeFromContents(QStyle::CT_ProgressBar, &option, contents, this).height()};
}
