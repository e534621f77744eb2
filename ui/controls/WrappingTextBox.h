// A multi-line text box that wraps at word boundaries and wraps a line that
// has no break opportunity anywhere, in time that grows linearly with the
// text. The toolkit's own word-or-anywhere wrapping looks for the end of the
// word again at every line of it, so one long unbreakable run (a pasted run
// of digits) costs the square of its length; a text holding such a run is
// wrapped anywhere instead.
#pragma once

#include <QPlainTextEdit>

class QMimeData;
class QString;

class TWrappingTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TWrappingTextBox(QWidget* parent = nullptr);

    // Runs without a break opportunity up to this many characters still wrap
    // at word boundaries; a longer one wraps the whole text anywhere.
    static constexpr qsizetype LongestWordWrapped = 256;

    static bool HasLongUnbreakableRun(const QString& text);

protected:
    // A paste or a drop. The text is read once from the source into data of
    // the box's own, and only that is handed on: the clipboard's data on X11
    // or Wayland is a live view of another program, which may have quit (or
    // quit half-way) and then lists no format at all, and the toolkit's own
    // paste reads the first format of the list without asking whether there
    // is one. A source that delivers no text pastes nothing.
    // A paste that brings a long run changes the wrapping before the text
    // goes in, so that the text is laid out once.
    void insertFromMimeData(const QMimeData* source) override;
    // Files dragged from a file manager are for the window to open, not text
    // for the box: the box lets such a drag go on to the window around it.
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Whether a stretch without white space holds a long run.
    static bool StretchHasLongRun(QStringView stretch);
    void ContentsChange(int position, int removed, int added);
    bool AnyBlockHoldsLongRun() const;
    void WrapAnywhere(bool anywhere);
};
