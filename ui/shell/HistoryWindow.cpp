/*
 * Shows the calculation history as a list, newest first, from which entries can be recalled,
 * copied or deleted. Each line carries its entry's Id, and an action looks the entry up in the
 * history by it, so no pointer to an entry is kept between events. Clearing and deleting change
 * the history alone; the lines follow when its Changed signal runs Refill. Keys arrive through
 * eventFilter, double clicks through a signal, and both ways of recalling end in the Recall
 * callback.
 */
#include "shell/HistoryWindow.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "calc/Beep.h"
#include "calc/CalculationHistory.h"
#include "common/AcceleratorKeys.h"
#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "common/MiddleShortening.h"

namespace {

const QString Caption = QStringLiteral("计算历史");
const QString EntriesCaption = QStringLiteral("表达式与结果(&L):");
const QString Description = QStringLiteral(
    "每项是本次运行中的一次计算：表达式及其结果或错误信息，最新的在前。"
    "按 Enter 将表达式放入表达式框，Ctrl+C 复制所选的项，Delete 删除所选的项。");
const QSize InitialSize(420, 320);
constexpr QSize ButtonSize(77, 23);
constexpr int Margin = 8;
constexpr int Gap = 6;
// How far the window stands inside the frame's right edge.
constexpr int FromFrameEdge = 24;
// Refill stores the Id under this role; SelectedIds and EntryOf read it back.
constexpr int IdRole = Qt::UserRole;
constexpr int LineHeight = 20;

// One line, whatever line breaks the text holds.
QString OnOneLine(const QString& text, qsizetype longest) {
    // Shortened first, so that the loop need not run over a very long text. Each break becomes one
    // space, so the length stays as it was; a CR LF pair gives two spaces.
    QString shown = ShortenedInTheMiddle(text, longest);
    for (QChar& c : shown)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u' ';
    return shown;
}

// Lines as high as those of the calculator's lists, whatever the face's own height.
class TLineHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A minimum only: a hint 16 high becomes 20, one 24 high stays 24, and the 0 leaves the
        // width alone.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, LineHeight));
    }
};

QPushButton* MakeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // The larger value counts in each direction: a hint of 90 by 20 gives 90 by 23, so a long
    // caption is not cut.
    button->setFixedSize(ButtonSize.expandedTo(button->sizeHint()));
    // Not the dialog's default: Enter in the list recalls and must never
    // empty the history. A focused button still answers Enter (see below).
    button->setAutoDefault(false);
    button->setAccessibleName(WithoutAcceleratorMarks(caption));
    button->setAccessibleDescription(Caption);
    return button;
}

}  // namespace

THistoryWindow::THistoryWindow(TCalculationHistory* history, TRecall recall, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      History(history),
      Recall(std::move(recall)) {
    setWindowTitle(Caption);
    setFont(SongFont());
    setModal(false);
    setAccessibleDescription(Description);
    resize(InitialSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Gap);
    lEntries = new QLabel(EntriesCaption, this);
    layout->addWidget(lEntries);
    Entries = new QListWidget(this);
    Entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one line for all of them. This relies on ShownLine giving text without
    // line breaks.
    Entries->setUniformItemSizes(true);
    // Cutting in the middle keeps the start of the expression and the end of the result in view.
    Entries->setTextElideMode(Qt::ElideMiddle);
    Entries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Entries->setItemDelegate(new TLineHeight(Entries));
    lEntries->setBuddy(Entries);
    Entries->setAccessibleName(WithoutAcceleratorMarks(EntriesCaption));
    Entries->installEventFilter(this);
    layout->addWidget(Entries, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Gap);
    buttons->addStretch(1);
    bClear = MakeButton(QStringLiteral("清空(&E)"), this);
    bClose = MakeButton(QStringLiteral("关闭"), this);
    buttons->addWidget(bClear);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);

    ConnectHandler(bClear, &QPushButton::clicked, this, [this](bool) {
        if (History) History->Clear();
    });
    connect(bClose, &QPushButton::clicked, this, &QDialog::close);
    ConnectHandler(Entries, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem* item) { RecallEntry(item); });
    connect(history, &TCalculationHistory::Changed, this, [this] { Refill(); });
    for (QPushButton* button : {bClear, bClose}) button->installEventFilter(this);
    // Changed tells only of later changes, so entries already in the history are listed here.
    Refill();
}

// The full text, with its line breaks and without shortening: "1+2" and "3" give "1+2 = 3".
QString THistoryWindow::CopiedLine(const THistoryEntry& entry) {
    return entry.Expression + QStringLiteral(" = ") + entry.Outcome;
}

// Each part is shortened by itself, so a very long expression cannot crowd out the result.
QString THistoryWindow::ShownLine(const THistoryEntry& entry) {
    return OnOneLine(entry.Expression, LongestShownPart) + QStringLiteral(" = ") +
           OnOneLine(entry.Outcome, LongestShownPart);
}

// Like ShownLine, but with a comma for the equals sign. Assistive tools get it through
// AccessibleTextRole in place of the shown text.
QString THistoryWindow::SpokenLine(const THistoryEntry& entry) {
    return OnOneLine(entry.Expression, LongestShownPart) + QStringLiteral(", ") +
           OnOneLine(entry.Outcome, LongestShownPart);
}

// The lines are made anew; the selection and the current entry stay on the
// same entries. When the current entry went, the line now in its row becomes
// current and selected, so that Delete can go on down the list.
void THistoryWindow::Refill() {
    // Selection, current Id and row are noted before clear(), which deletes the items; current
    // must not be used after that.
    const std::vector<std::uint64_t> selected = SelectedIds();
    const QListWidgetItem* current = Entries->currentItem();
    const std::optional<std::uint64_t> currentId =
        current ? std::optional(current->data(IdRole).toULongLong()) : std::nullopt;
    const int currentRow = Entries->currentRow();

    // Keeps the list from announcing the passing states of being emptied and refilled.
    const QSignalBlocker quiet(Entries);
    Entries->clear();
    if (!History) return;
    const auto& entries = History->Entries();
    QListWidgetItem* newCurrent = nullptr;
    // The newest entry is the last one in the history, so walking backwards puts it in row 0.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Naming the list as parent appends the item at once; setSelected below has no effect on
        // an item outside a list.
        auto* item = new QListWidgetItem(ShownLine(*entry), Entries);
        item->setData(IdRole, QVariant::fromValue<qulonglong>(entry->Id));
        item->setData(Qt::AccessibleTextRole, SpokenLine(*entry));
        item->setToolTip(entry->At.toString(QStringLiteral("HH:mm:ss")));
        item->setSelected(std::find(selected.begin(), selected.end(), entry->Id) != selected.end());
        if (currentId == entry->Id) newCurrent = item;
    }
    if (newCurrent) {
        // NoUpdate moves only the current line; the plain call would replace the selection just
        // restored.
        Entries->setCurrentItem(newCurrent, QItemSelectionModel::NoUpdate);
    } else if (currentRow >= 0 && Entries->count() > 0) {
        // If row 4 of five lines was deleted, min(4, 3) picks the new last line; if row 1 was, row
        // 1 now holds the next older entry.
        newCurrent = Entries->item(std::min(currentRow, Entries->count() - 1));
        Entries->setCurrentItem(newCurrent, QItemSelectionModel::NoUpdate);
        newCurrent->setSelected(true);
    }
}

std::vector<std::uint64_t> THistoryWindow::SelectedIds() const {
    std::vector<std::uint64_t> ids;
    for (int row = 0; row < Entries->count(); ++row)
        if (Entries->item(row)->isSelected()) ids.push_back(Entries->item(row)->data(IdRole).toULongLong());
    return ids;
}

// Callers must expect null, as there may be no item or no history. The pointer is for use at once,
// not for keeping.
const THistoryEntry* THistoryWindow::EntryOf(const QListWidgetItem* item) const {
    return item && History ? History->Find(item->data(IdRole).toULongLong()) : nullptr;
}

// Beeps when the expression cannot be recalled. The test of Shortened comes first, so Recall is
// not even called for a shortened expression.
void THistoryWindow::RecallEntry(const QListWidgetItem* item) {
    const THistoryEntry* entry = EntryOf(item);
    if (!entry) return;
    // A shortened expression is not what was calculated.
    if (entry->Shortened || !Recall(entry->Expression)) Beep();
}

void THistoryWindow::RecallCurrent() { RecallEntry(Entries->currentItem()); }

// In the list's order, newest first, as the user sees them.
void THistoryWindow::CopySelected() const {
    QStringList lines;
    for (int row = 0; row < Entries->count(); ++row)
        if (Entries->item(row)->isSelected())
            if (const THistoryEntry* entry = EntryOf(Entries->item(row))) lines << CopiedLine(*entry);
    // With nothing to copy, the clipboard keeps what it held.
    if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

void THistoryWindow::DeleteSelected() {
    // SelectedIds returns a vector of its own, so the items may be deleted by a Refill while
    // Remove is at work.
    if (History) History->Remove(SelectedIds());
}

void THistoryWindow::ShowBeside(const QWidget* frame) {
    // Only the first showing beside a frame chooses a place; afterwards the window stays where the
    // user moved it.
    if (!Placed && frame) {
        Placed = true;
        const QRect outer = frame->frameGeometry();
        // For a frame of 800 by 600 at (100, 60), right() is 899, so a window 420 wide goes to x =
        // 899 - 24 - 420 = 455 and y = 60 + 100 = 160.
        QRect place(QPoint(outer.right() - FromFrameEdge - width(), outer.top() + outer.height() / 6),
                    size());
        if (const QScreen* where = frame->screen()) {
            const QRect screen = where->availableGeometry();
            place.moveRight(std::min(place.right(), screen.right()));
            // The left edge is corrected after the right one, so it stays on the screen even when
            // the window is wider than the screen.
            place.moveLeft(std::max(place.left(), screen.left()));
            place.moveTop(std::max(place.top(), screen.top()));
        }
        move(place.topLeft());
    }
    // Gives Enter an entry to recall from the start; a current line from an earlier showing is
    // kept.
    if (Entries->currentRow() < 0 && Entries->count() > 0) Entries->setCurrentRow(0);
    show();
    raise();
    activateWindow();
    Entries->setFocus();
}

namespace {
// Enter on the keypad carries KeypadModifier, which is masked out. With Shift, Ctrl or Alt it does
// not count as Enter.
bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

// The list tells assistive technology of its current entry only when the
// current entry changes; a screen reader arriving in the list would read the
// list alone. So the entry is told once the focus is in.
void THistoryWindow::TellCurrentEntry() {
    // This runs from a timer, by which time the focus may have moved on or the list may be empty.
    if (!Entries->hasFocus() || Entries->currentRow() < 0) return;
    QAccessibleEvent focus(Entries, QAccessible::Focus);
    focus.setChild(Entries->currentRow());
    QAccessible::updateAccessibility(&focus);
}

// Returning true keeps a key from the watched control; false lets it through.
bool THistoryWindow::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == Entries && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] { TellCurrentEntry(); });
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on a focused button presses it, as everywhere on the desktop.
    if (watched == bClear || watched == bClose) {
        // Other keys, such as Space and Tab, stay with the button.
        if (!IsEnter(key)) return false;
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    if (watched != Entries) return QDialog::eventFilter(watched, event);
    // Only the last branch clears this, so a key without a meaning here, such as an arrow, still
    // reaches the list.
    bool handled = true;
    TErrorBox::Dispatch([&] {
        if (key->matches(QKeySequence::Copy))
            CopySelected();
        else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            DeleteSelected();
        else if (IsEnter(key))
            RecallCurrent();
        else
            handled = false;
    });
    return handled;
} catch (const std::exception& error) {
    // An exception must not travel on through Qt's event delivery, so it ends here.
    TErrorBox::Caught(error);
    return false;
}
