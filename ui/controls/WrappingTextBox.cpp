#include "controls/WrappingTextBox.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "common/ErrorBox.h"

namespace {

// Each block remembers in its user state whether it holds a long run, so an
// edit looks again only at the blocks it touched.
enum TBlockRun : int { ShortRunsOnly = 0, LongRun = 1 };

}  // namespace

TWrappingTextBox::TWrappingTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    // Left to right as the platform's edit boxes are, whatever the text holds:
    // a direction taken from the text is looked for again through the whole
    // line at every layout and cursor move, which a long digit line has no
    // letter to end.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ConnectHandler(document(), &QTextDocument::contentsChange, this,
                   [this](int position, int removed, int added) { ContentsChange(position, removed, added); });
}

// A line may break where the line-breaking rules allow it, and the layout
// also breaks at every blank or other white space. Only a stretch between
// white spaces that is longer than the limit can hold a long run, so the rules
// are asked about those stretches alone.
bool TWrappingTextBox::HasLongUnbreakableRun(const QString& text) {
    qsizetype stretchStart = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !text[at].isSpace()) continue;
        if (at - stretchStart > LongestWordWrapped &&
            StretchHasLongRun(QStringView(text).sliced(stretchStart, at - stretchStart)))
            return true;
        stretchStart = at + 1;
    }
    return false;
}

// The rules are asked a piece at a time, each piece starting at the last break
// found, so that a long run near the start is found without reading the rest.
bool TWrappingTextBox::StretchHasLongRun(QStringView stretch) {
    constexpr qsizetype piece = 16 * LongestWordWrapped;
    qsizetype runStart = 0;
    while (stretch.size() - runStart > LongestWordWrapped) {
        const QStringView part = stretch.sliced(runStart, std::min(piece, stretch.size() - runStart));
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, part.data(), part.size());
        qsizetype lastBreak = 0;
        for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
            if (next - lastBreak > LongestWordWrapped) return true;
            // The end of a part that stops inside the stretch is no break.
            if (next < part.size() || runStart + part.size() == stretch.size()) lastBreak = next;
        }
        if (part.size() - lastBreak > LongestWordWrapped) return true;
        if (runStart + part.size() == stretch.size()) return false;
        runStart += lastBreak;
    }
    return false;
}

void TWrappingTextBox::insertFromMimeData(const QMimeData* source) try {
    // text() alone, not hasText() or formats(): each question is a request to
    // the owner, whose answers need not agree.
    const QString text = source->text();
    if (text.isEmpty()) return;
    QMimeData pasted;
    pasted.setText(text);
    if (HasLongUnbreakableRun(text)) WrapAnywhere(true);
    QPlainTextEdit::insertFromMimeData(&pasted);
    // A paste that ends the text shows its end: the scroll bar goes to the
    // bottom, as the platform's edit boxes do, rather than stopping where the
    // caret's line first comes into view.
    if (textCursor().atEnd()) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

bool TWrappingTextBox::canInsertFromMimeData(const QMimeData* source) const try {
    const QList<QUrl> urls = source->urls();
    const bool files = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) {
        return url.isLocalFile();
    });
    return !files && QPlainTextEdit::canInsertFromMimeData(source);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}

void TWrappingTextBox::ContentsChange(int position, int /*removed*/, int added) {
    const QTextDocument* text = document();
    const QTextBlock last = text->findBlock(position + added);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(HasLongUnbreakableRun(block.text()) ? LongRun : ShortRunsOnly);
        block.layout()->setCacheEnabled(true);
        if (block == last) break;
    }
    WrapAnywhere(AnyBlockHoldsLongRun());
}

bool TWrappingTextBox::AnyBlockHoldsLongRun() const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.userState() == LongRun) return true;
    return false;
}

void TWrappingTextBox::WrapAnywhere(bool anywhere) {
    const auto mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode) setWordWrapMode(mode);
}
