/*
 * Edits one variable in a modal dialog that limits what its boxes accept. The key filters ask
 * VarNameKeyPress and VarValueKeyPress about typed characters before the box sees them. Pasted
 * text passes the filters by, but in the name box it still meets the validator, which limits the
 * length, and VarNameChange.
 */
#include "calc/VarEditor.h"

#include <QLineEdit>
#include <QPushButton>

#include "Engine.h"
#include "calc/Beep.h"
#include "calc/EditorDialogParts.h"
#include "calc/TypedCharFilter.h"
#include "calc/VarNameLimit.h"
#include "common/DialogText.h"
#include "common/ErrorBox.h"
#include "common/SizeHints.h"

namespace {
constexpr QSize ClientSize{236, 103};
// The fixed place on the screen where the editor opens.
constexpr QPoint ScreenPosition{202, 145};

bool IsControlChar(QChar key) { return key.unicode() < 32; }
bool IsDigit(QChar key) { return key >= u'0' && key <= u'9'; }
}  // namespace

TVarEd::TVarEd(QWidget* owner, char decimalSeparator) : QDialog(owner), DecimalSeparator(decimalSeparator) {
    SetUpEditorDialog(this, QStringLiteral("编辑变量"), ClientSize);
    VarName = AddLabelledBox(this, QStringLiteral("名称(&N):"), QRect(14, 28, 120, 20));
    VarValue = AddLabelledBox(this, QStringLiteral("值(&V):"), QRect(14, 70, 120, 20));
    bOk = AddOkButton(this, QPoint(147, 14));
    bCancel = AddCancelButton(this, QPoint(147, 42));

    VarName->setValidator(new TVarNameLimit(VarName));
    // The filters install themselves and are children of their boxes, which delete them, so no
    // pointer is kept.
    new TTypedCharFilter(VarName, [this](QChar key) { return VarNameKeyPress(key); });
    new TTypedCharFilter(VarValue, [this](QChar key) { return VarValueKeyPress(key); });
    ConnectHandler(VarName, &QLineEdit::textChanged, this,
                   [this](const QString&) { VarNameChange(); });
    GrowControlsToTheirHints(this);
    move(ScreenPosition);
    DescribeByItsText(this);
}

// Characters from 128 up pass without asking the engine. They are tested first because the cast to
// char would cut them: 0x4E2D would become 0x2D, a minus sign.
bool TVarEd::VarNameKeyPress(QChar key) {
    // The engine's rule for the characters of a typed variable name.
    if (key.unicode() >= 128 || pelnix::IsVariableNameChar(static_cast<char>(key.unicode()))) return true;
    Beep();
    return false;
}

void TVarEd::VarNameChange() {
    const QString name = VarName->text();
    if (name.size() == 1 && IsDigit(name[0])) {
        Beep();
        // Emits textChanged again, but the empty text fails the size test, so the second call does
        // nothing.
        VarName->clear();
    }
}

// Backspace and Enter type the characters 8 and 13, which the box would not receive without the
// control character test.
bool TVarEd::VarValueKeyPress(QChar key) {
    // The separator in force, so that a fractional value can be typed in every locale.
    return IsDigit(key) || key == QLatin1Char(DecimalSeparator) || IsControlChar(key);
}

TVarListItem RunVarEditor(QWidget* owner, const TVarListItem& item, char decimalSeparator) {
    TVarEd dialog(owner, decimalSeparator);
    dialog.VarName->setText(item.Name);
    dialog.VarValue->setText(item.Value);
    SelectFirstBox(dialog.VarName);
    if (dialog.exec() != QDialog::Accepted) return item;
    return {dialog.VarName->text(), dialog.VarValue->text()};
}
