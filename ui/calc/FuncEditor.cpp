/*
 * Edits one function line in a modal dialog that lives on the stack of RunFuncEditor. That
 * function fills the box, runs the dialog and reads the text back while the dialog still exists.
 */
#include "calc/FuncEditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "calc/EditorDialogParts.h"
#include "common/DialogText.h"
#include "common/ErrorBox.h"
#include "common/SizeHints.h"

namespace {
constexpr QSize ClientSize{337, 67};
}

TFuncEd::TFuncEd(QWidget* owner) : QDialog(owner) {
    SetUpEditorDialog(this, QStringLiteral("编辑函数"), ClientSize);
    FuncPrototype = AddLabelledBox(this, QStringLiteral("函数原型(&P):"), QRect(14, 28, 218, 20));
    bOk = AddOkButton(this, QPoint(245, 7));
    bCancel = AddCancelButton(this, QPoint(245, 35));
    GrowControlsToTheirHints(this);
    DescribeByItsText(this);
}

void TFuncEd::showEvent(QShowEvent* event) try {
    QDialog::showEvent(event);
    if (const QScreen* desktop = screen()) {
        // The frame is counted in because move places the frame's corner, not that of the client
        // area. Without a screen the window stays where it was.
        QRect centred(QPoint(), frameGeometry().size());
        centred.moveCenter(desktop->geometry().center());
        move(centred.topLeft());
    }
} catch (const std::exception& error) {
    // Qt does not support exceptions leaving an event handler, so they end here.
    TErrorBox::Caught(error);
}

TFuncListItem RunFuncEditor(QWidget* owner, const TFuncListItem& item) {
    TFuncEd dialog(owner);
    dialog.FuncPrototype->setText(item.Prototype);
    SelectFirstBox(dialog.FuncPrototype);
    if (dialog.exec() != QDialog::Accepted) return item;
    return {dialog.FuncPrototype->text()};
}
