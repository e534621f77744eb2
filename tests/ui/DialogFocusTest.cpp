// What assistive technology hears when a dialog over the frame closes: the
// control that gets the focus back is told after the frame's activation,
// whichever key opened the dialog and however it closed.
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "DialogScript.h"
#include "SettingsFile.h"
#include "calc/CalcWindow.h"
#include "calc/FuncEditor.h"
#include "calc/VarEditor.h"
#include "shell/MainWindow.h"

namespace {

// The focus news and the windows' activations, in the order they came.
struct THeard {
    // True for the activation of a window, false for news that an object got the focus.
    bool Activation;
    // Only compared by address and never followed, so it may outlive the object, such as a control
    // of a closed dialog.
    const QObject* Object;
};
// Global because Qt takes the accessibility handler as a plain function pointer, which cannot
// carry a fixture.
std::vector<THeard> Heard;

void RecordFocus(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) Heard.push_back({false, event->object()});
}

class ActivationRecorder : public QObject {
protected:
    // Installed on the application, this sees the events of all its objects. isWindowType holds
    // for a QWindow and not for a widget, so focus moving between controls is not taken for an
    // activation. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWindowType() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            Heard.push_back({true, watched});
        return false;
    }
};

// Whether, since the last activation of window, control was told to have the focus.
bool ToldAfterActivation(const QWindow* window, const QObject* control) {
    // Each activation of the window starts the search again: activation then control gives true,
    // but activation, control, activation gives false until the control is told once more.
    bool activated = false, told = false;
    for (const THeard& heard : Heard) {
        if (heard.Activation && heard.Object == window) {
            activated = true;
            told = false;
        } else if (activated && !heard.Activation && heard.Object == control) {
            told = true;
        }
    }
    return told;
}

class DialogFocus : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        // Written before the frame is made, so that the value is in place when it starts.
        WriteValue("0");
        frame = std::make_unique<TMainWnd>();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        // The recorders go in only once the frame is active, so its start is not recorded.
        QAccessible::installUpdateHandler(RecordFocus);
        // Qt sends accessibility updates only while accessibility is active; this turns it on
        // whether or not an assistive program runs.
        QAccessible::setActive(true);
        QApplication::instance()->installEventFilter(&activations);
    }
    void TearDown() override {
        // The recorders come off before the frame is destroyed, so nothing is recorded while it
        // goes.
        QApplication::instance()->removeEventFilter(&activations);
        QAccessible::installUpdateHandler(nullptr);
        frame.reset();
        Heard.clear();
        SettingsFileTest::TearDown();
    }

    ActivationRecorder activations;
    std::unique_ptr<TMainWnd> frame;
};

enum class TClosing { Escape, Return, CloseButton };

// The keys go to the control that has the focus in the dialog, so the dialog must be active before
// this is called.
void Close(QDialog* dialog, TClosing how) {
    switch (how) {
    case TClosing::Escape: QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape); break;
    case TClosing::Return: QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); break;
    case TClosing::CloseButton: dialog->close(); break;
    }
}

TEST_F(DialogFocus, TheButtonIsToldAfterTheFrameComesBack) {
    TCalc* calc = frame->Calc;
    struct Case {
        const char* Name;
        QPushButton* Button;
        QListWidget* List;
        Qt::Key Opening;
        TClosing Closing;
    };
    const Case cases[] = {
        {"Space on 编辑(E)..., Escape", calc->bEditVar, calc->VarList, Qt::Key_Space, TClosing::Escape},
        {"Return on 编辑(E)..., Escape", calc->bEditVar, calc->VarList, Qt::Key_Return, TClosing::Escape},
        {"Space on 编辑(E)..., Return", calc->bEditVar, calc->VarList, Qt::Key_Space, TClosing::Return},
        {"Space on 编辑(E)..., the close button", calc->bEditVar, calc->VarList, Qt::Key_Space,
         TClosing::CloseButton},
        {"Space on the functions' 编辑(E)..., Escape", calc->bEditFunc, calc->FuncList, Qt::Key_Space,
         TClosing::Escape},
        {"Return on the functions' 编辑(E)..., Return", calc->bEditFunc, calc->FuncList, Qt::Key_Return,
         TClosing::Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.List->setCurrentRow(0);
        c.Button->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.Button->hasFocus(); }));
        // Cleared after the button has the focus, so the news of this setFocus cannot count for
        // the return from the dialog.
        Heard.clear();
        TDialogScript script;
        // Set up before the opening key, because the dialog opens and closes within that keyClick:
        // right after it no step may be pending.
        script.Then<QDialog>([&](QDialog* dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            Close(dialog, c.Closing);
        });
        QTest::keyClick(c.Button, c.Opening);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
        // Waits, as the frame's activation may arrive from the window system only after keyClick
        // has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ToldAfterActivation(frame->windowHandle(), c.Button); }))
            << "the button was not told after the frame came back";
        // Having the focus and being announced are separate: the button could hold the focus
        // without any news after the activation.
        EXPECT_TRUE(c.Button->hasFocus());
    }
}

}  // namespace
