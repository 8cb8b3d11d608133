#pragma once

#include <QLineEdit>

// A one-line entry whose natural width is a number of average characters of
// its font, frame and margins included as the style draws them.
class CharWidthLineEdit : public QLineEdit {
public:
    CharWidthLineEdit(int characters, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int characters_;
};
