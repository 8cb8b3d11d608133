#pragma once

#include <QList>
#include <QString>

class Ferrowind;
class QFrame;
class QPushButton;
class QWidget;

namespace test_support {

// The push button below `parent` that reads `text`, or null.
QPushButton* button(const QWidget* parent, const QString& text);

// Cards in list order: the framed panels anywhere in the list area.
QList<QFrame*> cards_of(const Ferrowind& w);

}  // namespace test_support
