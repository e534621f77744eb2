#include "calc/VarNameLimit.h"

#include <algorithm>

#include "calc/ListItems.h"
#include "common/ErrorBox.h"

namespace {
qsizetype CommonPrefixLength(const QString& a, const QString& b) {
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

// Counted from the end, leaving the first `taken` characters of both alone.
qsizetype CommonSuffixLength(const QString& a, const QString& b, qsizetype taken) {
    const qsizetype most = std::min(a.size(), b.size()) - taken;
    qsizetype n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

// The longest front part of inserted that fits between head and tail; never
// half a character.
QString FittingPart(const QString& head, const QString& inserted, const QString& tail) {
    QString kept;
    for (QChar ch : inserted) {
        if (!FitsVarName(head + kept + ch + tail)) break;
        kept += ch;
    }
    if (!kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
    return kept;
}
}  // namespace

QValidator::State TVarNameLimit::validate(QString& input, int& pos) const try {
    if (!FitsVarName(input)) {
        // The change replaced the middle of the accepted text; keep as much of
        // the new middle as fits between the unchanged ends.
        const qsizetype prefix = CommonPrefixLength(Accepted, input);
        const qsizetype suffix = CommonSuffixLength(Accepted, input, prefix);
        QString head = input.left(prefix);
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        QString tail = input.right(suffix);
        if (!FitsVarName(head + tail)) {
            // The ends alone are too long (a text set whole): keep its front.
            inserted = input;
            head.clear();
            tail.clear();
        }
        const QString kept = FittingPart(head, inserted, tail);
        input = head + kept + tail;
        pos = static_cast<int>(head.size() + kept.size());
    }
    Accepted = input;
    return Acceptable;
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return Invalid;
}
