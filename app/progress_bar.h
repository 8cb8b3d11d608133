#pragma once

#include <QProgressBar>

// A progress bar from 0 to 100 that keeps the real value it was given and
// draws its fill in proportion to it, not to a whole number.
class ProgressBar : public QProgressBar {
public:
    // `length`: the bar's natural width in pixels.
    explicit ProgressBar(int length, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Kept as given; the fill is drawn for the value limited to 0..100.
    void set_real_value(double percent);
    double real_value() const { return real_value_; }

    // Steps of the underlying bar per percent: finer than a pixel of the bar,
    // and coarse enough that most of a download's updates change nothing there.
    static constexpr int STEPS_PER_PERCENT = 10;

private:
    int length_;
    double real_value_ = 0.0;
};
