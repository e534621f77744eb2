// The list handlers of the calculator window: adding, editing, deleting and
// clearing lines, and drawing the list items. Only the list lines change here;
// they reach the engine at the next Calculate.
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <functional>

#include "calc/CalcWindow.h"
#include "calc/FuncEditor.h"
#include "calc/ListItemDrawing.h"
#include "calc/VarEditor.h"

namespace {
// The selected line's row, or -1 when no line is selected.
int SelectedRow(const QListWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LeaveNothingSelected(QListWidget* list) { list->selectionModel()->clear(); }

// Rebuilds the line at row; the list then has no selected line.
void ReplaceLine(QListWidget* list, int row, const QString& line) {
    delete list->takeItem(row);
    list->insertItem(row, line);
    LeaveNothingSelected(list);
}

void DeleteSelectedLine(QListWidget* list) {
    const int row = SelectedRow(list);
    if (row < 0) return;
    delete list->takeItem(row);
    LeaveNothingSelected(list);
}

// Whether a line of the list, taken as it stands, has the key.
bool HasLineWithKey(const QListWidget* list, const QString& key,
                    const std::function<QString(const QString&)>& keyOf) {
    for (int row = 0; row < list->count(); ++row)
        if (keyOf(list->item(row)->text()) == key) return true;
    return false;
}

void ShowDuplicateName(QWidget* owner, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace

void TCalc::bAddVarClick() {
    const TVarListItem added = EditVarListItem({});
    if (added.Name.isEmpty() || added.Value.isEmpty()) return;
    if (HasLineWithKey(VarList, TypedVarKey(added.Name), VarLineName)) {
        ShowDuplicateName(this, QStringLiteral("同名变量已存在。"), QStringLiteral("添加变量"));
        return;
    }
    VarList->addItem(JoinVarLine(added));
}

void TCalc::bEditVarClick() {
    const int row = SelectedRow(VarList);
    if (row < 0) return;
    // After Cancel the line is rebuilt from the item as it went in.
    const TVarListItem edited = EditVarListItem(SplitVarLine(VarList->item(row)->text()));
    if (edited.Name.isEmpty() || edited.Value.isEmpty()) return;
    ReplaceLine(VarList, row, JoinVarLine(edited));
}

void TCalc::bDeleteVarClick() { DeleteSelectedLine(VarList); }

void TCalc::bEmptyVarListClick() { VarList->clear(); }

void TCalc::bAddFuncClick() {
    const TFuncListItem added = EditFuncListItem({});
    if (added.Prototype.isEmpty()) return;
    if (HasLineWithKey(FuncList, TypedFuncKey(added.Prototype), FuncLineKey)) {
        ShowDuplicateName(this, QStringLiteral("同名函数已存在。"), QStringLiteral("添加函数"));
        return;
    }
    FuncList->addItem(added.Prototype);
}

void TCalc::bEditFuncClick() {
    const int row = SelectedRow(FuncList);
    if (row < 0) return;
    const TFuncListItem edited = EditFuncListItem({FuncList->item(row)->text()});
    if (edited.Prototype.isEmpty()) return;
    ReplaceLine(FuncList, row, edited.Prototype);
}

void TCalc::bDeleteFuncClick() { DeleteSelectedLine(FuncList); }

void TCalc::bClearFuncListClick() { FuncList->clear(); }

TVarListItem TCalc::EditVarListItem(const TVarListItem& item) { return RunVarEditor(this, item, DecimalSeparator); }

TFuncListItem TCalc::EditFuncListItem(const TFuncListItem& item) {
    return RunFuncEditor(this, item);
}

// An index the list does not hold paints nothing.
void TCalc::VarListDrawItem(QPainter* canvas, int index, QStyle::State state, const QRect& rect) {
    if (const QListWidgetItem* item = VarList->item(index))
        DrawVarListItem(*canvas, item->text(), state.testFlag(QStyle::State_Selected), rect,
                        ListLookOf(VarList, state));
}

void TCalc::FuncListDrawItem(QPainter* canvas, int index, QStyle::State state, const QRect& rect) {
    if (const QListWidgetItem* item = FuncList->item(index))
        DrawFuncListItem(*canvas, item->text(), state.testFlag(QStyle::State_Selected), rect,
                         ListLookOf(FuncList, state));
}
