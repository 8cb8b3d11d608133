#pragma once

#include "words/said.h"

#include <QString>

#include <exception>

// The program's own words told in pieces (words::Said) in the user's
// language: each source through Qt's translation, its arguments put in after
// translation, outside pieces as they are. Without a translation the
// English sources are the text, byte for byte as what() says.
QString translated(const words::Said& said);

// What a failure says, in the user's language.
QString described(const std::exception& e);

// A text with a count, `source.many` with %n: translated by Qt's numerus
// forms where a translation has it, else English (`source.one` for 1).
QString counted_text(words::PluralSource source, qsizetype n);

// `pattern` with each %1..%9 replaced by that argument, in one pass, so that
// an argument's own "%2" stays as it is.
QString filled(const QString& pattern, const QStringList& args);
