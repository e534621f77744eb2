// The frame: the first-release check at start, the calculator inside it,
// About, and Exit.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "DialogScript.h"
#include "Engine.h"
#include "SettingsFile.h"
#include "calc/CalcWindow.h"
#include "common/ErrorBox.h"
#include "shell/AboutDialog.h"
#include "shell/AlphaWarning.h"
#include "shell/ChildWindow.h"
#include "shell/MainWindow.h"
#include "shell/MenuBar.h"

namespace {

class MainWindow : public SettingsFileTest {
protected:
    // Shows the frame as the program does at start, with the warning switched off.
    static void StartWithoutWarning(TMainWnd& frame) {
        WriteValue("0");
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
};

// Runs the message loop with act as its first event; true when the loop then
// ends on its own, as when the program's last window has closed.
bool ProgramEndsAfter(const std::function<void()>& act) {
    QTimer::singleShot(0, act);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QApplication::exit(1); });
    giveUp.start(10000);
    return QApplication::exec() == 0;
}

TEST_F(MainWindow, FirstStartShowsTheWarningBeforeTheFrame) {
    TMainWnd frame;
    bool frameOnScreen = true;
    TDialogScript script;
    script.Then<TAlphaWarn>([&](TAlphaWarn* warning) {
        frameOnScreen = frame.windowHandle() && frame.windowHandle()->isVisible();
        QTest::mouseClick(warning->bOk, Qt::LeftButton);
    });
    frame.show();
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(frameOnScreen);
    EXPECT_TRUE(frame.windowHandle()->isVisible());
    EXPECT_EQ(StoredValue(), QByteArray("1"));

    // Kept, hidden, and not shown again within the run.
    ASSERT_NE(frame.AlphaWarn(), nullptr);
    EXPECT_FALSE(frame.AlphaWarn()->isVisible());
    frame.hide();
    frame.show();
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(u", ").toStdString();
}

TEST_F(MainWindow, LaterStartsFollowTheStoredValue) {
    for (const auto& [stored, warned] : {std::pair{"1", true}, std::pair{"0", false}}) {
        WriteValue(stored);
        TMainWnd frame;
        TDialogScript script;
        // Closed by its title bar: nothing is written.
        if (warned) script.Then<TAlphaWarn>([](TAlphaWarn* warning) { warning->close(); });
        frame.show();
        EXPECT_EQ(script.Pending(), 0u) << stored;
        EXPECT_TRUE(script.Unexpected.isEmpty()) << stored;
        EXPECT_EQ(frame.AlphaWarn() != nullptr, warned) << stored;
        EXPECT_EQ(StoredValue(), QByteArray(stored));
    }
}

// The frame started with its settings store in the given state: the error
// box with the message for the setting, no warning, and the program runs on.
void ExpectTheErrorBoxAndAStart(const char* message) {
    TMainWnd frame;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    TDialogScript script;
    script.Then<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
    });
    frame.show();
    const std::string expected = pelnix::FormatMessage(message, DisplayAlphaWarningName);
    EXPECT_EQ(text.toStdString(), expected);
    EXPECT_EQ(title, ApplicationTitle) << expected;
    EXPECT_EQ(icon, QMessageBox::Critical) << expected;
    EXPECT_TRUE(script.Unexpected.isEmpty()) << expected << ": no warning after a failure";
    EXPECT_EQ(frame.AlphaWarn(), nullptr) << expected;
    EXPECT_TRUE(frame.windowHandle()->isVisible()) << expected;
    EXPECT_TRUE(frame.CalcWindow->isMaximized()) << expected;
}

TEST_F(MainWindow, ASettingsFailureShowsTheErrorBoxAndTheProgramStarts) {
    const struct {
        std::function<void()> prepare;
        const char* message;
    } cases[] = {
        {[] { WriteRaw("[General]\n"); }, pelnix::msg::RegistryGetFailed},
        {[] { WriteValue("abc"); }, pelnix::msg::RegistryInvalidType},
        {[] { WriteValue("abcdef"); }, pelnix::msg::RegistryGetFailed},
    };
    for (const auto& c : cases) {
        c.prepare();
        ExpectTheErrorBoxAndAStart(c.message);
    }
}

TEST_F(MainWindow, ASettingsStoreThatCannotBeWrittenShowsTheErrorBoxAndTheProgramStarts) {
    if (!BlockFolder()) GTEST_SKIP() << "the settings store cannot be made read-only here";
    ExpectTheErrorBoxAndAStart(pelnix::msg::RegistrySetFailed);
}

TEST_F(MainWindow, TheMaximisedCalculatorPutsItsButtonsOnTheMenuBar) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    ASSERT_EQ(frame.Workspace->subWindowList(), QList<QMdiSubWindow*>{frame.CalcWindow});
    EXPECT_EQ(frame.CalcWindow->widget(), frame.Calc);
    EXPECT_TRUE(frame.CalcWindow->isMaximized());
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        const QWidget* controls = frame.MainMenu->cornerWidget(corner);
        ASSERT_NE(controls, nullptr) << corner;
        EXPECT_TRUE(controls->isVisible()) << corner;
    }
}

// The buttons draw their icons at every repaint of the bar, which each menu
// opened or closed brings. Qt keeps a drawn icon in its pixmap cache under a
// key of that icon: a new icon at each repaint would grow the cache with every
// menu, so each is the same icon every time.
TEST_F(MainWindow, TheMenuBarButtonsDrawTheSameIconsAtEveryRepaint) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    const QWidget* buttons = frame.MainMenu->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(buttons, nullptr);
    for (QStyle::StandardPixmap icon : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarNormalButton,
                                        QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMenuButton}) {
        const qint64 first = buttons->style()->standardIcon(icon, nullptr, buttons).cacheKey();
        frame.MainMenu->grab();
        EXPECT_EQ(buttons->style()->standardIcon(icon, nullptr, buttons).cacheKey(), first) << icon;
    }
}

// Restored from its maximised state, the calculator takes its designed outer
// size.
TEST_F(MainWindow, TheRestoredCalculatorHasItsDesignedSize) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    frame.CalcWindow->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.CalcWindow->size(), QSize(663, 464));
}

// Restoring the maximised calculator, and maximising it again, leaves the
// keyboard focus in the control that had it.
TEST_F(MainWindow, ChangingTheCalculatorsStateKeepsTheFocus) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    TCalc* calc = frame.Calc;
    for (QWidget* control : {static_cast<QWidget*>(calc->Expr), static_cast<QWidget*>(calc->VarList),
                             static_cast<QWidget*>(calc->FuncList)}) {
        const char* name = control->metaObject()->className();
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
        frame.CalcWindow->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), control) << name << " restored";
        EXPECT_EQ(frame.CalcWindow->size(), QSize(663, 464)) << name;
        frame.CalcWindow->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), control) << name << " maximised";
    }
}

// The keys of a child window reach the calculator from any of its controls:
// Ctrl+F5 restores it, Ctrl+F10 maximises it and Alt+- opens its system menu,
// and the keyboard focus stays in the control that had it.
TEST_F(MainWindow, TheCalculatorAnswersTheKeysOfAChildWindow) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    TCalc* calc = frame.Calc;
    QMenu* systemMenu = frame.CalcWindow->systemMenu();
    ASSERT_NE(systemMenu, nullptr);
    for (QWidget* control : {static_cast<QWidget*>(calc->Expr), static_cast<QWidget*>(calc->VarList),
                             static_cast<QWidget*>(calc->bAddFunc)}) {
        const char* name = control->metaObject()->className();
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
        QTest::keyClick(control, Qt::Key_F5, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame.CalcWindow->isMaximized()) << name;
        EXPECT_EQ(frame.CalcWindow->size(), QSize(663, 464)) << name;
        EXPECT_EQ(QApplication::focusWidget(), control) << name << " restored";

        QTest::keyClick(control, Qt::Key_Minus, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return systemMenu->isVisible(); })) << name << " restored";
        QTest::keyClick(systemMenu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !systemMenu->isVisible(); })) << name;

        QTest::keyClick(control, Qt::Key_F10, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame.CalcWindow->isMaximized()) << name;
        EXPECT_EQ(QApplication::focusWidget(), control) << name << " maximised";

        // Maximised, the system menu drops from its icon on the menu bar.
        QTest::keyClick(control, Qt::Key_Minus, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return systemMenu->isVisible(); })) << name << " maximised";
        const QWidget* icon = frame.MainMenu->cornerWidget(Qt::TopLeftCorner);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(systemMenu->pos().x(), icon->mapToGlobal(QPoint(0, 0)).x()) << name;
        QTest::keyClick(systemMenu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !systemMenu->isVisible(); })) << name;
        EXPECT_EQ(QApplication::focusWidget(), control) << name << " after the system menu";
    }
}

// The frame is the active window from its first showing, so the accelerators
// work at once.
TEST_F(MainWindow, TheFrameIsActiveWhenItFirstShows) {
    WriteValue("1");
    TMainWnd frame;
    TDialogScript script;
    script.Then<TAlphaWarn>([](TAlphaWarn* warning) { warning->close(); });
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(QApplication::focusWidget(), frame.Calc->Expr);
}

// The menu bar is 23 pixels high.
TEST_F(MainWindow, TheMenuBarIsTwentyThreePixelsHigh) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    EXPECT_EQ(frame.MainMenu->height(), 23);
}

TEST_F(MainWindow, TheCalculatorsCloseBoxMinimisesIt) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    const QPointer<TCalc> calc = frame.Calc;
    frame.CalcWindow->close();
    EXPECT_TRUE(frame.CalcWindow->isMinimized());
    EXPECT_TRUE(calc);
    EXPECT_EQ(frame.Workspace->subWindowList().size(), 1);
}

TEST_F(MainWindow, AboutShowsAFreshDialogEveryTime) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    QList<QPointer<TAbout>> shown;
    TDialogScript script;
    for (int i = 0; i < 2; ++i)
        script.Then<TAbout>([&](TAbout* about) {
            shown << about;
            QTest::mouseClick(about->bOk, Qt::LeftButton);
        });
    for (int i = 1; i <= 2; ++i) {
        // Help, then About, by their accelerators.
        // Back to the frame, as the desktop does when the dialog has gone.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.mHelp->isVisible(); }));
        QTest::keyClick(frame.mHelp, Qt::Key_A);
        ASSERT_EQ(shown.size(), i);
        EXPECT_TRUE(shown.last().isNull()) << "gone after it closed";
    }
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(script.Unexpected.isEmpty());
}

TEST_F(MainWindow, FileExitEndsTheProgram) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    // By the mouse: File, then Exit.
    QTest::mouseClick(frame.MainMenu, Qt::LeftButton, {},
                      frame.MainMenu->ItemRect(frame.mFile).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.mFile->isVisible(); }));
    EXPECT_TRUE(ProgramEndsAfter([&] {
        QTest::mouseClick(frame.mFile, Qt::LeftButton, {},
                          frame.mFile->actionGeometry(frame.acExit).center());
    }));
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainWindow, AltF4EndsTheProgram) {
    TMainWnd frame;
    StartWithoutWarning(frame);
    EXPECT_TRUE(ProgramEndsAfter([&] { QTest::keyClick(&frame, Qt::Key_F4, Qt::AltModifier); }));
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
