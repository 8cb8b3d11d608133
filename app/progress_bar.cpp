#include "app/progress_bar.h"

#include <QEvent>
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

ProgressBar::ProgressBar(int length, QWidget* parent) : QProgressBar(parent), length_(length)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOrientation(Qt::Horizontal);
    measure_chunk();
    setRange(0, 100);
    setValue(0);
}

bool ProgressBar::set_real_value(double percent)
{
    real_value_ = percent;
    Q_EMIT real_value_set(percent);
    // The whole percent, cut as QProgressBar::text() cuts it, but not below a
    // whole number that a fraction times 100 misses by its rounding (0.29).
    const int whole = static_cast<int>(std::floor(shown_percent(percent) + 1e-9));
    fill_ = fill_steps(percent, width());
    if (whole != value()) {
        const unsigned paints = paints_;
        // QProgressBar 6.4 tells screen readers of a new value, and repaints
        // at once where it finds its text or its own fill changed.
        setValue(whole);
        if (paints_ == paints)
            repaint();
        return true;
    }
    if (std::abs(fill_ - painted_fill_) >= chunk_) {
        repaint();
        return true;
    }
    return false;
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    // QProgressBar::paintEvent, with the fill of the real value.
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.minimum = 0;
    option.maximum = std::max(width(), 1);
    option.progress = fill_;
    if (groove_kept()) {
        // QCommonStyle's CE_ProgressBar (6.4, 6.8) part by part, the groove from its picture.
        QStyleOptionProgressBar part = option;
        part.rect = style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
        draw_groove(painter, part);
        part.rect = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
        style()->drawControl(QStyle::CE_ProgressBarContents, &part, &painter, this);
        if (option.textVisible) {
            part.rect = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
            style()->drawControl(QStyle::CE_ProgressBarLabel, &part, &painter, this);
        }
    } else {
        painter.drawControl(QStyle::CE_ProgressBar, option);
    }
    painted_fill_ = fill_;
    ++paints_;
}

bool ProgressBar::groove_kept() const
{
    // Only where CE_ProgressBar is known to be groove, contents and label
    // drawn one after another: Fusion itself, not a style derived from it or
    // a style sheet's style, which may draw the bar as a whole.
    return qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
}

void ProgressBar::draw_groove(QPainter& painter, const QStyleOptionProgressBar& option)
{
    const qreal ratio = devicePixelRatioF();
    const GrooveKey key{style(),
                        size(),
                        option.rect,
                        ratio,
                        option.state,
                        option.direction,
                        option.palette.cacheKey(),
                        option.palette.currentColorGroup()};
    if (groove_.isNull() || !(key == groove_key_)) {
        // As large as the bar: whatever the style draws beside the groove's
        // own rect is kept too.
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter on_picture(&picture);
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &on_picture, this);
        on_picture.end();
        groove_ = std::move(picture);
        groove_key_ = key;
    }
    painter.drawPixmap(0, 0, groove_);
}

void ProgressBar::resizeEvent(QResizeEvent* event)
{
    fill_ = fill_steps(real_value_, width());
    QProgressBar::resizeEvent(event);
}

void ProgressBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        measure_chunk();
    QProgressBar::changeEvent(event);
}

void ProgressBar::measure_chunk()
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    chunk_ = std::max(1, style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this));
}

QSize ProgressBar::sizeHint() const
{
    return {length_, QProgressBar::sizeHint().height()};
}
