// The list buttons of the calculator window, driven as a user does: the
// editors, the duplicate messages, the selection afterwards, and the edited
// lists reaching the engine at the next Calculate.
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CalculationWaiting.h"
#include "DialogScript.h"
#include "WidgetDriving.h"
#include "calc/CalcWindow.h"
#include "calc/FuncEditor.h"
#include "calc/VarEditor.h"
#include "common/ErrorBox.h"

namespace {

// The texts are copied top to bottom, so a list noted before a click can be compared afterwards
// with what the widget then holds, order included.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

bool NothingSelected(const QListWidget* list) { return list->selectedItems().isEmpty(); }

// The call returns only when the click is handled, and a dialog that the click opens runs inside
// it. Script steps for that dialog therefore have to be queued before the click.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A click is handled while it is sent, and a dialog it opens is met by the
// script from inside its own loop; this also runs what the click posted.
void HandlePostedEvents() { QCoreApplication::processEvents(); }

// An item view takes its mouse events on the viewport, and visualItemRect gives the row's place in
// the viewport's own coordinates. The row must exist and be in view, or the click lands on no
// line.
void ClickLine(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Replaces the box's text by typing, as a user selects all and types over it.
void TypeOver(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Backspace empties the box by itself, so a call with an empty text still clears it; the tests
    // that empty a box rely on this.
    QTest::keyClick(box, Qt::Key_Backspace);
    Type(box, text);
}

// Dialog steps: fill the editor and press OK, or press Cancel.
std::function<void(TVarEd*)> EnterVar(const QString& name, const QString& value) {
    // Name and value are captured by copy because the step runs later, once the dialog is open,
    // when the caller's temporary strings are gone.
    return [=](TVarEd* dialog) {
        TypeOver(dialog->VarName, name);
        TypeOver(dialog->VarValue, value);
        Click(dialog->bOk);
    };
}
std::function<void(TFuncEd*)> EnterFunc(const QString& line) {
    return [=](TFuncEd* dialog) {
        TypeOver(dialog->FuncPrototype, line);
        Click(dialog->bOk);
    };
}

// The duplicate message: stop icon, OK only, owned by the calculator window.
std::function<void(QMessageBox*)> ExpectDuplicateMessage(QWidget* owner, const QString& text,
                                                         const QString& title) {
    // The checks come before the click because OK ends the box. Only the owner is held as a
    // pointer, so that window must still exist when the step runs.
    return [=](QMessageBox* box) {
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->parentWidget(), owner);
        Click(box->button(QMessageBox::Ok));
    };
}

// A script can go wrong in two ways: a queued step whose dialog never came, or a dialog that no
// step was waiting for. Tests that expect silence use the second check with an empty script.
void ExpectScriptDone(const TDialogScript& script) {
    EXPECT_EQ(script.Pending(), 0u) << "a dialog expected was not shown";
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join("; ").toStdString();
}

class ListEditing : public testing::Test {
protected:
    // The window is shown before anything is clicked, since ClickLine needs rows that are laid
    // out. The two start lists are noted here, before a test can change them. GoogleTest builds
    // the fixture anew for each test, so edits do not carry over.
    ListEditing() {
        Calc.resize(663, 464);
        Calc.show();
        StartVars = Lines(Calc.VarList);
        StartFuncs = Lines(Calc.FuncList);
    }

    // Runs Calculate on the expression and returns the result box's text, or
    // the error box's text when it fails.
    std::string Calculate(const QString& expression) {
        QString error;
        // The hook writes into a local string by reference, so it has to be taken off again before
        // this method returns; a later error box would otherwise write to a string that is gone.
        TErrorBox::Shown = [&](QWidget* box) {
            error = static_cast<QMessageBox*>(box)->text();
        };
        Calc.Expr->setPlainText(expression);
        Click(Calc.bCalc);
        // Neither the error text nor the result box is read until this wait is over, as the click
        // alone does not promise a finished calculation.
        AwaitCalculation(Calc);
        TErrorBox::Shown = nullptr;
        // An error text wins over the result box, so whatever the box still holds is not taken for
        // the answer of a failed calculation.
        return (error.isEmpty() ? Calc.ExprValue->toPlainText() : error).toStdString();
    }

    // The tests rely on the lines the window starts with: two variables, pi in row 0 and g=9.8 in
    // row 1, and at least three functions with pyth in row 0.
    TCalc Calc;
    QStringList StartVars, StartFuncs;
};

// ---- Add ----

struct AddVarCase {
    const char* What;
    QString Name, Value;
    bool Pasted;           // the name comes in by pasting, so blanks get in
    QString AddedLine;     // empty: nothing added
    // When this is false and AddedLine is empty, OK has to add nothing and also say nothing.
    bool DuplicateMessage;
};

// The cases show that blanks are ignored when names are compared but kept when a line is added. "p
// i" is taken as pi and gives the message, while " n ew" with 7 becomes " n ew=7". Letter case
// does count, so "Pi" is a new name beside pi.
TEST_F(ListEditing, AddVariable) {
    const AddVarCase cases[] = {
        {"value left empty", "x", "", false, "", false},
        {"name left empty", "", "5", false, "", false},
        {"a name at start", "pi", "2", false, "", true},
        {"a name at start with blanks pasted in", "p i", "2", true, "", true},
        {"a new name", "x", "12", false, "x=12", false},
        {"letter case counts", "Pi", "1", false, "Pi=1", false},
        {"blanks stay in the line added", " n ew", "7", true, " n ew=7", false},
        {"an \"=\" in the name", "a=b", "1", false, "a=b=1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets its own window, because a line added by one case would change the names
        // the next is compared with.
        TCalc calc;
        calc.show();
        const QStringList before = Lines(calc.VarList);
        // Row 1 is selected only so that the last check of the loop can show that Add leaves the
        // selection alone, whether or not a line was added.
        ClickLine(calc.VarList, 1);

        TDialogScript script;
        script.Then<TVarEd>([&](TVarEd* dialog) {
            if (c.Pasted)
                Paste(dialog->VarName, c.Name);
            else
                Type(dialog->VarName, c.Name);
            Type(dialog->VarValue, c.Value);
            Click(dialog->bOk);
        });
        // Steps are met in the order they were queued: the editor first, then the message. Just
        // one editor step is queued, so an editor opened again after the message would be
        // reported.
        if (c.DuplicateMessage)
            script.Then<QMessageBox>(ExpectDuplicateMessage(&calc, "同名变量已存在。", "添加变量"));
        Click(calc.bAddVar);

        ExpectScriptDone(script);
        EXPECT_EQ(Lines(calc.VarList), c.AddedLine.isEmpty() ? before : before + QStringList{c.AddedLine});
        EXPECT_EQ(calc.VarList->selectedItems(), QList<QListWidgetItem*>{calc.VarList->item(1)});
    }
}

// Both boxes hold input that OK would accept, so Cancel is the only reason for the list to stay as
// it was.
TEST_F(ListEditing, AddVariableThenCancel) {
    TDialogScript script;
    script.Then<TVarEd>([](TVarEd* dialog) {
        Type(dialog->VarName, "x");
        Type(dialog->VarValue, "1");
        Click(dialog->bCancel);
    });
    Click(Calc.bAddVar);
    ExpectScriptDone(script);
    EXPECT_EQ(Lines(Calc.VarList), StartVars);
}

struct AddFuncCase {
    const char* What;
    QString LineBefore;  // added to the start lines first, when not empty
    QString Typed;
    bool Added;          // else the duplicate message, or nothing for an empty line
};

// The typed text is compared without its blanks and only up to "(", whereas a line in the list
// keeps its blanks. " pyth (a, b) = a+b" gives "pyth" and meets the start line. "f (x) = x" in the
// list has the key "f ", which differs from the typed "f", so f(y)=y is added.
TEST_F(ListEditing, AddFunction) {
    const AddFuncCase cases[] = {
        {"box left empty", "", "", false},
        {"a name at start, blanks around it", "", " pyth (a, b) = a+b", false},
        {"a new function, kept as typed", "", "sq(x) = x * x ", true},
        {"letter case counts", "", "Pyth(x)=x", true},
        {"a line's blank before \"(\" is in its key", "f (x) = x", "f(y)=y", true},
        {"a line without \"(\" is its own key", "", "k = 5", true},
        {"...and matches when written alike", "k=5", "k = 5", false},
        {"...but a line's blanks stay in its key", "k = 5", "k = 5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TCalc calc;
        calc.show();
        // The line goes straight into the widget, past the editor and the duplicate check, so its
        // blanks are exactly those of the case.
        if (!c.LineBefore.isEmpty()) calc.FuncList->addItem(c.LineBefore);
        const QStringList before = Lines(calc.FuncList);

        TDialogScript script;
        script.Then<TFuncEd>(EnterFunc(c.Typed));
        if (!c.Added && !c.Typed.isEmpty())
            script.Then<QMessageBox>(ExpectDuplicateMessage(&calc, "同名函数已存在。", "添加函数"));
        Click(calc.bAddFunc);

        ExpectScriptDone(script);
        // The whole typed text is compared, so the blank at the end of "sq(x) = x * x " has to
        // survive as well.
        EXPECT_EQ(Lines(calc.FuncList), c.Added ? before + QStringList{c.Typed} : before);
    }
}

// ---- Edit, delete and clear, the same on both lists ----

struct ListUnderTest {
    const char* Name;
    // Pointers to members let one table serve any window: a test picks the widget of its own with
    // Calc.*l.List.
    QListWidget* TCalc::*List;
    QPushButton* TCalc::*Edit;
    QPushButton* TCalc::*Delete;
    QPushButton* TCalc::*Clear;
    // Adds the editor step that makes the line (name and value for variables).
    std::function<void(TDialogScript&, const QString& line)> EnterLine;
    // Adds the editor step that notes the line the editor shows and cancels.
    std::function<void(TDialogScript&, QString& shown)> NoteAndCancel;
};

const ListUnderTest Lists[] = {
    {"variables", &TCalc::VarList, &TCalc::bEditVar, &TCalc::bDeleteVar, &TCalc::bEmptyVarList,
     [](TDialogScript& script, const QString& line) {
         // The line is cut at its first "=": "pi=1" gives "pi" and "1". A line without "=" would
         // go whole into both boxes, so the lines passed here need one.
         const int at = line.indexOf(u'=');
         script.Then<TVarEd>(EnterVar(line.left(at), line.mid(at + 1)));
     },
     [](TDialogScript& script, QString& shown) {
         // The caller's string is filled when the dialog opens, so it has to outlive the click.
         // Name and value are joined with "=" again to compare directly with the list's line.
         script.Then<TVarEd>([&shown](TVarEd* dialog) {
             shown = dialog->VarName->text() + "=" + dialog->VarValue->text();
             Click(dialog->bCancel);
         });
     }},
    {"functions", &TCalc::FuncList, &TCalc::bEditFunc, &TCalc::bDeleteFunc,
     &TCalc::bClearFuncList,
     [](TDialogScript& script, const QString& line) { script.Then<TFuncEd>(EnterFunc(line)); },
     [](TDialogScript& script, QString& shown) {
         script.Then<TFuncEd>([&shown](TFuncEd* dialog) {
             shown = dialog->FuncPrototype->text();
             Click(dialog->bCancel);
         });
     }},
};

// Row 1 takes the name that row 0 already has. Only the editor step is queued, so a duplicate
// message, which Add would show here, fails the test. The line is replaced in place and the
// selection is gone afterwards.
TEST_F(ListEditing, EditIntoTheNameOfAnotherLineIsAccepted) {
    const QString renamed[] = {"pi=1", "pyth(q) = q"};
    for (int k = 0; k < 2; ++k) {
        const ListUnderTest& l = Lists[k];
        SCOPED_TRACE(l.Name);
        QListWidget* list = Calc.*l.List;
        QStringList expected = Lines(list);
        expected[1] = renamed[k];
        ClickLine(list, 1);

        TDialogScript script;
        l.EnterLine(script, renamed[k]);
        Click(Calc.*l.Edit);

        ExpectScriptDone(script);
        EXPECT_EQ(Lines(list), expected);
        EXPECT_TRUE(NothingSelected(list));
    }
}

// The editor opens with the whole first box selected, so what is typed
// replaces it, as in the platform's edit boxes.
TEST_F(ListEditing, TypingInANewEditorReplacesTheFirstBox) {
    ClickLine(Calc.VarList, 1);  // g=9.8
    {
        TDialogScript script;
        // Nothing is selected or deleted by the test here. Typing "h" gives "h=9.8" only if the
        // "g" was selected when the editor opened; otherwise the "g" would still be in the name.
        script.Then<TVarEd>([](TVarEd* dialog) {
            EXPECT_EQ(dialog->focusWidget(), dialog->VarName);
            Type(dialog->VarName, "h");
            Click(dialog->bOk);
        });
        Click(Calc.bEditVar);
        ExpectScriptDone(script);
    }
    EXPECT_EQ(Calc.VarList->item(1)->text(), QStringLiteral("h=9.8"));

    ClickLine(Calc.FuncList, 1);
    {
        TDialogScript script;
        script.Then<TFuncEd>([](TFuncEd* dialog) {
            EXPECT_EQ(dialog->focusWidget(), dialog->FuncPrototype);
            Type(dialog->FuncPrototype, "f(a)=a");
            Click(dialog->bOk);
        });
        Click(Calc.bEditFunc);
        ExpectScriptDone(script);
    }
    EXPECT_EQ(Calc.FuncList->item(1)->text(), QStringLiteral("f(a)=a"));
}

// The selection goes even though Cancel keeps the line, so a second Edit needs a new click on a
// row.
TEST_F(ListEditing, EditShowsTheLineAndCancelKeepsIt) {
    for (const ListUnderTest& l : Lists) {
        SCOPED_TRACE(l.Name);
        QListWidget* list = Calc.*l.List;
        const QStringList before = Lines(list);
        ClickLine(list, 0);

        TDialogScript script;
        QString shown;
        l.NoteAndCancel(script, shown);
        Click(Calc.*l.Edit);

        ExpectScriptDone(script);
        EXPECT_EQ(shown, before[0]);
        EXPECT_EQ(Lines(list), before);
        EXPECT_TRUE(NothingSelected(list));
    }
}

TEST_F(ListEditing, EditCutsALongNameEvenOnCancel) {
    // 13 Chinese characters are 26 of the code page; the editor gets 12.
    Calc.VarList->addItem(QString(13, u'变') + "=1");
    // Row 2 is the line just added, after the two the window starts with.
    ClickLine(Calc.VarList, 2);
    TDialogScript script;
    QString shownName;
    script.Then<TVarEd>([&](TVarEd* dialog) {
        shownName = dialog->VarName->text();
        Click(dialog->bCancel);
    });
    Click(Calc.bEditVar);
    ExpectScriptDone(script);
    EXPECT_EQ(shownName, QString(12, u'变'));
    // The cut name has replaced the line's own although Cancel was pressed; the value 1 is kept.
    EXPECT_EQ(Lines(Calc.VarList).last(), QString(12, u'变') + "=1");
}

// One emptied box is enough for OK to leave the line alone, be it the value, the name or the
// function. No message is expected either, since the script holds only the three editor steps.
// Each edit selects its row first, as an edit leaves nothing selected.
TEST_F(ListEditing, EditEmptiedThenOkLeavesTheLine) {
    auto emptyVarValue = [](TVarEd* dialog) {
        TypeOver(dialog->VarValue, "");
        Click(dialog->bOk);
    };
    auto emptyVarName = [](TVarEd* dialog) {
        TypeOver(dialog->VarName, "");
        Click(dialog->bOk);
    };
    auto emptyFunc = [](TFuncEd* dialog) {
        TypeOver(dialog->FuncPrototype, "");
        Click(dialog->bOk);
    };
    ClickLine(Calc.VarList, 0);
    TDialogScript script;
    script.Then<TVarEd>(emptyVarValue);
    Click(Calc.bEditVar);
    ClickLine(Calc.VarList, 1);
    script.Then<TVarEd>(emptyVarName);
    Click(Calc.bEditVar);
    ClickLine(Calc.FuncList, 2);
    script.Then<TFuncEd>(emptyFunc);
    Click(Calc.bEditFunc);

    ExpectScriptDone(script);
    EXPECT_EQ(Lines(Calc.VarList), StartVars);
    EXPECT_EQ(Lines(Calc.FuncList), StartFuncs);
}

TEST_F(ListEditing, EditWithNothingSelectedShowsNothing) {
    for (const ListUnderTest& l : Lists) {
        SCOPED_TRACE(l.Name);
        TDialogScript script;
        Click(Calc.*l.Edit);
        // Events the click posted are run before the script is checked, so a dialog opened with a
        // delay would be noticed too.
        HandlePostedEvents();
        ExpectScriptDone(script);
    }
    EXPECT_EQ(Lines(Calc.VarList), StartVars);
    EXPECT_EQ(Lines(Calc.FuncList), StartFuncs);
}

TEST_F(ListEditing, DeleteRemovesTheSelectedLineOnce) {
    for (const ListUnderTest& l : Lists) {
        SCOPED_TRACE(l.Name);
        QListWidget* list = Calc.*l.List;
        QStringList expected = Lines(list);

        Click(Calc.*l.Delete);
        EXPECT_EQ(Lines(list), expected) << "nothing selected";

        ClickLine(list, 0);
        Click(Calc.*l.Delete);
        // The second click must find nothing selected. If the selection moved on to the next row
        // after a deletion, this click would remove a second line.
        Click(Calc.*l.Delete);
        expected.removeFirst();
        EXPECT_EQ(Lines(list), expected);
        EXPECT_TRUE(NothingSelected(list));
    }
}

TEST_F(ListEditing, ClearEmptiesWithoutAsking) {
    for (const ListUnderTest& l : Lists) {
        SCOPED_TRACE(l.Name);
        // The script stays empty on purpose: a question before clearing would be listed as
        // unexpected.
        TDialogScript script;
        Click(Calc.*l.Clear);
        HandlePostedEvents();
        ExpectScriptDone(script);
        EXPECT_EQ((Calc.*l.List)->count(), 0);
    }
}

// ---- The lines reach the engine at the next Calculate ----

TEST_F(ListEditing, EditedListsReachTheEngineAtTheNextCalculate) {
    // A first calculation with the start lists gives sqrt(9+16) = 5. The later results then show
    // that edits count even after the engine has worked with the old lines.
    EXPECT_EQ(Calculate("pyth(3,4)"), "5");

    TDialogScript script;
    script.Then<TVarEd>(EnterVar("x", "12"));
    Click(Calc.bAddVar);
    script.Then<TFuncEd>(EnterFunc("dbl (a) = a * 2"));
    Click(Calc.bAddFunc);
    ClickLine(Calc.FuncList, 0);
    script.Then<TFuncEd>(EnterFunc("pyth(x,y) = x+y"));
    Click(Calc.bEditFunc);
    ExpectScriptDone(script);
    // x is 12, so dbl(x) is 24. The edited pyth gives 3+4 = 7, its own parameter x being used and
    // not the variable x of 12.
    EXPECT_EQ(Calculate("dbl(x)"), "24");
    EXPECT_EQ(Calculate("pyth(3,4)"), "7");

    ClickLine(Calc.VarList, 0);
    Click(Calc.bDeleteVar);
    EXPECT_EQ(Calculate("pi"), "无法找到变量 'pi'");
    Click(Calc.bClearFuncList);
    EXPECT_EQ(Calculate("dbl(1)"), "无法找到函数 dbl() 的定义.");
}

// The line "a=b=1" is split at its first "=", which leaves "b=1" as the value of a. The expression
// "1" names no variable and still fails, because the variable lines are read as numbers anyway.
TEST_F(ListEditing, NameWithEqualsSplitsAtCalculate) {
    TDialogScript script;
    script.Then<TVarEd>(EnterVar("a=b", "1"));
    Click(Calc.bAddVar);
    ExpectScriptDone(script);
    EXPECT_EQ(Lines(Calc.VarList).last(), "a=b=1");
    EXPECT_EQ(Calculate("1"), "'b=1' is not a valid floating point value.");
}

}  // namespace
