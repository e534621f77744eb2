// The calculations of a run: the entries that Calculate leaves, their bounds,
// recall with Ctrl+Up and Ctrl+Down in the expression box, and Ctrl+Shift+C.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "BeepCounter.h"
#include "CalculationWaiting.h"
#include "calc/CalcWindow.h"
#include "calc/CalculationHistory.h"
#include "calc/HistoryRecall.h"
#include "common/ErrorBox.h"

namespace {

// Types and clicks through a shown calculator and compares the history it keeps with expected
// lists; the later tests use the history and the recall object directly, without the calculator
// window. Window tests go through Calculate, which returns only once the calculation has ended,
// and then read the history, the boxes or the collected messages. Kept is the comparable part of
// an entry and leaves out its id and its Shortened flag.
struct Kept {
    QString expression, outcome;
    bool failed;
    // EXPECT_EQ on two vectors of Kept needs this operator; it compares all three members.
    bool operator==(const Kept&) const = default;
};

// Copies the entries oldest first, so the list stays valid when the history changes afterwards.
std::vector<Kept> KeptEntries(const TCalculationHistory& history) {
    std::vector<Kept> kept;
    for (const THistoryEntry& entry : history.Entries())
        kept.push_back({entry.Expression, entry.Outcome, entry.Failed});
    return kept;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Kept;
// without it a failed comparison would print raw bytes.
void PrintTo(const Kept& kept, std::ostream* out) {
    *out << '{' << kept.expression.toStdString() << " | " << kept.outcome.toStdString() << " | "
         << (kept.failed ? "failed" : "value") << '}';
}

// Function lines whose calls double at each level: 2^levels calls in all.
QStringList DoublingChain(int levels) {
    // Level 0 is fa and level 24 is fy; a level above 25 would run past the letter z.
    const auto name = [](int level) { return QStringLiteral("f") + QChar(u'a' + level); };
    QStringList lines;
    // With two levels the lines are fa(x) = fb(x)+fb(x), fb(x) = fc(x)+fc(x) and fc(x) = x, so
    // fa(1) reaches fc four times.
    for (int level = 0; level < levels; ++level)
        lines << QString("%1(x) = %2(x)+%2(x)").arg(name(level), name(level + 1));
    lines << name(levels) + "(x) = x";
    return lines;
}

// A shown calculator; error boxes are recorded instead of shown.
class CalculationHistory : public ::testing::Test {
protected:
    void SetUp() override {
        calc = std::make_unique<TCalc>();
        calc->resize(900, 600);
        calc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        // The cast is unchecked, so this relies on each widget handed over being a QMessageBox.
        // The lambda keeps the address of this fixture, which is why TearDown has to take it away
        // again.
        TErrorBox::Shown = [this](QWidget* shown) {
            messages << static_cast<QMessageBox*>(shown)->text();
        };
    }
    void TearDown() override { TErrorBox::Shown = nullptr; }

    // Replaces the expression by typing it, and presses Calculate.
    void Calculate(const QString& expression) {
        // Clearing a QPlainTextEdit also empties its undo history, so only what is typed from here
        // on can be undone.
        calc->Expr->clear();
        QTest::keyClicks(calc->Expr, expression);
        QTest::mouseClick(calc->bCalc, Qt::LeftButton);
        AwaitCalculation(*calc);
    }
    // Control is the default because recall and undo both need it; a caller that passes modifiers
    // replaces it and must name Control again.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(calc->Expr, key, modifiers);
    }
    QString Shown() const { return calc->Expr->toPlainText(); }
    // Fills the list widget directly, without the editor dialog, and drops the variables that were
    // there.
    void SetVariables(const QStringList& lines) {
        calc->VarList->clear();
        calc->VarList->addItems(lines);
    }

    std::unique_ptr<TCalc> calc;
    // Texts of the error boxes in the order they came; their number tells how many were raised.
    QStringList messages;
};

TEST_F(CalculationHistory, EachEndedCalculationIsOneEntry) {
    SetVariables({"r=2"});
    Calculate("r*3");
    Calculate("1/0");
    // Stops here if the message is absent, because messages[0] is read below as the outcome of the
    // failed entry.
    ASSERT_EQ(messages.size(), 1);
    // A repeat is one entry, with the outcome of its latest calculation.
    Calculate("r+1");
    // The first r+1 gave 3 with r=2; with r=5 it gives 6, so the outcome shows which of the two
    // calculations the entry holds.
    SetVariables({"r=5"});
    Calculate("r+1");
    EXPECT_EQ(KeptEntries(*calc->History),
              (std::vector<Kept>{{"r*3", "6", false}, {"1/0", messages[0], true}, {"r+1", "6", false}}));
    // Not a repeat once another calculation came between.
    Calculate("r*3");
    Calculate("r+1");
    // Both new calculations differ from the entry just before them, so the three entries become
    // five, although the same expressions are already further back.
    EXPECT_EQ(calc->History->Entries().size(), 5u);
}

TEST_F(CalculationHistory, ACancelledCalculationLeavesNoEntry) {
    Calculate("2+2");
    calc->FuncList->clear();
    // 2^24 is 16,777,216 calls of the last function, which keeps the worker busy while Escape is
    // sent.
    calc->FuncList->addItems(DoublingChain(24));
    calc->Expr->setPlainText("fa(1)");
    // Pressed directly and not through Calculate, which would wait for the end and leave nothing
    // to cancel.
    QTest::mouseClick(calc->bCalc, Qt::LeftButton);
    // Without this check a calculation that had already ended would let the test go on with
    // nothing to cancel.
    ASSERT_TRUE(calc->Calculating());
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calc->Calculating(); }, LoadedMachineWait));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(KeptEntries(*calc->History), (std::vector<Kept>{{"2+2", "4", false}}));
}

// The text in the box when recalling starts, the keys pressed, and the text
// after each.
TEST_F(CalculationHistory, CtrlUpAndDownStepAsAShellDoes) {
    Calculate("1+2");
    Calculate("1/0");
    Calculate("2*3");
    // In the first case a further Up at the oldest entry changes nothing and is not counted: the
    // next Down goes straight to 1/0. Down past the newest entry likewise stays at the typed text.
    const struct {
        const char* name;
        QString typed;
        std::vector<std::pair<Qt::Key, QString>> steps;
    } cases[] = {
        {"from a new text",
         "4-",
         {{Qt::Key_Up, "2*3"}, {Qt::Key_Up, "1/0"}, {Qt::Key_Up, "1+2"}, {Qt::Key_Up, "1+2"},
          {Qt::Key_Down, "1/0"}, {Qt::Key_Down, "2*3"}, {Qt::Key_Down, "4-"}, {Qt::Key_Down, "4-"}}},
        // The box still shows the newest entry: recalling it would change nothing.
        {"from the newest expression",
         "2*3",
         {{Qt::Key_Up, "1/0"}, {Qt::Key_Up, "1+2"}, {Qt::Key_Down, "1/0"}, {Qt::Key_Down, "2*3"},
          {Qt::Key_Up, "1/0"}}},
        {"from an earlier expression",
         "1/0",
         {{Qt::Key_Up, "2*3"}, {Qt::Key_Up, "1+2"}, {Qt::Key_Down, "2*3"}, {Qt::Key_Down, "1/0"}}},
        {"down first", "7", {{Qt::Key_Down, "7"}, {Qt::Key_Up, "2*3"}}},
    };
    // All cases share one calculator and its three entries, so each relies on the fresh typing to
    // end the recall of the case before. An entry equal to the typed text is passed over: from 1/0
    // the steps up are 2*3 and then 1+2, and the last Down returns to 1/0 as the typed text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calc->Expr->clear();
        QTest::keyClicks(calc->Expr, c.typed);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Key(c.steps[i].first);
            EXPECT_EQ(Shown(), c.steps[i].second) << "after step " << i + 1;
        }
    }
    // The one message comes from calculating 1/0 while the entries were made; recalling 1/0 must
    // not add a second.
    EXPECT_TRUE(messages.size() == 1) << "recalling calculates nothing";
}

TEST_F(CalculationHistory, EachRecallIsOneUndoStepAndAnEditEndsTheSteps) {
    Calculate("10+1");
    Calculate("20+2");
    calc->Expr->clear();
    // An unfinished expression will do, since the typed text is only kept and given back, not
    // calculated.
    QTest::keyClicks(calc->Expr, "3*(");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    ASSERT_EQ(Shown(), "10+1");
    EXPECT_EQ(calc->Expr->textCursor().position(), Shown().size()) << "the caret at the end";
    // One Ctrl+Z takes back one whole recall, from 10+1 to 20+2, and the next gives back the typed
    // text.
    Key(Qt::Key_Z);
    EXPECT_EQ(Shown(), "20+2");
    Key(Qt::Key_Z);
    EXPECT_EQ(Shown(), "3*(");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), "20+2");

    // The edited text is now the one typed: Ctrl+Down has nothing to return
    // to, and Ctrl+Up starts from the newest entry.
    QTest::keyClicks(calc->Expr, "*2");
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), "20+2*2");
    // This recall starts afresh, so the edited 20+2*2 becomes the text that Ctrl+Down returns to.
    Key(Qt::Key_Up);
    EXPECT_EQ(Shown(), "20+2");
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), "20+2*2");
}

// Used without the new keys, the box behaves as it always has: the arrows
// alone and with Shift move and select, and the undo history holds only
// what was typed.
TEST_F(CalculationHistory, WithoutItsKeysTheBoxIsUnchanged) {
    // Leaves an entry in the history, so that an arrow which recalled by mistake would show 5+5.
    Calculate("5+5");
    // setPlainText resets the undo history, so undo becomes available only if something edits the
    // box afterwards. The second line gives the plain Up key a line to move from.
    calc->Expr->setPlainText("1+\n2");
    calc->Expr->moveCursor(QTextCursor::End);
    QTest::keyClick(calc->Expr, Qt::Key_Up);
    EXPECT_EQ(Shown(), "1+\n2");
    EXPECT_EQ(calc->Expr->textCursor().blockNumber(), 0);
    QTest::keyClick(calc->Expr, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(calc->Expr->textCursor().hasSelection());
    EXPECT_FALSE(calc->Expr->document()->isUndoAvailable());

    // With no entries the keys change nothing.
    calc->History->Clear();
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), "1+\n2");
    EXPECT_FALSE(calc->Expr->document()->isUndoAvailable());
}

TEST_F(CalculationHistory, PutReplacesTheTextAsOneStepOnlyWhileTheBoxTakesInput) {
    QTest::keyClicks(calc->Expr, "8/");
    EXPECT_TRUE(calc->Recall->Put("pyth(3,4)"));
    EXPECT_EQ(Shown(), "pyth(3,4)");
    QTest::keyClick(calc->Expr, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "8/");

    // Created just before the refused Put, so the single beep expected below belongs to that
    // refusal.
    TBeepCounter beeps;
    // Disabling the window disables the expression box inside it as well.
    calc->setEnabled(false);
    EXPECT_FALSE(calc->Recall->Put("1"));
    calc->setEnabled(true);
    EXPECT_EQ(Shown(), "8/");
    EXPECT_EQ(beeps.Count, 1);
}

TEST_F(CalculationHistory, CtrlShiftCCopiesTheResultFromAnywhereInTheCalculator) {
    // Keyboard focus is given only in an active window, and the loop below moves it from widget to
    // widget.
    calc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    Calculate("1/3");
    const QString result = calc->ExprValue->toPlainText();
    ASSERT_EQ(result, "0.333333333333333");
    // A part of the result selected stays selected, and Ctrl+C there still
    // copies only that part.
    QTextCursor part = calc->ExprValue->textCursor();
    // Positions 2 to 5 are the first three digits after "0.", the 333 expected at the end.
    part.setPosition(2);
    part.setPosition(5, QTextCursor::KeepAnchor);
    calc->ExprValue->setTextCursor(part);
    for (QWidget* focused : std::vector<QWidget*>{calc->Expr, calc->bCalc, calc->ExprValue, calc->VarList,
                                                  calc->bEditFunc}) {
        SCOPED_TRACE(focused->accessibleName().toStdString());
        // Overwritten in each round, so a copy left from the round before cannot pass for a new
        // one.
        QGuiApplication::clipboard()->setText("before");
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), result);
    }
    EXPECT_EQ(calc->ExprValue->textCursor().selectedText(), "333");
    QTest::keyClick(calc->ExprValue, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "333");
    EXPECT_EQ(calc->Expr->toPlainText(), "1/3") << "the expression box is left alone";
}

// The history on its own: its bounds, in entries and in characters.
TEST(CalculationHistoryBounds, KeepsTheNewestThousandEntries) {
    TCalculationHistory history;
    // Five more than the limit are added, so the entries 1+0 to 5+0 drop out and 6+0 becomes the
    // oldest.
    for (int i = 1; i <= TCalculationHistory::MostEntries + 5; ++i)
        history.Add(QString::number(i) + "+0", QString::number(i), false);
    ASSERT_EQ(history.Entries().size(), static_cast<size_t>(TCalculationHistory::MostEntries));
    EXPECT_EQ(history.Entries().front().Expression, "6+0");
    EXPECT_EQ(history.Entries().back().Expression, QString::number(TCalculationHistory::MostEntries + 5) + "+0");
}

TEST(CalculationHistoryBounds, ALongTextIsWholeOnlyWhileItsEntryIsTheNewest) {
    TCalculationHistory history;
    QString huge;
    // Even places get 1 and odd places +, so the loop ends on a plus and the 1 added after it
    // completes a sum of 5,000,001 characters.
    for (int i = 0; i < 5'000'000; ++i) huge += i % 2 ? u'+' : u'1';
    huge += u'1';
    const QString message = QStringLiteral("无法识别: ") + huge;
    history.Add(huge, message, true);
    EXPECT_EQ(history.Entries().back().Expression, huge);
    EXPECT_EQ(history.Entries().back().Outcome, message);
    EXPECT_FALSE(history.Entries().back().Shortened);

    // Adding this entry is what shortens the long one, which is no longer the newest.
    history.Add("1+1", "2", false);
    const THistoryEntry& older = history.Entries().front();
    EXPECT_TRUE(older.Shortened);
    EXPECT_LE(older.Expression.size(), TCalculationHistory::LongestKeptWhole + 1);
    // The start and the end both survive, so the cut falls in the middle of the text.
    EXPECT_TRUE(older.Expression.startsWith(huge.first(TCalculationHistory::LongestKeptWhole / 2)));
    EXPECT_TRUE(older.Expression.endsWith(huge.last(TCalculationHistory::LongestKeptWhole / 2 - 1)));
    EXPECT_TRUE(older.Outcome.startsWith(QStringLiteral("无法识别: 1+1")));
    EXPECT_LE(older.Outcome.size(), TCalculationHistory::LongestKeptWhole + 1);
}

TEST(CalculationHistoryBounds, OlderEntriesStayWithinTheCharacterBound) {
    TCalculationHistory history;
    const qsizetype each = TCalculationHistory::LongestKeptWhole;
    for (int i = 0; i < 100; ++i) {
        // The leading number makes each expression different, so none is merged as a repeat. The
        // length is the limit less 7 or 6 characters, so no entry is long enough to be shortened
        // and the total can only be held down by dropping old ones.
        const QString expression = QString::number(i) + QString(each - 10, u'0') + "+1";
        history.Add(expression, QString::number(i), false);
        EXPECT_LE(history.OlderCharacters(), TCalculationHistory::MostCharacters);
        EXPECT_EQ(history.Entries().back().Expression, expression) << "the newest is whole";
    }
    // Some entries must have been dropped, but not nearly all of them.
    EXPECT_GT(history.Entries().size(), 10u);
    EXPECT_LT(history.Entries().size(), 100u);
}

// A shortened expression is not the text that was calculated: recall passes
// over it.
TEST(CalculationHistoryBounds, RecallPassesOverAShortenedExpression) {
    TCalculationHistory history;
    QPlainTextEdit box;
    // Given the addresses of the box and the history, so it is declared after them and destroyed
    // before them.
    THistoryRecall recall(&box, &history);
    history.Add("1+1", "2", false);
    // One character over the limit; it is whole while it is the newest and shortened once 2+2
    // follows.
    history.Add(QString(TCalculationHistory::LongestKeptWhole + 1, u'1'), "1", false);
    history.Add("2+2", "4", false);
    ASSERT_TRUE(history.Entries()[1].Shortened);
    EXPECT_TRUE(recall.Older());
    EXPECT_EQ(box.toPlainText(), "2+2");
    EXPECT_TRUE(recall.Older());
    EXPECT_EQ(box.toPlainText(), "1+1");
    // Nothing older is left: the call returns false and the box keeps 1+1, so the next step
    // forward is 2+2.
    EXPECT_FALSE(recall.Older());
    EXPECT_TRUE(recall.Newer());
    EXPECT_EQ(box.toPlainText(), "2+2");
    // The last step forward returns to the text the box had before recalling, which was empty.
    EXPECT_TRUE(recall.Newer());
    EXPECT_EQ(box.toPlainText(), "");
}

TEST(CalculationHistoryBounds, RemoveAndClearTellOfTheChange) {
    TCalculationHistory history;
    int changes = 0;
    QObject::connect(&history, &TCalculationHistory::Changed, [&] { ++changes; });
    for (const char* expression : {"1", "2", "3"}) history.Add(expression, expression, false);
    EXPECT_EQ(changes, 3);
    // Two entries go in one call and Changed comes once, which takes the count from 3 to 4.
    history.Remove({history.Entries()[0].Id, history.Entries()[2].Id});
    EXPECT_EQ(KeptEntries(history), (std::vector<Kept>{{"2", "2", false}}));
    history.Remove({12345});
    EXPECT_EQ(changes, 4) << "removing nothing is no change";
    history.Clear();
    // The second Clear finds the history empty and must stay silent, so the count ends at 5 and
    // not 6.
    history.Clear();
    EXPECT_TRUE(history.Entries().empty());
    EXPECT_EQ(changes, 5);
}

}  // namespace
