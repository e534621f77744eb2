// The calculator window driven through its real widgets: typing, the key
// filter, Calculate with its error box, the lists, the splitters and the names
// that assistive tools read.
#include <QAccessible>
#include <QApplication>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CalculationWaiting.h"
#include "LocaleEnvironment.h"
#include "Engine.h"
#include "calc/CalcWindow.h"
#include "common/ErrorBox.h"
#include "controls/KSplitter.h"

namespace {

using namespace pelnix;

struct ErrorBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
};

QStringList LinesOf(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

std::vector<std::string> StdLinesOf(const QListWidget* list) {
    std::vector<std::string> lines;
    for (const QString& line : LinesOf(list)) lines.push_back(line.toStdString());
    return lines;
}

void SetLines(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

// Function lines whose calls double at each level: fa calls fb twice, and so
// on down to the last, which returns its argument; 2^levels calls in all.
QStringList DoublingChain(int levels) {
    const auto name = [](int level) {
        QString text = "f";
        for (QChar digit : QString::number(level)) text += QChar(u'a' + digit.digitValue());
        return text;
    };
    QStringList lines;
    for (int level = 0; level < levels; ++level)
        lines << QString("%1(x) = %2(x)+%2(x)").arg(name(level), name(level + 1));
    lines << name(levels) + "(x) = x";
    return lines;
}

// A shown calculator window; error boxes are recorded instead of shown.
class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QLocale::system().decimalPoint() != QStringLiteral("."))
            GTEST_SKIP() << "these cases are written for the decimal point";
        calc = std::make_unique<TCalc>();
        calc->resize(900, 600);
        calc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        TErrorBox::Shown = [this](QWidget* shown) {
            const auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            boxes.push_back({box->text(), box->windowTitle(), box->icon()});
        };
    }
    void TearDown() override { TErrorBox::Shown = nullptr; }

    void Type(const QString& text) { QTest::keyClicks(calc->Expr, text); }
    void ClickCalculate() {
        QTest::mouseClick(calc->bCalc, Qt::LeftButton);
        AwaitCalculation(*calc);
    }
    // Starts a calculation that runs until it is cancelled.
    void StartEndlessCalculation(const QString& after = QString()) {
        SetLines(calc->FuncList, DoublingChain(30));
        calc->Expr->setPlainText("fa(1)" + after);
        QTest::mouseClick(calc->bCalc, Qt::LeftButton);
        ASSERT_TRUE(calc->Calculating());
    }
    // Esc and the end of the calculation it cancels.
    void PressEscAndAwaitTheEnd() {
        QTest::keyClick(calc.get(), Qt::Key_Escape);
        // A loaded machine may take its time; how soon Esc stops a calculation
        // is the benchmarks' to measure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !calc->Calculating(); }, LoadedMachineWait))
            << "Esc stops a calculation";
    }
    // Replaces the expression by typing it, then presses Calculate.
    QString Calculate(const QString& expression) {
        calc->Expr->clear();
        Type(expression);
        ClickCalculate();
        return Result();
    }
    QString Result() const { return calc->ExprValue->toPlainText(); }

    // A drag of a splitter bar with the left button, through the proposed
    // sizes of the control it resizes (which lies right of or below the bar);
    // beforeRelease sees the drag at its last move.
    void DragToSizes(KSplitter* bar, int startSize, const std::vector<int>& sizes,
                     const std::function<void()>& beforeRelease = {}) {
        const QPoint grip(1, 1);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &event);
        };
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        QPoint at = grip;
        for (int size : sizes) {
            const int shift = startSize - size;
            at = grip + (horizontal ? QPoint(shift, 0) : QPoint(0, shift));
            send(QEvent::MouseMove, at, Qt::LeftButton);
        }
        if (beforeRelease) beforeRelease();
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // Each bar with the control it resizes, that control's first size, and
    // the size its OnCanResize refuses from there down.
    struct SplitterLimit {
        const char* name;
        KSplitter* bar;
        QWidget* resized;
        int startSize, limit;
    };
    std::vector<SplitterLimit> SplitterLimits() const {
        return {{"SpLR", calc->SpLR, calc->VF, 382, 298},
                {"SpTB1", calc->SpTB1, calc->ResultView, 98, 98},
                {"SpTB2", calc->SpTB2, calc->FuncView, 186, 186}};
    }

    std::unique_ptr<TCalc> calc;
    std::vector<ErrorBox> boxes;
};

TEST_F(CalcWindowTest, OpensWithAnEmptyExpressionAndTheStartLines) {
    EXPECT_EQ(calc->windowTitle(), QStringLiteral("表达式解析器"));
    EXPECT_TRUE(calc->Expr->toPlainText().isEmpty());
    EXPECT_FALSE(calc->bCalc->isEnabled());
    EXPECT_TRUE(Result().isEmpty());
    EXPECT_EQ(LinesOf(calc->VarList), (QStringList{"pi=3.14159265358979", "g=9.8"}));
    EXPECT_EQ(LinesOf(calc->FuncList), (QStringList{"pyth(x,y) = (x^2+y^2)^.5", "reci(n) = n^-1",
                                                    "child_count(a, b) = a*b"}));
}

TEST_F(CalcWindowTest, KeepsItsFixedSizesAndGivesGrowthToTheExpression) {
    const int exprHeight = calc->Expr->height();
    for (const QSize size : {QSize(900, 600), QSize(1200, 800)}) {
        calc->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(calc->VF->width(), 382);
        EXPECT_EQ(calc->ResultView->height(), 98);
        EXPECT_EQ(calc->FuncView->height(), 186);
        EXPECT_EQ(calc->CtrlBar->height(), 37);
        EXPECT_EQ(calc->VLCtrller->width(), 83);
        EXPECT_EQ(calc->lExpr->height(), 18);
    }
    EXPECT_EQ(calc->Expr->height(), exprHeight + 200);
    EXPECT_EQ(calc->bCalc->geometry(), QRect(1, 7, 77, 23));
    EXPECT_EQ(calc->bEditFunc->geometry(), QRect(5, 84, 77, 23));
    EXPECT_EQ(calc->VarList->sizeHintForRow(0), 20);
}

TEST_F(CalcWindowTest, CalculateFollowsTheExpressionBox) {
    Type("7");
    EXPECT_TRUE(calc->bCalc->isEnabled());
    QTest::keyClick(calc->Expr, Qt::Key_Backspace);
    EXPECT_FALSE(calc->bCalc->isEnabled());
    // A pasted text of blanks is not empty.
    QGuiApplication::clipboard()->setText("   ");
    calc->Expr->paste();
    EXPECT_TRUE(calc->bCalc->isEnabled());
}

TEST_F(CalcWindowTest, TypedEnterBlankAndAtSignAreDiscarded) {
    Type("1 + 2@3");
    QTest::keyClick(calc->Expr, Qt::Key_Return);
    QTest::keyClick(calc->Expr, Qt::Key_Enter);
    QTest::keyClick(calc->Expr, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(calc->Expr->toPlainText(), QStringLiteral("1+23"));
    // Enter neither broke the line nor pressed Calculate.
    EXPECT_TRUE(Result().isEmpty());
}

TEST_F(CalcWindowTest, PastedTextGetsInWhole) {
    QGuiApplication::clipboard()->setText("1 +\n2@");
    calc->Expr->paste();
    EXPECT_EQ(calc->Expr->toPlainText(), QStringLiteral("1 +\n2@"));
}

// What an input method commits is typed text: the same characters are
// discarded as from the keys, however many one commit carries; the pre-edit
// shown while composing is left as it is.
TEST_F(CalcWindowTest, CommittedTextIsFilteredAsTypedText) {
    const struct {
        QString commit, expected;
    } cases[] = {
        {"ni hao", "1+nihao"},     // a pinyin composition committed as it was typed
        {"@", "1+"},               // Unicode input of "@"
        {" ", "1+"},
        {"\r", "1+"},
        {"\n", "1+"},
        {"1 @2", "1+12"},          // a quick phrase
        {"你好", "1+你好"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commit.toStdString());
        calc->Expr->setPlainText("1+");
        calc->Expr->moveCursor(QTextCursor::End);
        QInputMethodEvent composing("ni hao", {});
        QCoreApplication::sendEvent(calc->Expr, &composing);
        EXPECT_EQ(calc->Expr->textCursor().block().layout()->preeditAreaText(), QStringLiteral("ni hao"));
        QInputMethodEvent committed;
        committed.setCommitString(c.commit);
        QCoreApplication::sendEvent(calc->Expr, &committed);
        EXPECT_EQ(calc->Expr->toPlainText(), c.expected);
    }
}

TEST_F(CalcWindowTest, CalculatesWithTheStartLines) {
    const struct {
        QString expression, value;
    } cases[] = {
        {"pyth(3,4)", "5"},       {"pi*2", "6.28318530717958"}, {"reci(4)", "0.25"},
        {"child_count(2,3)", "6"}, {"g*2", "19.6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Calculate(c.expression), c.value) << c.expression.toStdString();
    EXPECT_TRUE(boxes.empty());
    // Every line reached the registries, the function lines without blanks.
    const TCVFManager& active = calc->Engine().ActiveCVF;
    EXPECT_EQ(active.Variables->Count(), 2);
    EXPECT_EQ(active.Functions->Count(), 3);
    EXPECT_EQ(active.Functions->Lookup("child_count"), "child_count(a,b)=a*b");
}

TEST_F(CalcWindowTest, EditedListsReachTheNextCalculation) {
    calc->VarList->addItem("x=2");
    calc->FuncList->addItem("sq(a) = a * a");
    EXPECT_EQ(Calculate("sq(x)+x"), "6");
    SetLines(calc->VarList, {});
    SetLines(calc->FuncList, {});
    EXPECT_EQ(Calculate("sin(0)+2"), "2");
    EXPECT_TRUE(boxes.empty());
}

// Each failure shows one error box; the result box keeps the last value and
// the registries keep what was added before the failure.
TEST_F(CalcWindowTest, AFailureShowsTheErrorBoxAndKeepsTheResult) {
    const struct {
        QStringList vars, funcs;
        QString expression;
        std::string shown;
        int variablesAdded;
    } cases[] = {
        {{"a=1", "x=1.2.3"}, {"f(x)=x"}, "a", FormatMessage(msg::NotAFloat, "1.2.3") + ".", 1},
        // A message ending in an apostrophe gets no ".".
        {{}, {}, "pi", FormatMessage(msg::VariableNotFound, "pi"), 0},
        {{}, {}, "pyth(3,4)", FormatMessage(msg::FunctionNotFound, "pyth") + ".", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        SetLines(calc->VarList, {"pi=3.14159265358979"});
        SetLines(calc->FuncList, {});
        ASSERT_EQ(Calculate("pi"), "3.14159265358979");
        boxes.clear();
        SetLines(calc->VarList, c.vars);
        SetLines(calc->FuncList, c.funcs);
        Calculate(c.expression);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), c.shown);
        EXPECT_EQ(boxes[0].title, ApplicationTitle);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Result(), "3.14159265358979");
        EXPECT_EQ(calc->Engine().ActiveCVF.Variables->Count(), c.variablesAdded);
        EXPECT_EQ(calc->Engine().ActiveCVF.Functions->Count(), 0);
    }
    // The program goes on.
    SetLines(calc->VarList, {});
    EXPECT_EQ(Calculate("1+1"), "2");
}

// Blanks pasted into the box reach the engine as they are: the window shows
// whatever the engine makes of exactly that text.
TEST_F(CalcWindowTest, PastedBlanksReachTheEngineUnchanged) {
    std::string expected;
    try {
        pelnix::TEngine engine;
        expected = pelnix::Calculate(engine, StdLinesOf(calc->VarList), StdLinesOf(calc->FuncList), "   ");
    } catch (const Exception& error) {
        expected = ErrorBoxText(error.Message);
    }
    QGuiApplication::clipboard()->setText("   ");
    calc->Expr->paste();
    ClickCalculate();
    const QString shown = boxes.empty() ? Result() : boxes.back().text;
    EXPECT_EQ(shown.toStdString(), expected);
}

TEST_F(CalcWindowTest, EnterInAListPressesCalculateWhenItIsEnabled) {
    for (QListWidget* list : {calc->VarList, calc->FuncList}) {
        calc->Expr->clear();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(Result().isEmpty());
        Type("1+1");
        QTest::keyClick(list, Qt::Key_Return);
        AwaitCalculation(*calc);
        EXPECT_EQ(Result(), "2");
        calc->ExprValue->clear();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CalcWindowTest, EscCancelsALongCalculationWhileTheWindowAnswers) {
    ASSERT_EQ(Calculate("1+1"), "2");
    StartEndlessCalculation();
    bool answered = false;
    QTimer::singleShot(0, calc.get(), [&] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, LoadedMachineWait)) << "events are handled meanwhile";
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor; },
        5000))
        << "the busy cursor shows after a short moment";
    ASSERT_TRUE(calc->Calculating());
    PressEscAndAwaitTheEnd();
    EXPECT_EQ(Result(), "2") << "the result box keeps its text";
    EXPECT_TRUE(boxes.empty()) << "a cancelled calculation shows no error box";
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The engine is left as after any failure: the next calculation runs as always.
    SetLines(calc->FuncList, {"sq(a) = a*a"});
    EXPECT_EQ(Calculate("sq(3)+pi*0"), "9");
}

TEST_F(CalcWindowTest, TheCalculatorTakesNoInputWhileItCalculates) {
    calc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    StartEndlessCalculation();
    EXPECT_FALSE(calc->isEnabled());
    QTest::keyClicks(calc->Expr, "+2");
    EXPECT_EQ(calc->Expr->toPlainText(), "fa(1)");
    QTest::mouseClick(calc->bEmptyVarList, Qt::LeftButton);
    QTest::keyClick(calc->VarList, Qt::Key_Delete);
    EXPECT_EQ(calc->VarList->count(), 2);
    QTest::mouseClick(calc->bCalc, Qt::LeftButton);
    PressEscAndAwaitTheEnd();
    EXPECT_TRUE(calc->bCalc->hasFocus()) << "the focus comes back where it was";
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Result().isEmpty()) << "no second calculation ran";
}

TEST_F(CalcWindowTest, AnErrorAtTheEndOfALongCalculationShowsTheErrorBox) {
    SetLines(calc->FuncList, DoublingChain(17));
    calc->Expr->setPlainText("fa(1)+nowhere");
    QTest::mouseClick(calc->bCalc, Qt::LeftButton);
    EXPECT_TRUE(calc->Calculating());
    AwaitCalculation(*calc);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), ErrorBoxText(FormatMessage(msg::VariableNotFound, "nowhere")));
    EXPECT_TRUE(Result().isEmpty());
    EXPECT_TRUE(calc->isEnabled());
}

TEST_F(CalcWindowTest, ClosingTheWindowWhileItCalculatesStopsTheCalculation) {
    StartEndlessCalculation();
    calc.reset();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The running calculation has its own copy of the separator: a change of the
// locale is taken at once, and the next calculation reads with it.
TEST_F(CalcWindowTest, ALocaleChangeIsTakenAtOnceEvenWhileCalculating) {
    SetLines(calc->VarList, {"half=0,5"});
    calc->DecimalSeparator = ',';
    StartEndlessCalculation();
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(calc.get(), &changed);
    EXPECT_EQ(calc->DecimalSeparator, '.');
    PressEscAndAwaitTheEnd();
    EXPECT_EQ(calc->DecimalSeparator, '.');
    // The line written with the old separator no longer reads.
    Calculate("half");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), FormatMessage(msg::NotAFloat, "0,5") + ".");
    boxes.clear();
    SetLines(calc->VarList, {"half=0.5"});
    EXPECT_EQ(Calculate("half*3"), "1.5");
}

// A message that quotes a million digits is shown at once, shortened in the
// middle; the box still holds the whole message, and Ctrl+C copies it whole.
TEST_F(CalcWindowTest, ALongMessageIsShownShortenedAndCopiedWhole) {
    const std::string digits(1000000, '7');
    const QString message = QString::fromStdString(ErrorBoxText(FormatMessage(msg::NotAFloat, digits)));
    QString shown, kept, copied;
    QStringList lines;
    TErrorBox::Shown = [&](QWidget* box) {
        const auto* errorBox = qobject_cast<TErrorMessageBox*>(box);
        ASSERT_NE(errorBox, nullptr);
        shown = errorBox->text().remove(QChar(0x200B));
        lines = errorBox->text().split(QChar(0x200B));
        kept = errorBox->Message();
        box->show();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        box->close();
    };
    calc->Expr->setPlainText(QString::fromStdString(digits));
    ClickCalculate();
    EXPECT_EQ(kept, message);
    EXPECT_LE(shown.size(), TErrorMessageBox::LongestShown + 1);
    EXPECT_TRUE(shown.startsWith(message.first(TErrorMessageBox::LongestShown / 2)));
    EXPECT_TRUE(shown.endsWith(message.last(TErrorMessageBox::LongestShown / 2 - 1)));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("777' is not a valid floating point value.")));
    EXPECT_EQ(shown.count(QStringLiteral("…")), 1);
    // The run may break anywhere, so that the box wraps it instead of cutting it.
    EXPECT_GT(lines.size(), 2 * (TErrorMessageBox::LongestShown / TErrorMessageBox::LongestUnbrokenRun) / 3);
    for (const QString& piece : lines) EXPECT_LE(piece.size(), TErrorMessageBox::LongestUnbrokenRun + 40);
    EXPECT_EQ(copied, "---------------------------\nKorvane Pelnix\n---------------------------\n" + message +
                          "\n---------------------------\nOK   \n---------------------------\n");
}

// A message up to the longest shown is shown whole; one character more, and
// the middle gives way to "…". Ctrl+C copies a short message just the same.
TEST(ErrorMessageBox, OnlyAMessageLongerThanTheLongestShownIsShortened) {
    const qsizetype longest = TErrorMessageBox::LongestShown;
    const QString whole = QString(longest - 1, u'x') + u'.';
    EXPECT_EQ(TErrorMessageBox::Shortened(whole), whole);
    const QString longer = u'a' + QString(longest, u'x') + u'z';
    const QString shortened = TErrorMessageBox::Shortened(longer);
    EXPECT_EQ(shortened.size(), longest);
    EXPECT_TRUE(shortened.startsWith(u'a'));
    EXPECT_TRUE(shortened.endsWith(u'z'));
    EXPECT_EQ(shortened[longest / 2], QChar(u'…'));
    // A character outside the basic plane is kept whole on both sides of the cut.
    const QString wide = QString(longest, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("😀"));
    const QString cut = TErrorMessageBox::Shortened(wide);
    EXPECT_FALSE(cut[cut.indexOf(u'…') - 1].isHighSurrogate());
    EXPECT_FALSE(cut[cut.indexOf(u'…') + 1].isLowSurrogate());
}

// While a calculation runs, the lists are disabled and their items drawn in
// the disabled colours; the enabled colours come back as soon as it ends or
// is cancelled.
TEST_F(CalcWindowTest, ListItemsShowTheDisabledColoursWhileACalculationRuns) {
    SetLines(calc->FuncList, DoublingChain(30));
    calc->Expr->setPlainText("fa(1)");
    for (QListWidget* list : {calc->VarList, calc->FuncList}) {
        // Unsmoothed, every pixel of a text has the text colour.
        QFont font = list->font();
        font.setStyleStrategy(QFont::NoAntialias);
        list->setFont(font);
        list->setCurrentRow(0);
    }
    const auto coloursOf = [](QListWidget* list) {
        const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int row = 0; row < std::min(list->count(), 2); ++row) {
            const QRect item = list->visualItemRect(list->item(row)).adjusted(1, 1, -1, -1);
            for (int y = item.top(); y <= item.bottom(); ++y)
                for (int x = item.left(); x <= item.right(); ++x) colours.insert(image.pixel(x, y));
        }
        return colours;
    };
    const QRgb black = QColor(Qt::black).rgb(), orange = QColor(0xFD, 0x79, 0x02).rgb();
    const auto expectEnabledColours = [&](const char* when) {
        for (QListWidget* list : {calc->VarList, calc->FuncList}) {
            const QSet<QRgb> colours = coloursOf(list);
            const QRgb disabled = list->palette().color(QPalette::Disabled, QPalette::Text).rgb();
            EXPECT_TRUE(colours.contains(black) && colours.contains(orange)) << when;
            EXPECT_FALSE(colours.contains(disabled)) << when;
        }
    };
    expectEnabledColours("before");
    QTest::mouseClick(calc->bCalc, Qt::LeftButton);
    ASSERT_TRUE(calc->Calculating());
    for (QListWidget* list : {calc->VarList, calc->FuncList}) {
        ASSERT_FALSE(list->isEnabled());
        const QSet<QRgb> colours = coloursOf(list);
        EXPECT_TRUE(colours.contains(list->palette().color(QPalette::Disabled, QPalette::Text).rgb()));
        EXPECT_FALSE(colours.contains(black));
        EXPECT_FALSE(colours.contains(orange));
    }
    PressEscAndAwaitTheEnd();
    expectEnabledColours("cancelled");
}

// After a paste of any size the expression box shows the end of the text,
// where the cursor is, and its scroll bar shows the view: the thumb at the
// bottom.
TEST_F(CalcWindowTest, TheExpressionsScrollBarFollowsTheViewAfterAPaste) {
    QScrollBar* bar = calc->Expr->verticalScrollBar();
    for (const QString& piece : {QStringLiteral("1+ "), QStringLiteral("9")}) {
        for (const qsizetype length : {qsizetype(20000), qsizetype(100000), qsizetype(1000000)}) {
            SCOPED_TRACE(::testing::Message() << length << " characters of " << piece.toStdString());
            calc->Expr->clear();
            calc->Expr->setFocus();
            QString text;
            while (text.size() < length) text += piece;
            QGuiApplication::clipboard()->setText(text.left(length));
            QTest::keyClick(calc->Expr, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_TRUE(calc->Expr->viewport()->rect().contains(calc->Expr->cursorRect())) << "the end is in view";
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_EQ(bar->value(), bar->maximum());
        }
    }
}

// A drag stops at the last size the bar accepts; a mouse that jumps past the
// limit in one motion, as a fast one does, takes the bar to the limit all the
// same, as a slow one would.
TEST_F(CalcWindowTest, SplittersStopAtTheirLimits) {
    for (const SplitterLimit& c : SplitterLimits()) {
        SCOPED_TRACE(c.name);
        const auto size = [&] {
            return c.bar->orientation() == Qt::Horizontal ? c.resized->width() : c.resized->height();
        };
        EXPECT_EQ(c.bar->ResizedControl(), c.resized);
        ASSERT_EQ(size(), c.startSize);
        // The smallest size a drag from the first size reaches.
        const int lowest = c.startSize > c.limit ? c.limit + 1 : c.startSize;
        const struct {
            std::vector<int> sizes;  // from the size the last drag left
            int ends;
        } drags[] = {
            {{c.limit}, lowest},
            {{c.startSize + 50}, c.startSize + 50},
            {{c.limit + 1, c.limit, c.limit - 40}, c.limit + 1},
            {{c.startSize + 50}, c.startSize + 50},
            {{c.limit - 40}, c.limit + 1},
            {{c.startSize + 60}, c.startSize + 60},
            {{c.limit}, c.limit + 1},
            {{c.startSize + 50, c.limit - 3000}, c.limit + 1},
            {{c.startSize + 70, c.limit + 10, c.limit - 3000}, c.limit + 1},
        };
        for (const auto& drag : drags) {
            DragToSizes(c.bar, size(), drag.sizes);
            EXPECT_EQ(size(), drag.ends) << "last proposal " << drag.sizes.back();
        }
    }
}

// During a drag the hatched line stands where the last accepted size puts
// the bar, however far past the limit the mouse goes, also when it gets there
// in one motion, and the release puts the bar there.
TEST_F(CalcWindowTest, TheHatchedLineStopsWhereTheBarWillStop) {
    for (const SplitterLimit& c : SplitterLimits()) {
        SCOPED_TRACE(c.name);
        const bool horizontal = c.bar->orientation() == Qt::Horizontal;
        const auto* host = static_cast<QSplitter*>(c.bar->parentWidget());
        const auto size = [&] { return horizontal ? c.resized->width() : c.resized->height(); };
        for (const std::vector<int>& motions :
             {std::vector<int>{c.limit + 20, c.limit + 1, c.limit - 40, 0}, std::vector<int>{c.limit - 40}}) {
            DragToSizes(c.bar, size(), {c.startSize + 50});
            std::optional<int> line;
            DragToSizes(c.bar, size(), motions, [&] {
                // As during a user's drag, the window handles what the moves asked for.
                QCoreApplication::processEvents();
                for (const KSplitterPattern* pattern : calc->findChildren<KSplitterPattern*>())
                    if (pattern->isVisible()) {
                        const QPoint at = host->mapFrom(pattern->parentWidget(), pattern->pos());
                        line = horizontal ? at.x() : at.y();
                    }
            });
            ASSERT_TRUE(line.has_value()) << motions.size() << " motions";
            EXPECT_EQ(size(), c.limit + 1) << motions.size() << " motions";
            const QRect before = host->widget(0)->geometry();
            EXPECT_EQ(*line, horizontal ? before.right() + 1 : before.bottom() + 1) << motions.size() << " motions";
            EXPECT_EQ(host->count(), 2) << "the line is no pane of the splitter";
        }
    }
}

// However far a bar is dragged, the other side keeps 30 pixels: the
// expression side, the expression box and the variable area never vanish
// with the keyboard focus in them.
TEST_F(CalcWindowTest, SplittersLeaveTheOtherSideItsSmallestSize) {
    const struct {
        const char* name;
        KSplitter* bar;
        QWidget* resized;
        QWidget* kept;
        QWidget* focused;
    } cases[] = {
        {"SpLR", calc->SpLR, calc->VF, calc->ExprEditor, calc->Expr},
        {"SpTB1", calc->SpTB1, calc->ResultView, calc->Expr, calc->Expr},
        {"SpTB2", calc->SpTB2, calc->FuncView, calc->VarView, calc->VarList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool horizontal = c.bar->orientation() == Qt::Horizontal;
        const auto extent = [&](const QWidget* w) { return horizontal ? w->width() : w->height(); };
        c.focused->setFocus();
        const int start = extent(c.resized);
        const int total = start + extent(c.kept);
        DragToSizes(c.bar, start, {start + 5000});
        QCoreApplication::processEvents();
        EXPECT_EQ(extent(c.kept), 30);
        EXPECT_EQ(extent(c.resized), total - 30);
        EXPECT_TRUE(c.focused->hasFocus());
        EXPECT_FALSE(c.focused->visibleRegion().isEmpty());
    }
}

// A long line is cut at the list's edge; the lists never scroll sideways.
TEST_F(CalcWindowTest, ListsShowNoHorizontalScrollBar) {
    for (QListWidget* list : {calc->VarList, calc->FuncList}) {
        list->addItem(QString(400, u'x') + QStringLiteral("=1"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << list->accessibleName().toStdString();
    }
}

TEST_F(CalcWindowTest, ControlsCarryTheirAccessibleNames) {
    const struct {
        QWidget* control;
        QString name;
    } cases[] = {
        {calc->Expr, "表达式(E):"},      {calc->bCalc, "计算(C)"},
        {calc->ExprValue, "结果(R):"},   {calc->VarList, "变量表(V):"},
        {calc->FuncList, "函数表(F):"},  {calc->bAddVar, "添加(A)..."},
        {calc->bDeleteFunc, "删除(D)"},  {calc->bEmptyVarList, "清空(E)"},
        {calc->bEditFunc, "编辑(E)..."}, {calc->lResult, "结果(R):"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.control->accessibleName(), c.name);
    EXPECT_EQ(calc->lExpr->buddy(), calc->Expr);
}

TEST_F(CalcWindowTest, AssistiveToolsReadTheResult) {
    Calculate("6*7");
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(calc->ExprValue);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->textInterface(), nullptr);
    EXPECT_EQ(result->textInterface()->text(0, result->textInterface()->characterCount()), "42");
}

TEST_F(CalcWindowTest, TabVisitsTheControlsInOrder) {
    const std::vector<QWidget*> order = {
        calc->Expr,     calc->bCalc,    calc->ExprValue,   calc->VarList,      calc->bAddVar,
        calc->bDeleteVar, calc->bEmptyVarList, calc->bEditVar, calc->FuncList, calc->bAddFunc,
        calc->bDeleteFunc, calc->bClearFuncList, calc->bEditFunc};
    Type("1");  // so that Calculate can take the focus
    calc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    calc->Expr->setFocus();
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, order);
}

// In a locale with a decimal comma the start lines are written with the comma
// and Calculate works without touching the lists. The system locale is read
// once per process, so the case runs in a child process with that locale.
TEST(CalcWindowCommaLocale, CalculatesWithTheStartLines) {
    if (QLocale::system().decimalPoint() != QStringLiteral(",")) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("PELNIX_COMMA_CHILD")) << "the locale did not change";
        // The platform's way: the environment on Linux, the user's regional
        // settings on Windows.
        const pelnix::testing::TCommaLocale comma;
        if (!comma.Missing().empty()) GTEST_SKIP() << comma.Missing();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const std::string& setting : comma.Environment()) {
            const QString text = QString::fromStdString(setting);
            environment.insert(text.section(u'=', 0, 0), text.section(u'=', 1));
        }
        environment.insert("PELNIX_COMMA_CHILD", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=CalcWindowCommaLocale.*"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }
    TCalc calc;
    EXPECT_EQ(LinesOf(calc.VarList), (QStringList{"pi=3,14159265358979", "g=9,8"}));
    EXPECT_EQ(calc.FuncList->item(0)->text(), QStringLiteral("pyth(x,y) = (x^2+y^2)^0,5"));
    const struct {
        QString expression, value;
    } cases[] = {{"pyth(3,4)", "5"}, {"pi*2", "6,28318530717958"}};
    for (const auto& c : cases) {
        calc.Expr->setPlainText(c.expression);
        calc.bCalc->click();
        AwaitCalculation(calc);
        EXPECT_EQ(calc.ExprValue->toPlainText(), c.value);
    }
    // A change of the regional settings is read again.
    calc.DecimalSeparator = '.';
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&calc, &changed);
    EXPECT_EQ(calc.DecimalSeparator, ',');
}

}  // namespace
