// A long text shown in a small place keeps its head and its tail, with "…"
// between them, so that both the start of an expression and its end (where
// a result or the quoted end of a message stands) stay readable.
#pragma once

#include <QString>

// The text itself when it has at most longest characters; else about half
// of longest from each end around "…", never splitting a character outside
// the basic plane.
QString ShortenedInTheMiddle(const QString& text, qsizetype longest);
