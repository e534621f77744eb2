// The list handlers of the calculator window: adding, editing, deleting and
// clearing lines, and drawing the list items.
#include "calc/CalcWindow.h"

void TCalc::bAddVarClick() {}
void TCalc::bEditVarClick() {}
void TCalc::bDeleteVarClick() {}
void TCalc::bEmptyVarListClick() {}
void TCalc::bAddFuncClick() {}
void TCalc::bEditFuncClick() {}
void TCalc::bDeleteFuncClick() {}
void TCalc::bClearFuncListClick() {}

TVarListItem TCalc::EditVarListItem(const TVarListItem& item) { return item; }
TFuncListItem TCalc::EditFuncListItem(const TFuncListItem& item) { return item; }

void TCalc::VarListDrawItem(QPainter*, int, QStyle::State, const QRect&) {}
void TCalc::FuncListDrawItem(QPainter*, int, QStyle::State, const QRect&) {}
