#pragma once

#include <QString>
#include <QStringView>

// Text from outside the program (names from archives and servers, their
// messages, branch, repository and folder names) as it is shown: never to be
// taken for the program's own words.

// How much of one outside name a box or a label shows: GitHub's names have
// at most 100 characters, a branch at most 255 bytes.
inline constexpr qsizetype OUTSIDE_SHOWN = 200;
// How much of a failure's description a box shows.
inline constexpr qsizetype DESCRIPTION_SHOWN = 600;
// How much of one piece a box's details hold: more than the longest name
// an archive can hold (64 KiB), little enough to lay out at once.
inline constexpr qsizetype DETAILS_SHOWN = 100'000;

// Where a text too long to show loses its middle or its end.
enum class Cut { end, middle };

// `text` with each control, format, line and paragraph separator character
// (Unicode categories Cc, Cf, Zl, Zp; lone surrogates too) written as a
// visible escape: "\n", "\r", "\t", "\u2028", "\U000e0001". None of them can
// then break a line, turn the text around, hide a part of it or join it to
// what follows.
QString escaped_outside(QStringView text);

// The size of escaped_outside(`text`), without making it.
qsizetype escaped_size(QStringView text);

// escaped_outside(`text`), at most `limit` units of it, and an ellipsis in
// place of the rest (Cut::end) or of the middle (Cut::middle: the end often
// says the most, such as a failure's reason or a new folder's name). Never
// half of an escape or of a surrogate pair. Costs time in `limit`, not in
// the text.
QString shown_outside(QStringView text, qsizetype limit = OUTSIDE_SHOWN, Cut where = Cut::end);
