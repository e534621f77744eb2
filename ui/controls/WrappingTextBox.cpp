#include "controls/WrappingTextBox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace {

// Each block remembers in its user state whether it holds a long run, so an
// edit looks again only at the blocks it touched.
enum TBlockRun : int { ShortRunsOnly = 0, LongRun = 1 };

}  // namespace

TWrappingTextBox::TWrappingTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(document(), &QTextDocument::contentsChange, this, &TWrappingTextBox::ContentsChange);
}

// A line may break where the line-breaking rules allow it, and the layout
// also breaks at every blank or other white space.
bool TWrappingTextBox::HasLongUnbreakableRun(const QString& text) {
    if (text.size() <= LongestWordWrapped) return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype nextBreak = breaks.toNextBoundary();
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at == nextBreak) {
            run = 0;
            nextBreak = breaks.toNextBoundary();
        }
        if (text[at].isSpace())
            run = 0;
        else if (++run > LongestWordWrapped)
            return true;
    }
    return false;
}

void TWrappingTextBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && HasLongUnbreakableRun(source->text())) WrapAnywhere(true);
    QPlainTextEdit::insertFromMimeData(source);
}

void TWrappingTextBox::ContentsChange(int position, int /*removed*/, int added) {
    const QTextDocument* text = document();
    const QTextBlock last = text->findBlock(position + added);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(HasLongUnbreakableRun(block.text()) ? LongRun : ShortRunsOnly);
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
