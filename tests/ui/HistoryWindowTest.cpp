// The history window of the frame: opened with Ctrl+H, its list newest
// first, recall into the expression box, copy, delete and clear, the names
// that assistive technology reads, and nothing written to disk.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "BeepCounter.h"
#include "CalculationWaiting.h"
#include "SettingsFile.h"
#include "calc/CalcWindow.h"
#include "calc/CalculationHistory.h"
#include "common/ErrorBox.h"
#include "shell/HistoryWindow.h"
#include "shell/MainWindow.h"

namespace {

QStringList LinesOf(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// Every file under folder, by its path inside it.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    // Hidden and System add what Files alone leaves out, such as dot files and, on Unix, broken
    // links, so a stray file of that kind is listed too.
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (found.hasNext()) files << QDir(folder).relativeFilePath(found.next());
    return files;
}

// The frame, shown and active, with three calculations made (the second an
// error); error boxes are recorded instead of shown.
class HistoryWindow : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteValue("0");
        // The hook is in place before the calculations below, because 1/0 raises an error box. It
        // captures this fixture, so TearDown has to clear it.
        TErrorBox::Shown = [this](QWidget* shown) { messages << static_cast<QMessageBox*>(shown)->text(); };
        frame = std::make_unique<TMainWnd>();
        frame->show();
        frame->activateWindow();
        // A fatal failure here ends SetUp and the test body is not run, but TearDown still is;
        // calc is then null and must not be relied on there.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        calc = frame->Calc;
        // The order fixes the rows the tests count on: row 0 is 2^10, row 1 is 1/0, row 2 is
        // pyth(3,4). The single message, from 1/0, is also the result text of its entry.
        for (const char* expression : {"pyth(3,4)", "1/0", "2^10"}) Calculate(expression);
        ASSERT_EQ(messages.size(), 1);
    }
    void TearDown() override {
        TErrorBox::Shown = nullptr;
        // The frame goes before the settings fixture it ran on. Resetting is harmless when a test
        // has already destroyed the frame itself.
        frame.reset();
        SettingsFileTest::TearDown();
    }

    // Enters the text and clicks the button as a user would, then waits, so a caller can check the
    // list and the messages as soon as this returns.
    void Calculate(const QString& text) {
        calc->Expr->setPlainText(text);
        calc->bCalc->click();
        AwaitCalculation(*calc);
    }
    // Opens the window with Ctrl+H from the expression box.
    THistoryWindow* Open() {
        calc->Expr->setFocus();
        QTest::keyClick(calc->Expr, Qt::Key_H, Qt::ControlModifier);
        THistoryWindow* window = frame->HistoryWindow();
        // Waited for by the application's active window: a window beside
        // the frame counts as active already while the frame is.
        if (window) {
            // An EXPECT, because gtest's ASSERT macros return without a value and so do not
            // compile in a function that returns a pointer. Callers assert that the window is not
            // null before using it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        }
        return window;
    }
    // Selects rows of the list as a user does: Home, Down to the first,
    // Shift+Down to the last.
    void Select(THistoryWindow* window, int first, int last) {
        // Home without Shift drops any earlier selection and sets the starting point. For rows 1
        // to 2, one Down reaches row 1 and one Shift+Down extends the selection to row 2.
        QTest::keyClick(window->Entries, Qt::Key_Home);
        for (int row = 0; row < first; ++row) QTest::keyClick(window->Entries, Qt::Key_Down);
        for (int row = first; row < last; ++row)
            QTest::keyClick(window->Entries, Qt::Key_Down, Qt::ShiftModifier);
    }

    std::unique_ptr<TMainWnd> frame;
    // Borrowed from the frame: it dangles as soon as frame is reset.
    TCalc* calc = nullptr;
    QStringList messages;
};

TEST_F(HistoryWindow, CtrlHOpensTheEntriesNewestFirstBesideTheFrame) {
    EXPECT_EQ(frame->acHistory->text(), QStringLiteral("计算历史(&Y)..."));
    EXPECT_TRUE(frame->mFile->actions().contains(frame->acHistory));
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("计算历史"));
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(LinesOf(window->Entries),
              (QStringList{"2^10 = 1024", "1/0 = " + messages[0], "pyth(3,4) = 5"}));
    EXPECT_TRUE(window->Entries->hasFocus());
    EXPECT_EQ(window->Entries->currentRow(), 0);
    // Either placement passes: overlapping the frame, or starting at or beyond its right edge.
    EXPECT_TRUE(frame->geometry().intersects(window->geometry()) ||
                window->geometry().left() >= frame->geometry().right())
        << "beside the frame";

    // A calculation made meanwhile joins the list at the top; the current
    // entry stays the same.
    window->Entries->setCurrentRow(1);
    Calculate("7*6");
    EXPECT_EQ(window->Entries->item(0)->text(), "7*6 = 42");
    // The new entry pushed 1/0 from row 1 down to row 2, so the current entry is compared by its
    // text and not by its row.
    EXPECT_EQ(window->Entries->currentItem()->text(), "1/0 = " + messages[0]);

    // Opened again, the same window.
    window->close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame.get(); }));
    // The same pointer again: closing only hides the window, which is why window may still be used
    // after close().
    EXPECT_EQ(Open(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HistoryWindow, EnterAndADoubleClickPutTheExpressionIntoTheBox) {
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // setPlainText clears the undo history of a QPlainTextEdit, so "9-" is the state that the two
    // undo steps below lead back to.
    calc->Expr->setPlainText("9-");
    QTest::keyClick(window->Entries, Qt::Key_End);
    QTest::keyClick(window->Entries, Qt::Key_Return);
    EXPECT_EQ(calc->Expr->toPlainText(), "pyth(3,4)");
    EXPECT_TRUE(window->isVisible()) << "recalling closes nothing";
    EXPECT_TRUE(window->Entries->hasFocus());
    // 1024 is left from 2^10, the last calculation of SetUp; calculating the recalled expression
    // would have shown 5.
    EXPECT_EQ(calc->ExprValue->toPlainText(), "1024") << "and calculates nothing";

    // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and not to
    // the list itself. Row 1 is 1/0.
    const QRect line = window->Entries->visualItemRect(window->Entries->item(1));
    QTest::mouseClick(window->Entries->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    QTest::mouseDClick(window->Entries->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    EXPECT_EQ(calc->Expr->toPlainText(), "1/0");
    // Each one step of the box's undo history.
    calc->Expr->undo();
    EXPECT_EQ(calc->Expr->toPlainText(), "pyth(3,4)");
    calc->Expr->undo();
    EXPECT_EQ(calc->Expr->toPlainText(), "9-");
}

TEST_F(HistoryWindow, AShortenedExpressionIsNotRecalled) {
    // Two characters longer than the longest expression kept whole.
    const QString huge = QString(TCalculationHistory::LongestKeptWhole, u'1') + "+1";
    calc->History->Add(huge, "x", false);
    // Added after the huge entry, so it takes row 0 and the shortened one is row 1, the row used
    // below.
    calc->History->Add("3+3", "6", false);
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // An expression and a result of at most LongestShownPart characters each, plus the three of "
    // = " between them.
    EXPECT_LE(window->Entries->item(1)->text().size(), 2 * THistoryWindow::LongestShownPart + 3);
    calc->Expr->setPlainText("5");
    TBeepCounter beeps;
    window->Entries->setCurrentRow(1);
    QTest::keyClick(window->Entries, Qt::Key_Return);
    EXPECT_EQ(calc->Expr->toPlainText(), "5");
    EXPECT_EQ(beeps.Count, 1);
}

TEST_F(HistoryWindow, CtrlCCopiesTheSelectedEntriesAsLines) {
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Both rows are inclusive. The copied lines follow the list, newest first, with no line break
    // after the last one.
    const struct {
        int first, last;
        QString copied;
    } cases[] = {
        {0, 0, "2^10 = 1024"},
        {1, 2, "1/0 = " + messages[0] + "\npyth(3,4) = 5"},
        {0, 2, "2^10 = 1024\n1/0 = " + messages[0] + "\npyth(3,4) = 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied.toStdString());
        Select(window, c.first, c.last);
        // Overwrites what the previous case copied, so a Ctrl+C that does nothing leaves "before"
        // and fails.
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(window->Entries, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
    }
}

TEST_F(HistoryWindow, DeleteRemovesTheSelectedEntriesAndClearRemovesAll) {
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Select(window, 0, 1);
    QTest::keyClick(window->Entries, Qt::Key_Delete);
    EXPECT_EQ(LinesOf(window->Entries), QStringList{"pyth(3,4) = 5"});
    // The history itself has lost the entries, not just the list that shows them.
    EXPECT_EQ(calc->History->Entries().size(), 1u);
    // The line that took the place of the removed ones is current and
    // selected: Delete goes on.
    EXPECT_TRUE(window->Entries->item(0)->isSelected());
    QTest::keyClick(window->Entries, Qt::Key_Delete);
    EXPECT_EQ(window->Entries->count(), 0);

    Calculate("1+1");
    Calculate("2+2");
    ASSERT_EQ(window->Entries->count(), 2);
    QTest::mouseClick(window->bClear, Qt::LeftButton);
    EXPECT_EQ(window->Entries->count(), 0);
    EXPECT_TRUE(calc->History->Entries().empty());
    // Ctrl+Up in the box finds nothing left.
    calc->Expr->setPlainText("8");
    QTest::keyClick(calc->Expr, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(calc->Expr->toPlainText(), "8");
}

TEST_F(HistoryWindow, EveryPartIsNamedForAssistiveTechnology) {
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("计算历史"));
    EXPECT_TRUE(dialog->text(QAccessible::Description).contains(QStringLiteral("Ctrl+C")));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->Entries);
    // The name is the text of the label whose buddy is the list, without the ampersand of its
    // accelerator; the buddy is checked next.
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("表达式与结果(L):"));
    EXPECT_EQ(window->lEntries->buddy(), window->Entries);
    ASSERT_EQ(list->childCount(), 3);
    // Rows are read with a comma where the list shows " = ", so the spoken name is separate from
    // the item's text.
    const QString spoken[] = {"2^10, 1024", "1/0, " + messages[0], "pyth(3,4), 5"};
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->child(row)->text(QAccessible::Name), spoken[row]);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->bClear)->text(QAccessible::Name),
              QStringLiteral("清空(E)"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->bClose)->text(QAccessible::Name),
              QStringLiteral("关闭"));
}

TEST_F(HistoryWindow, KeyboardOnlyEnterRecallsInTheListAndPressesAFocusedButton) {
    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->Entries, Qt::Key_Tab);
    // QTest hands a key to the widget it is given, focused or not, so the focus is asserted before
    // the next key is sent there.
    ASSERT_TRUE(window->bClear->hasFocus());
    QTest::keyClick(window->bClear, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(window->Entries->hasFocus());
    QTest::keyClick(window->Entries, Qt::Key_Return);
    // In a Qt dialog an Enter that the focused widget leaves unhandled can press a default button;
    // three entries left show that bClear was not pressed.
    EXPECT_EQ(window->Entries->count(), 3) << "Enter in the list never empties it";
    QTest::keyClick(window->Entries, Qt::Key_Tab);
    QTest::keyClick(window->bClear, Qt::Key_Return);
    EXPECT_EQ(window->Entries->count(), 0);

    Calculate("1+1");
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    // An accelerator clicks the way a mouse would, after a short press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Entries->count() == 0; })) << "Alt+E presses 清空(E)";
    QTest::keyClick(window->Entries, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The history lives in memory only: after a run that used all of it, the
// settings hold the one setting, unchanged, and the settings folder nothing else.
TEST_F(HistoryWindow, NothingButTheOneSettingIsWritten) {
    const bool inAFile = test_settings::IsAFile();
    // absolutePath drops the last part of the path: for a folder /a/b the listing starts at /a, so
    // files written beside the folder are found as well.
    const QString root = QFileInfo(Folder()).absolutePath();
    const QStringList before = inAFile ? FilesUnder(root) : QStringList();
    // Opens the file anew at each call, so the call at the end sees what is on disk after the
    // frame is gone.
    const auto contents = [&] {
        QFile settings(Path());
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    };
    const QByteArray contentsBefore = inAFile ? contents() : QByteArray();
    const std::optional<QByteArray> valueBefore = StoredValue();
    // The "0" that SetUp wrote, still unchanged after its three calculations.
    ASSERT_EQ(valueBefore, QByteArray("0"));

    THistoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->Entries, Qt::Key_Return);
    QTest::keyClick(window->Entries, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(window->Entries, Qt::Key_Delete);
    calc->Expr->setFocus();
    QTest::keyClick(calc->Expr, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(calc->Expr, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Destroyed before the comparison, so anything written while the frame shuts down counts too.
    // calc must not be used from here on.
    frame.reset();

    EXPECT_EQ(StoredValue(), valueBefore);
    // The skip comes after the value check, so that check also runs where the settings are in the
    // registry.
    if (!inAFile) GTEST_SKIP() << "the registry has no file or folder to list";
    EXPECT_EQ(FilesUnder(root), before);
    // The listing holds exactly one path, the settings file; together with the line above, this
    // holds after the run too.
    EXPECT_EQ(before, QStringList{QDir(root).relativeFilePath(Path())});
    EXPECT_EQ(contents(), contentsBefore) << "no other setting either";
}

}  // namespace
