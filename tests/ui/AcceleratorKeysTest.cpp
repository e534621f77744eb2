// Alt with a letter or a digit is a command in every text box of the program,
// never typed text, whether or not a control answers to it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "calc/CalcWindow.h"
#include "calc/FuncEditor.h"
#include "calc/VarEditor.h"

namespace {

const char AltKeys[] = {'q', 'x', '1', 'c', 'n', 'v', 'p', 'e'};

void PressAlt(QWidget* box, char key) {
    QTest::keyClick(box, key, Qt::AltModifier);
    QCoreApplication::processEvents();
}

TEST(AcceleratorKeys, AreNeverTypedIntoTheExpressionBox) {
    TCalc calc;
    calc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calc));
    calc.Expr->setFocus();
    for (char key : AltKeys) {
        SCOPED_TRACE(key);
        PressAlt(calc.Expr, key);
        EXPECT_TRUE(calc.Expr->toPlainText().isEmpty());
        // Alt+C with the box empty leaves Calculate disabled.
        EXPECT_FALSE(calc.bCalc->isEnabled());
    }
}

TEST(AcceleratorKeys, AreNeverTypedIntoTheEditorBoxes) {
    TVarEd varEditor(nullptr);
    TFuncEd funcEditor(nullptr);
    const struct {
        const char* name;
        QWidget* dialog;
        QLineEdit* box;
        const char* typed;
    } cases[] = {
        {"name", &varEditor, varEditor.VarName, "ab"},
        {"value", &varEditor, varEditor.VarValue, "12"},
        {"prototype", &funcEditor, funcEditor.FuncPrototype, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        c.box->setFocus();
        for (char key : AltKeys) PressAlt(c.box, key);
        EXPECT_EQ(c.box->text(), QString());
        // Typing without Alt still works.
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
        c.dialog->hide();
    }
}

// An accelerator that a control answers to still runs it.
TEST(AcceleratorKeys, StillRunTheirCommands) {
    TCalc calc;
    calc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calc));
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    calc.Expr->setFocus();
    QTest::keyClicks(calc.Expr, "1+2");
    PressAlt(calc.Expr, 'c');
    // The button shows itself pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calc.ExprValue->toPlainText().isEmpty(); }, 2000));
    EXPECT_EQ(calc.Expr->toPlainText(), QStringLiteral("1+2"));
    EXPECT_EQ(calc.ExprValue->toPlainText(), QStringLiteral("3"));
}

}  // namespace
