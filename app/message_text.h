#pragma once

#include "app/outside_text.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The text of a message box: the program's own words, and pieces from
// outside, each shown by shown_outside(). Where a piece is cut, the box's
// details hold the whole text, every piece escaped and cut only beyond
// DETAILS_SHOWN; lines added to the details alone follow it there.
class MessageText {
public:
    MessageText() = default;
    explicit MessageText(QStringView own_words) { own(own_words); }

    // The program's own words, as they are.
    MessageText& own(QStringView words);
    // A piece from outside, escaped, at most `limit` units of it in the box.
    MessageText& outside(QStringView text, qsizetype limit = OUTSIDE_SHOWN, Cut where = Cut::end);
    struct Outside {
        QString text;
        qsizetype limit = OUTSIDE_SHOWN;
        Cut where = Cut::end;
    };
    // The program's own words `pattern` (translated), each %1..%9 in it
    // standing for that piece from outside, wherever the language puts it.
    MessageText& with(QStringView pattern, const std::vector<Outside>& pieces);
    // A line for the details only (a list too long for the box), its pieces
    // escaped and whole.
    MessageText& detail(const MessageText& line);

    // What the box shows, each outside piece held to its limit times
    // `scale` (at least 1 unit).
    QString text(double scale = 1.0) const;
    // Whether text(`scale`) leaves out anything.
    bool cut(double scale = 1.0) const;
    // The whole text and the detail lines: empty where the box shows it
    // all already.
    QString details(double scale = 1.0) const;
    // The whole text, without the detail lines.
    QString whole() const;

private:
    struct Piece {
        QString text;  // as received
        bool from_outside;
        qsizetype limit;
        Cut where;
    };
    std::vector<Piece> pieces_;
    QStringList details_;
};
