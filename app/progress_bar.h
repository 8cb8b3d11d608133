#pragma once

#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

class QPainter;
class QStyleOptionProgressBar;

// A horizontal progress bar from 0 to 100: a widget of its own, drawn through
// the style with a QStyleOptionProgressBar as the style draws any progress
// bar. It keeps the real value it was given and draws its fill in proportion
// to it, not to a whole number. It holds, shows and announces the whole
// percent. It repaints and tells screen readers only when what a person sees
// or hears changes: the whole percent, or the fill by as much as the style
// takes for a visible step (its chunk width).
//
// Under the Fusion style the groove, which no value changes, is drawn once
// into a picture and copied at every paint after. QFusionStyle (6.4 and 6.8)
// draws it with two antialiased lines across the bar, whose spans the raster
// engine hands to Qt's thread pool and waits for: most of a paint, about 160
// of 250 µs.
//
// Under Fusion, a step of the value repaints only the columns it changes,
// from the old and new end of the fill to the old and new text. Where the
// kept groove covers those columns fully, nothing beneath shows through
// them, and the widgets under the bar are not repainted either; the window
// system is sent those columns, not the whole bar.
class ProgressBar : public QWidget {
    Q_OBJECT

public:
    // `length`: the bar's natural width in pixels.
    explicit ProgressBar(int length, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Kept as given; the fill is drawn for the value limited to 0..100.
    // Returns whether the bar shows or announces something new for it.
    bool set_real_value(double percent);
    double real_value() const { return real_value_; }

    // The whole percent shown and told to screen readers.
    int value() const { return value_; }
    static constexpr int minimum() { return 0; }
    static constexpr int maximum() { return 100; }
    // The words drawn on the bar: the whole percent as the locale writes it.
    QString text() const;
    // The text is drawn at every value.
    bool isTextVisible() const { return true; }

    // What the style is given to draw the bar: its text, and the fill in
    // steps of a pixel of the bar's width.
    void initStyleOption(QStyleOptionProgressBar* option) const;

Q_SIGNALS:
    // At every set_real_value, whether or not anything is drawn for it.
    void real_value_set(double percent);
    // At each new whole percent, as screen readers are told of it.
    void value_changed(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the groove's picture was drawn for: any change, and it is drawn again.
    struct GrooveKey {
        const QStyle* style = nullptr;
        QSize size;
        QRect groove;
        qreal pixel_ratio = 0;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QPalette::ColorGroup colour_group = QPalette::Active;
        bool operator==(const GrooveKey&) const = default;
    };

    void measure_chunk();
    bool groove_kept() const;
    GrooveKey groove_key(const QStyleOptionProgressBar& option) const;
    void draw_groove(QPainter& painter, const QStyleOptionProgressBar& option);
    // The text as the style draws it left to right, each part of it in the
    // colour of what it stands over, the fill being on the right.
    void draw_label_right_to_left(QPainter& painter, const QStyleOptionProgressBar& label);
    void find_opaque_columns();
    // The columns of the fill's end at `fill`, as the style draws it, with
    // room for its edge on either side.
    QRect fill_end(const QStyleOptionProgressBar& option, int fill) const;
    QRect text_rect(const QString& text) const;
    // Repaints what changed since the last paint: only some columns where
    // that is known to be exact, otherwise the whole bar.
    void repaint_changes();

    int length_;
    double real_value_ = 0.0;
    int value_ = 0;
    // The fill in steps of a pixel of the bar's width: the style draws it in
    // proportion, so the picture changes only where this does.
    int fill_ = 0;
    int painted_fill_ = 0;
    QString painted_text_;
    int chunk_ = 1;  // the style's chunk width, in pixels
    QPixmap groove_;
    GrooveKey groove_key_;
    // The columns, in the bar's own coordinates, where the kept groove
    // leaves no pixel less than opaque.
    int opaque_from_ = 0;
    int opaque_to_ = 0;
};
