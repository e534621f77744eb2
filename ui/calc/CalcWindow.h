// TCalc: the calculator window. The expression box, Calculate and the result
// box on the left; the variable and function lists on the right.
#pragma once

#include <QChar>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <QWidget>
#include <exception>
#include <string>

#include "Engine.h"
#include "ListFileFormat.h"
#include "calc/ListItems.h"

class KSplitter;
class QAction;
class TAnnouncer;
class TCalculationHistory;
class THistoryRecall;
class TCalculationRunner;
class QTimer;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;

class TCalc : public QWidget {
    Q_OBJECT

public:
    explicit TCalc(QWidget* parent = nullptr);
    // A calculation still running is cancelled and waited for.
    ~TCalc() override;

    // The outer size of the window when it is not maximised.
    static constexpr QSize DesignedSize{663, 464};

    // Controls, public so that the tests can drive them.
    QWidget* ExprEditor;
    QLabel* lExpr;
    QPlainTextEdit* Expr;
    QWidget* CtrlBar;
    QPushButton* bCalc;
    QWidget* VF;
    KSplitter* SpTB2;
    KSplitter* SpTB1;
    QWidget* ResultView;
    QLabel* lResult;
    QPlainTextEdit* ExprValue;
    QWidget* FuncView;
    QListWidget* FuncList;
    QLabel* lFuncList;
    QWidget* VarView;
    QListWidget* VarList;
    QLabel* lVarList;
    KSplitter* SpLR;
    QWidget* FLCtrller;
    QPushButton* bAddFunc;
    QPushButton* bDeleteFunc;
    QPushButton* bClearFuncList;
    QWidget* VLCtrller;
    QPushButton* bAddVar;
    QPushButton* bDeleteVar;
    QPushButton* bEmptyVarList;
    QPushButton* bEditVar;
    QPushButton* bEditFunc;
    // Tells assistive technology each new value.
    TAnnouncer* ResultAnnouncer;
    // The calculations of this run, recalled in the expression box with
    // Ctrl+Up and Ctrl+Down.
    TCalculationHistory* History;
    THistoryRecall* Recall;
    // Ctrl+Shift+C anywhere in the calculator copies the result box's text.
    QAction* acCopyResult;

    // Handlers.
    void bCalcClick();
    void CopyResult();
    // Clears key (to the null character) to discard a typed character.
    void ExprKeyPress(QChar& key);
    void VarListDrawItem(QPainter* canvas, int index, QStyle::State state, const QRect& rect);
    void FuncListDrawItem(QPainter* canvas, int index, QStyle::State state, const QRect& rect);
    void ExprChange();
    void bAddVarClick();
    void bEditVarClick();
    void bDeleteVarClick();
    void bEmptyVarListClick();
    void bAddFuncClick();
    void bDeleteFuncClick();
    void bClearFuncListClick();
    void bEditFuncClick();
    void FormCreate();
    bool SpLRCanResize(int& newSize);
    bool SpTB2CanResize(int& newSize);
    bool SpTB1CanResize(int& newSize);
    void FormShow();

    // Run the editor dialogs for the add and edit handlers.
    TVarListItem EditVarListItem(const TVarListItem& item);
    TFuncListItem EditFuncListItem(const TFuncListItem& item);

    // The lines of both lists, and both lists replaced at once (a list file).
    pelnix::TLists Lists() const;
    void ReplaceLists(const pelnix::TLists& lists);

    // Calculate runs on a worker thread: while it does, the calculator takes
    // no input and Esc cancels it.
    bool Calculating() const;
    void CancelCalculation();
    // The engine the calculations run in; read it only while none runs.
    const pelnix::TEngine& Engine() const;

    // The decimal separator of the user's locale, read again at each change
    // of the locale; a calculation takes the one in force when it starts.
    char DecimalSeparator = '.';

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildExprEditor(QWidget* parent);
    QWidget* BuildListSide(QWidget* parent);
    void SetTabOrder();
    void ConnectHandlers();
    void ConnectClick(QPushButton* button, void (TCalc::*handler)());
    void FillStartLines();
    void ApplySystemDecimalSeparator();
    void EnterCalculation();
    void LeaveCalculation();
    void CalculationDone(const std::string& value, std::exception_ptr error);
    void AddHistoryFeatures();
    // A list's current line is focused for assistive technology only while
    // the list has the focus: it is set aside when the list loses it.
    void ListFocusChanged(QListWidget* list, bool focused);


    TCalculationRunner* Runner;
    QTimer* BusyCursorDelay;
    QObject* EscCancels;
    bool InputHeld = false;
    bool BusyCursorShown = false;
    QPointer<QWidget> FocusBeforeCalculation;
    // The expression of the calculation running or last run, for its entry.
    QString SentExpression;
    int VarListRowAside = -1;
    int FuncListRowAside = -1;
};
