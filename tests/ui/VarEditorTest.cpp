// The variable editor: what its two boxes let through, the name's length, and
// how the dialog hands its item back.
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "BeepCounter.h"
#include "DialogScript.h"
#include "EditorClosing.h"
#include "Engine.h"
#include "WidgetDriving.h"
#include "calc/VarEditor.h"

namespace {

// Drives the editor's boxes with key presses, pastes, input method commits and setText, then
// compares what the box holds and, in many cases, how often it beeped. GoogleTest builds a new
// fixture for every test, so the dialog and Beeps.Count start fresh there but carry over between
// the cases looped through inside one test. The layout and exchange tests do without the fixture:
// one makes its own dialog, the other goes through RunVarEditor and acts on the dialog from a
// scripted step.
class VarEditorTyping : public testing::Test {
protected:
    void SetUp() override { Dialog.show(); }

    TVarEd Dialog{nullptr};
    TBeepCounter Beeps;
};

// What only labels a failure; Typed goes through Type one character at a time, so a filter sees
// each character separately.
struct TypingCase {
    const char* What;
    QString Typed;
    QString Expected;
    int ExpectedBeeps;
};

// A digit is refused only when it would be the whole name. In "77x" the first 7 stands alone and
// is removed with a beep, the second meets an empty box again and goes the same way, and x stays:
// "x" and 2 beeps.
TEST_F(VarEditorTyping, NameBoxRefusesFifteenCharactersWithABeep) {
    const TypingCase cases[] = {
        {"letters and digits", "ab12", "ab12", 0},
        {"the fifteen", " %&()*+-/<>@\\^|", "", 15},
        {"the fifteen among letters", "a b+c", "abc", 2},
        {"other punctuation", "_.,=!#$:;'\"?[]{}~`", "_.,=!#$:;'\"?[]{}~`", 0},
        {"Chinese", "变量x", "变量x", 0},
        {"a digit first", "7", "", 1},
        {"digits first, each", "77x", "x", 2},
        {"a digit after a letter", "x7", "x7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Dialog.VarName->clear();
        // Beeps outlives the case, so the count restarts here; doing it after clear() leaves out
        // anything clearing might add.
        Beeps.Count = 0;
        Type(Dialog.VarName, c.Typed);
        EXPECT_EQ(Dialog.VarName->text(), c.Expected);
        EXPECT_EQ(Beeps.Count, c.ExpectedBeeps);
    }
}

// An input method commits a whole string in one event without key presses. Of "名 (x)" the blank
// and both brackets are refused, one beep each, which makes 3.
TEST_F(VarEditorTyping, InputMethodTextIsFilteredLikeKeys) {
    QInputMethodEvent commit;
    commit.setCommitString("名 (x)");
    QApplication::sendEvent(Dialog.VarName, &commit);
    EXPECT_EQ(Dialog.VarName->text(), "名x");
    EXPECT_EQ(Beeps.Count, 3);
}

// The digit rule looks at the resulting text, not at the key: 5 typed before x gives "5x", which
// is more than a lone digit.
TEST_F(VarEditorTyping, DigitInFrontOfLettersStaysUntilItStandsAlone) {
    Type(Dialog.VarName, "x");
    QTest::keyClick(Dialog.VarName, Qt::Key_Home);
    Type(Dialog.VarName, "5");
    EXPECT_EQ(Dialog.VarName->text(), "5x");
    EXPECT_EQ(Beeps.Count, 0);

    // Backspace leaves the digit alone: the box beeps and empties.
    QTest::keyClick(Dialog.VarName, Qt::Key_End);
    QTest::keyClick(Dialog.VarName, Qt::Key_Backspace);
    EXPECT_EQ(Dialog.VarName->text(), "");
    EXPECT_EQ(Beeps.Count, 1);
}

// The limit is 24 units, with a Chinese character taking 2. Twelve of them fill the box, so the
// thirteenth is refused; after 23 letters one unit is left, too little for 名, which is dropped
// whole; 11 Chinese and 2 letters make exactly 24.
TEST_F(VarEditorTyping, NameHoldsTwentyFourCharactersChineseCountingTwo) {
    const TypingCase cases[] = {
        {"25 letters", QString(25, u'a'), QString(24, u'a'), 0},
        {"13 Chinese", QString(13, u'名'), QString(12, u'名'), 0},
        {"no half character at the end", QString(23, u'a') + u'名', QString(23, u'a'), 0},
        {"a letter after a Chinese one", QString(11, u'名') + "ab", QString(11, u'名') + "ab", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Dialog.VarName->clear();
        Type(Dialog.VarName, c.Typed);
        EXPECT_EQ(Dialog.VarName->text(), c.Expected);
    }
}

// Pasted text skips the per-key filter, so the blank in "a b" stays, but the length limit and the
// lone digit rule still apply.
TEST_F(VarEditorTyping, PastedNameBypassesKeyFilterButNotLength) {
    Paste(Dialog.VarName, "a b");
    EXPECT_EQ(Dialog.VarName->text(), "a b");

    // Pasting in the middle keeps what was there and cuts what comes in.
    Dialog.VarName->setText("abc");
    // setText leaves the cursor at the end, so it is moved between a and b. The 3 letters present
    // leave room for 24 - 3 = 21 of the 30 pasted.
    Dialog.VarName->setCursorPosition(1);
    Paste(Dialog.VarName, QString(30, u'x'));
    EXPECT_EQ(Dialog.VarName->text(), "a" + QString(21, u'x') + "bc");
    EXPECT_EQ(Beeps.Count, 0);

    // The box is full at this point; without emptying it, the 5 would not stand alone.
    Dialog.VarName->clear();
    Paste(Dialog.VarName, "5");
    EXPECT_EQ(Dialog.VarName->text(), "");
    EXPECT_EQ(Beeps.Count, 1);
}

// The final count of 1 covers both steps: cutting 30 characters to 24 is silent, while removing
// the lone 3 beeps.
TEST_F(VarEditorTyping, NameSetByProgramIsCutAndChecked) {
    Dialog.VarName->setText(QString(30, u'n'));
    EXPECT_EQ(Dialog.VarName->text(), QString(24, u'n'));

    Dialog.VarName->setText("3");
    EXPECT_EQ(Dialog.VarName->text(), "");
    EXPECT_EQ(Beeps.Count, 1);
}

// Refused characters vanish without a sound here, unlike in the name box: "-1.5e+3 x" loses its
// signs, e, blank and x and leaves "1.53". The count is not reset between cases, as it has to stay
// 0 throughout.
TEST_F(VarEditorTyping, ValueBoxTakesDigitsPointsAndEditingKeysSilently) {
    const TypingCase cases[] = {
        {"a number", "12.5", "12.5", 0},
        {"signs, exponent, blanks and letters", "-1.5e+3 x", "1.53", 0},
        {"several points", "1..2.", "1..2.", 0},
        {"Chinese", "一1", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Dialog.VarValue->clear();
        Type(Dialog.VarValue, c.Typed);
        EXPECT_EQ(Dialog.VarValue->text(), c.Expected);
        EXPECT_EQ(Beeps.Count, c.ExpectedBeeps);
    }
    // The last case left "1". Backspace must pass the filter although it is neither a digit nor a
    // separator.
    QTest::keyClick(Dialog.VarValue, Qt::Key_Backspace);
    EXPECT_EQ(Dialog.VarValue->text(), "");
}

// The value box takes the separator in force and no other, so a fractional
// value can be typed in every locale.
TEST_F(VarEditorTyping, ValueBoxTakesTheDecimalSeparatorInForce) {
    const struct {
        char separator;
        const char* typed;
        const char* expected;
    } cases[] = {{',', "1,5", "1,5"}, {',', "1.5", "15"}, {'.', "1,5", "15"}, {'.', "1.5", "1.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + c.typed);
        // The separator changes while the dialog is open, so the expected texts hold only if the
        // box consults this field as keys arrive.
        Dialog.DecimalSeparator = c.separator;
        Dialog.VarValue->clear();
        Type(Dialog.VarValue, QString::fromLatin1(c.typed));
        EXPECT_EQ(Dialog.VarValue->text(), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(Beeps.Count, 0);
}

// The minus and the e would be dropped if typed; pasting does not go through that filter.
TEST_F(VarEditorTyping, PastedValueGetsIn) {
    Paste(Dialog.VarValue, "-2e3");
    EXPECT_EQ(Dialog.VarValue->text(), "-2e3");
}

TEST(VarEditorLayout, FixedDialogAtItsScreenPosition) {
    TVarEd dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "编辑变量");
    EXPECT_EQ(dialog.size(), QSize(236, 103));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.pos(), QPoint(202, 145));
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.font().family(), "宋体");
    EXPECT_EQ(dialog.font().pixelSize(), 12);

    EXPECT_EQ(dialog.VarName->geometry(), QRect(14, 28, 120, 20));
    EXPECT_EQ(dialog.VarValue->geometry(), QRect(14, 70, 120, 20));
    EXPECT_EQ(dialog.bOk->geometry(), QRect(147, 14, 77, 23));
    EXPECT_EQ(dialog.bCancel->geometry(), QRect(147, 42, 77, 23));
    EXPECT_EQ(dialog.bOk->text(), "确定");
    EXPECT_EQ(dialog.bCancel->text(), "取消");
    EXPECT_TRUE(dialog.bOk->isDefault());

    // Each box's caption text sits 3 pixels above it (the label reaches into
    // the gap for the underline) and its accelerator focuses it.
    const std::pair<QLineEdit*, QString> captions[] = {{dialog.VarName, "名称(&N):"},
                                                       {dialog.VarValue, "值(&V):"}};
    for (const auto& [box, text] : captions) {
        const QLabel* caption = CaptionOf(box);
        // Stops the test before a missing caption is dereferenced below.
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), text);
        EXPECT_EQ(caption->y() + caption->sizeHint().height() + 3, box->geometry().top());
        EXPECT_EQ(caption->x(), box->x());
    }
    EXPECT_EQ(NextTabStop(dialog.VarName), dialog.VarValue);
    EXPECT_EQ(NextTabStop(dialog.VarValue), dialog.bOk);
}

// The step is queued before RunVarEditor, which returns only after the dialog has been closed.
// Typing x replaces the selected name, while 2 is added after the 1 already in the value box, so
// OK gives "x" and "12"; any other closing gives back "old" and "1".
TEST(VarEditorExchange, OkReturnsTheBoxesAnythingElseTheItemUnchanged) {
    const TVarListItem given{"old", "1"};
    for (const auto& closing : EditorClosings<TVarEd>()) {
        SCOPED_TRACE(closing.How);
        TDialogScript script;
        script.Then<TVarEd>([&](TVarEd* dialog) {
            EXPECT_EQ(dialog->VarName->text(), "old");
            EXPECT_EQ(dialog->VarValue->text(), "1");
            EXPECT_TRUE(dialog->isModal());
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(dialog->focusWidget(), dialog->VarName);
            // The name is selected whole, so typing replaces it.
            Type(dialog->VarName, "x");
            Type(dialog->VarValue, "2");
            closing.Close(dialog, dialog->VarValue);
            EXPECT_FALSE(dialog->isVisible());
        });
        const TVarListItem result = RunVarEditor(nullptr, given, '.');
        EXPECT_EQ(result.Name, closing.IsOk ? "x" : "old");
        EXPECT_EQ(result.Value, closing.IsOk ? "12" : "1");
        // A step still pending would mean that the checks inside it never ran.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join("; ").toStdString();
    }
}

}  // namespace
