#include "tests/support/window_parts.h"

#include "app/ferrowind.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace test_support {

QPushButton* button(const QWidget* parent, const QString& text)
{
    for (auto* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Only the pages still in the list's layout are shown: those of a list that
// went away wait out of it, far below, to be destroyed a slice at a time.
QList<QFrame*> cards_of(const Ferrowind& w)
{
    QList<QFrame*> cards;
    const QLayout* list = w.scrollable_frame->layout();
    for (QWidget* page : w.scrollable_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (list->indexOf(page) < 0)
            continue;
        for (QFrame* frame : page->findChildren<QFrame*>())
            if (!qobject_cast<QLabel*>(frame))
                cards.push_back(frame);
    }
    return cards;
}

}  // namespace test_support
