#include "app/progress_bar.h"

#include <QEvent>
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

void ProgressBar::set_real_value(double percent)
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
    } else if (std::abs(fill_ - painted_fill_) >= chunk_) {
        repaint();
    }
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
    painter.drawControl(QStyle::CE_ProgressBar, option);
    painted_fill_ = fill_;
    ++paints_;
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
