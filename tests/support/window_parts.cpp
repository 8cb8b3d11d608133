/*
 * Finds widgets by searching the live widget tree at every depth, so callers need no pointers to
 * them.
 */
#include "tests/support/window_parts.h"

#include "app/ferrowind.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace test_support {

QPushButton* button(const QWidget* parent, const QString& text)
{
    for (auto* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QList<QFrame*> cards_of(const Ferrowind& w)
{
    QList<QFrame*> cards;
    // QLabel derives from QFrame, so labels match this search too and are filtered out.
    for (QFrame* frame : w.scrollable_frame->findChildren<QFrame*>())
        if (!qobject_cast<QLabel*>(frame))
            cards.push_back(frame);
    return cards;
}

}  // namespace test_support
