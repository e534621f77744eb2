// The function editor: one unfiltered, unlimited box, centred on the desktop,
// handing back the line exactly as typed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "BeepCounter.h"
#include "DialogScript.h"
#include "EditorClosing.h"
#include "WidgetDriving.h"
#include "calc/FuncEditor.h"

namespace {

// The numbers checked are the dialog's own pixels. Geometry is relative to the dialog, so the
// expectations hold wherever the window lands.
TEST(FuncEditorLayout, FixedDialogCentredOnTheDesktop) {
    TFuncEd dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "编辑函数");
    EXPECT_EQ(dialog.size(), QSize(337, 67));
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // frameGeometry takes in the title bar and borders. Integer centres round, so one pixel off on
    // each axis passes, which makes 2 in all.
    const QPoint offCentre = dialog.frameGeometry().center() - dialog.screen()->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2);

    EXPECT_EQ(dialog.FuncPrototype->geometry(), QRect(14, 28, 218, 20));
    EXPECT_EQ(dialog.bOk->geometry(), QRect(245, 7, 77, 23));
    EXPECT_EQ(dialog.bCancel->geometry(), QRect(245, 35, 77, 23));
    EXPECT_EQ(dialog.bOk->text(), "确定");
    EXPECT_EQ(dialog.bCancel->text(), "取消");
    EXPECT_TRUE(dialog.bOk->isDefault());
    const QLabel* caption = CaptionOf(dialog.FuncPrototype);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "函数原型(&P):");
    EXPECT_EQ(caption->y() + caption->sizeHint().height() + 3, dialog.FuncPrototype->y());
    EXPECT_EQ(NextTabStop(dialog.FuncPrototype), dialog.bOk);
}

TEST(FuncEditorTyping, EverythingTypedGetsInSilently) {
    TFuncEd dialog(nullptr);
    dialog.show();
    TBeepCounter beeps;
    // Operators, blanks, Chinese characters and 300 more letters: a character filter or a small
    // length limit would shorten the text or beep.
    const QString line = "f (x, y) = x @ y + (x - 1) * 2 / 3 ^ |&% 函数" + QString(300, u'z');
    Type(dialog.FuncPrototype, line);
    EXPECT_EQ(dialog.FuncPrototype->text(), line);
    EXPECT_EQ(beeps.Count, 0);
}

TEST(FuncEditorExchange, OkReturnsTheLineAsTypedAnythingElseTheItemUnchanged) {
    const TFuncListItem given{"f(x) = x"};
    for (const auto& closing : EditorClosings<TFuncEd>()) {
        SCOPED_TRACE(closing.How);
        TDialogScript script;
        script.Then<TFuncEd>([&](TFuncEd* dialog) {
            EXPECT_EQ(dialog->FuncPrototype->text(), given.Prototype);
            EXPECT_TRUE(dialog->isModal());
            // This wait runs events, so the script's timer fires again inside it; MeetModal
            // ignores the dialog because it is still Current.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(dialog->focusWidget(), dialog->FuncPrototype);
            // The line is selected whole, so typing replaces it.
            Type(dialog->FuncPrototype, " + 1 ");
            closing.Close(dialog, dialog->FuncPrototype);
            // Checked inside the step, since the script closes a dialog left open right after it
            // and would hide a closing that did nothing.
            EXPECT_FALSE(dialog->isVisible());
        });
        const TFuncListItem result = RunFuncEditor(nullptr, given);
        EXPECT_EQ(result.Prototype, closing.IsOk ? " + 1 " : given.Prototype);
        // Zero proves the step ran; otherwise none of the expectations inside it were checked.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join("; ").toStdString();
    }
}

}  // namespace
