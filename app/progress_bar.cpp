#include "app/progress_bar.h"

#include <algorithm>
#include <cmath>

ProgressBar::ProgressBar(int length, QWidget* parent) : QProgressBar(parent), length_(length)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOrientation(Qt::Horizontal);
    setRange(0, 100 * STEPS_PER_PERCENT);
    setValue(0);
}

void ProgressBar::set_real_value(double percent)
{
    real_value_ = percent;
    const double steps = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0) * STEPS_PER_PERCENT;
    // QProgressBar repaints at once, and only when the fill or text changes.
    setValue(static_cast<int>(std::lround(steps)));
}

QSize ProgressBar::sizeHint() const
{
    return {length_, QProgressBar::sizeHint().height()};
}
