// What assistive technology reads of the window and hears from it: the result
// announced without the focus moving, one focused object, the menus' items,
// the dialogs' whole text, the link, the splitters and the tree's order.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "CalculationWaiting.h"
#include "SettingsFile.h"
#include "calc/CalcWindow.h"
#include "calc/VarEditor.h"
#include "common/Announcer.h"
#include "common/ErrorBox.h"
#include "controls/KSplitter.h"
#include "controls/UrlLabel.h"
#include "shell/AboutDialog.h"
#include "shell/AlphaWarning.h"
#include "shell/ChildWindow.h"
#include "shell/MainWindow.h"
#include "shell/MenuBar.h"

namespace {

QAccessibleInterface* Describe(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Every object under root whose state is focused.
void CollectFocused(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found, int depth = 0) {
    if (!root || depth > 40) return;
    if (root->state().focused) found.push_back(root);
    for (int i = 0; i < root->childCount(); ++i) CollectFocused(root->child(i), found, depth + 1);
}

std::vector<QAccessibleInterface*> FocusedUnder(QObject* root) {
    std::vector<QAccessibleInterface*> found;
    CollectFocused(Describe(root), found);
    return found;
}

std::string Named(const std::vector<QAccessibleInterface*>& objects) {
    QStringList names;
    for (QAccessibleInterface* object : objects)
        names << QStringLiteral("%1 %2").arg(object->object() ? object->object()->metaObject()->className() : "?",
                                              object->text(QAccessible::Name));
    return names.join(u", ").toStdString();
}

class CalculatorInFrame : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteValue("0");
        frame = std::make_unique<TMainWnd>();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        calc = frame->Calc;
        calc->Expr->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return calc->Expr->hasFocus(); }));
    }
    void TearDown() override {
        TErrorBox::Shown = nullptr;
        frame.reset();
        SettingsFileTest::TearDown();
    }

    // Calculate pressed without taking the focus, as Alt+C does.
    void Calculate(const QString& text) {
        calc->Expr->setPlainText(text);
        calc->bCalc->click();
        AwaitCalculation(*calc);
    }

    std::unique_ptr<TMainWnd> frame;
    TCalc* calc = nullptr;
};

// The value is announced as a notification that appears with the value as
// its name, while the focus stays in the expression box; the same value
// again is announced again; an error has its error box and no announcement.
TEST_F(CalculatorInFrame, TheResultIsAnnouncedWithoutMovingTheFocus) {
    QStringList announced;
    QObject::connect(calc->ResultAnnouncer, &TAnnouncer::Announced,
                     [&](const QString& text) { announced << text; });
    Calculate("pyth(3,4)*2");
    ASSERT_EQ(calc->ExprValue->toPlainText(), "10");
    EXPECT_EQ(announced, QStringList{"10"});
    EXPECT_EQ(QApplication::focusWidget(), calc->Expr);

    QAccessibleInterface* notification = Describe(calc->ResultAnnouncer);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), "10");
    EXPECT_FALSE(notification->state().invisible);
    EXPECT_FALSE(notification->state().focusable);
    EXPECT_EQ(Describe(calc)->indexOfChild(notification), Describe(calc)->childCount() - 1);

    Calculate("pyth(3,4)*2");
    EXPECT_EQ(announced.size(), 2);

    bool errorShown = false;
    TErrorBox::Shown = [&](QWidget*) { errorShown = true; };
    Calculate("1/0");
    EXPECT_TRUE(errorShown);
    EXPECT_EQ(announced.size(), 2);
}

// Exactly one object is focused, the one with the keyboard focus: not the
// child window around it, and a list's current line only while the list
// has the focus.
TEST_F(CalculatorInFrame, OnlyTheControlWithTheFocusIsFocused) {
    const auto onlyFocused = [&](QWidget* control) {
        const std::vector<QAccessibleInterface*> focused = FocusedUnder(frame.get());
        ASSERT_EQ(focused.size(), 1u) << "with the focus on " << control->accessibleName().toStdString()
                                      << ": " << Named(focused);
        EXPECT_EQ(focused[0]->object(), control);
    };
    onlyFocused(calc->Expr);
    EXPECT_FALSE(Describe(frame->CalcWindow)->state().focused);

    calc->VarList->setFocus();
    QTest::keyClick(calc->VarList, Qt::Key_Down);
    ASSERT_GE(calc->VarList->currentRow(), 0);
    // While the list has the focus, its current line is focused within it.
    const std::vector<QAccessibleInterface*> inList = FocusedUnder(frame.get());
    ASSERT_EQ(inList.size(), 2u) << Named(inList);
    EXPECT_EQ(inList[0]->object(), calc->VarList);
    EXPECT_EQ(inList[1]->role(), QAccessible::ListItem);
    EXPECT_EQ(inList[1]->text(QAccessible::Name), calc->VarList->currentItem()->text());

    // Tab wraps from the last button to the expression box and goes on from
    // there, without the child window taking the focus on the way.
    calc->Expr->setPlainText("1");
    calc->bEditFunc->setFocus();
    QTest::keyClick(calc->bEditFunc, Qt::Key_Tab);
    onlyFocused(calc->Expr);
    QTest::keyClick(calc->Expr, Qt::Key_Tab);
    onlyFocused(calc->bCalc);

    calc->VarList->setFocus();
    const int row = calc->VarList->currentRow();
    calc->bEditVar->setFocus();
    onlyFocused(calc->bEditVar);
    // The line stays selected, and the keyboard comes back to it.
    EXPECT_EQ(calc->VarList->selectedItems().size(), 1u);
    calc->VarList->setFocus();
    EXPECT_EQ(calc->VarList->currentRow(), row);
}

// The menus and their items are in the tree under the bar's items: each
// with its role, name, shortcut and enabled state.
TEST_F(CalculatorInFrame, TheMenusItemsAreInTheTree) {
    QAccessibleInterface* bar = Describe(frame->MainMenu);
    ASSERT_EQ(bar->childCount(), 2);
    const struct {
        QMenu* menu;
        QString item;
        QString shortcut;
    } cases[] = {{frame->mFile, QStringLiteral("退出(X)"), QKeySequence(Qt::ALT | Qt::Key_F4).toString(QKeySequence::NativeText)},
                 // An item without a shortcut tells its access key.
                 {frame->mHelp, QStringLiteral("关于(A)..."), QKeySequence(Qt::ALT | Qt::Key_A).toString(QKeySequence::NativeText)}};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* title = bar->child(i);
        ASSERT_EQ(title->childCount(), 1);
        QAccessibleInterface* menu = title->child(0);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->object(), cases[i].menu);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        EXPECT_EQ(title->indexOfChild(menu), 0);
        // One child for each action, the separators included; the item looked
        // at is the menu's last.
        ASSERT_EQ(menu->childCount(), cases[i].menu->actions().size());
        QAccessibleInterface* item = menu->child(menu->childCount() - 1);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), cases[i].item);
        EXPECT_EQ(item->text(QAccessible::Accelerator), cases[i].shortcut);
        EXPECT_FALSE(item->state().disabled);
    }
}

// Counts the window-level focus changes that reach a window past the filters
// installed after it.
class WindowFocusCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) ++changes;
        return false;
    }
    int changes = 0;
};

// An open menu has the keyboard, but the frame stays the active window. Qt
// tells assistive technology of each focus change of the frame's window as
// an activation of the frame (a screen reader would leave the open menu for
// the frame's title): none reaches it while a menu opens and closes.
TEST_F(SettingsFileTest, MenusOpeningAndClosingLeaveTheFramesWindowAlone) {
    WriteValue("0");
    TMainWnd frame;
    frame.winId();
    WindowFocusCounter counter;
    frame.windowHandle()->installEventFilter(&counter);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.Calc->Expr->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Calc->Expr->hasFocus(); }));
    counter.changes = 0;

    frame.MainMenu->Popup(frame.mHelp);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == frame.mHelp->windowHandle(); }));
    QTest::keyClick(frame.mHelp, Qt::Key_Escape);
    QTest::keyClick(frame.MainMenu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == frame.windowHandle() && frame.Calc->Expr->hasFocus(); }));
    EXPECT_EQ(counter.changes, 0);
}

// Each dialog's whole text is its description, so that it is read as the
// dialog opens; the logo has a name; the address is a link, reached by Tab
// and pressed by assistive technology.
TEST(DialogsForAssistiveTechnology, EachDialogsWholeTextIsItsDescription) {
    TAbout about;
    const QString aboutText = Describe(&about)->text(QAccessible::Description);
    for (const QLabel* label : {about.AppName, about.Copyright, about.Warning, about.Contact,
                                static_cast<QLabel*>(about.Email)})
        EXPECT_TRUE(aboutText.contains(label->text())) << label->text().toStdString();
    EXPECT_FALSE(Describe(about.AppLogo)->text(QAccessible::Name).isEmpty());

    TAlphaWarn warning;
    const QString warningText = Describe(&warning)->text(QAccessible::Description);
    for (const QLabel* label : {warning.Label1, warning.Label2, static_cast<QLabel*>(warning.Email)})
        EXPECT_TRUE(warningText.contains(label->text())) << label->text().toStdString();

    TVarEd editor(nullptr);
    const QString editorText = Describe(&editor)->text(QAccessible::Description);
    for (const QLabel* label : editor.findChildren<QLabel*>())
        EXPECT_TRUE(editorText.contains(label->text().remove(u'&'))) << label->text().toStdString();
}

TEST(DialogsForAssistiveTechnology, TheErrorBoxIsDescribedByItsMessage) {
    QString description;
    TErrorBox::Shown = [&](QWidget* box) { description = Describe(box)->text(QAccessible::Description); };
    TErrorBox::Show(std::runtime_error("除数为零"));
    TErrorBox::Shown = nullptr;
    EXPECT_EQ(description, QStringLiteral("除数为零."));
}

TEST(DialogsForAssistiveTechnology, TheAddressIsALink) {
    TAbout about;
    QAccessibleInterface* link = Describe(about.Email);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), about.Email->text());
    EXPECT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(about.Email->focusPolicy() & Qt::TabFocus);

    int clicks = 0;
    QObject::connect(about.Email, &TUrlLabel::clicked, [&] { ++clicks; });
    about.Email->URL = QStringLiteral(" ");  // nothing to open: the caption is used
    about.Email->setText(QStringLiteral(" "));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(about.Email, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

class CalculatorTree : public CalculatorInFrame {};

// Each list's buttons say which list they belong to; the splitter bars are
// named separators; the tree reads as the screen does.
TEST_F(CalculatorTree, ListButtonsNameTheirList) {
    for (QPushButton* button : {calc->bAddVar, calc->bDeleteVar, calc->bEmptyVarList, calc->bEditVar})
        EXPECT_EQ(Describe(button)->text(QAccessible::Description), QStringLiteral("变量表"));
    for (QPushButton* button : {calc->bAddFunc, calc->bDeleteFunc, calc->bClearFuncList, calc->bEditFunc})
        EXPECT_EQ(Describe(button)->text(QAccessible::Description), QStringLiteral("函数表"));
}

TEST_F(CalculatorTree, SplitterBarsAreNamedSeparators) {
    for (KSplitter* bar : {calc->SpLR, calc->SpTB1, calc->SpTB2}) {
        QAccessibleInterface* iface = Describe(bar);
        EXPECT_EQ(iface->role(), QAccessible::Separator);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    }
}

// The controls in the order the tree gives them, depth first.
void CollectControls(QAccessibleInterface* node, const std::vector<QObject*>& wanted,
                     std::vector<QObject*>& order) {
    if (!node) return;
    if (std::find(wanted.begin(), wanted.end(), node->object()) != wanted.end() &&
        std::find(order.begin(), order.end(), node->object()) == order.end())
        order.push_back(node->object());
    for (int i = 0; i < node->childCount(); ++i) CollectControls(node->child(i), wanted, order);
}

TEST_F(CalculatorTree, TheTreeFollowsTheScreensReadingOrder) {
    const std::vector<QObject*> screen = {calc->lExpr,    calc->Expr,     calc->bCalc,  calc->SpTB1,
                                          calc->lResult,  calc->ExprValue, calc->SpLR,   calc->lVarList,
                                          calc->VarList,  calc->bAddVar,  calc->bEditVar, calc->SpTB2,
                                          calc->lFuncList, calc->FuncList, calc->bAddFunc, calc->bEditFunc};
    std::vector<QObject*> order;
    CollectControls(Describe(calc), screen, order);
    ASSERT_EQ(order.size(), screen.size());
    for (size_t i = 0; i < screen.size(); ++i)
        EXPECT_EQ(order[i], screen[i]) << "at " << i << ": "
                                       << Describe(order[i])->text(QAccessible::Name).toStdString();
}

}  // namespace
