#include "common/MiddleShortening.h"

namespace {

const QString Ellipsis = QStringLiteral("…");

// Never between the two halves of a character outside the basic plane.
qsizetype KeepWhole(const QString& text, qsizetype cut) {
    if (cut > 0 && cut < text.size() && text[cut].isLowSurrogate()) return cut - 1;
    return cut;
}

}  // namespace

QString ShortenedInTheMiddle(const QString& text, qsizetype longest) {
    if (text.size() <= longest) return text;
    const qsizetype headEnd = KeepWhole(text, longest / 2);
    const qsizetype tailStart = KeepWhole(text, text.size() - (longest / 2 - 1));
    return text.first(headEnd) + Ellipsis + text.sliced(tailStart);
}
