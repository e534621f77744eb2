#include "calc/CalcWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Engine.h"
#include "calc/CalculationHistory.h"
#include "calc/CalculationRunner.h"
#include "calc/HistoryRecall.h"
#include "calc/ListItemDrawing.h"
#include "calc/TypedCharFilter.h"
#include "common/AcceleratorKeys.h"
#include "common/AccessibleFactory.h"
#include "common/Announcer.h"
#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "controls/ControlAccessible.h"
#include "controls/KSplitter.h"
#include "controls/OwnerDrawDelegate.h"
#include "controls/WrappingTextBox.h"

namespace {

const QString WindowCaption = QStringLiteral("表达式解析器");
const QString ExprCaption = QStringLiteral("表达式(&E):");
const QString CalcCaption = QStringLiteral("计算(&C)");
const QString ResultCaption = QStringLiteral("结果(&R):");
const QString VarListCaption = QStringLiteral("变量表(&V):");
const QString FuncListCaption = QStringLiteral("函数表(&F):");
// The bars as assistive technology names them, by the areas they divide.
const QString SpLRName = QStringLiteral("表达式与列表之间的分隔条");
const QString SpTB1Name = QStringLiteral("表达式与结果之间的分隔条");
const QString SpTB2Name = QStringLiteral("变量表与函数表之间的分隔条");
// Both lists have the same column of buttons: add, delete, clear, edit.
const std::array<QString, 4> ListButtonCaptions = {
    QStringLiteral("添加(&A)..."), QStringLiteral("删除(&D)"), QStringLiteral("清空(&E)"),
    QStringLiteral("编辑(&E)...")};


constexpr int PanelMargin = 8;
constexpr int LabelHeight = 18;
constexpr int ListSideWidth = 382;
constexpr int CtrlBarHeight = 37;
constexpr int ResultViewHeight = 98;
constexpr int FuncViewHeight = 186;
constexpr int ButtonColumnWidth = 83;
constexpr int ButtonLeft = 5;
constexpr int ButtonSpacing = 28;
constexpr QSize ButtonSize(77, 23);
constexpr int ListItemHeight = 20;

// A splitter accepts a proposed size only when it is strictly greater.
constexpr int ListSideLimit = 298;
constexpr int ResultViewLimit = 98;
constexpr int FuncViewLimit = 186;

// A calculation that ends within this time shows its value as if it had run
// on the window's thread: the calculator is not disabled and nothing flickers.
constexpr std::chrono::milliseconds QuickCalculation(50);
// The busy cursor appears once a calculation has run this long.
constexpr std::chrono::milliseconds BusyCursorAfter(300);

// Esc pressed anywhere in the window that holds the calculator, while it is
// disabled for a calculation.
class TCancelKey : public QObject {
public:
    TCancelKey(QWidget* calculator, std::function<void()> cancel)
        : QObject(calculator), calculator(calculator), cancel(std::move(cancel)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        if (static_cast<QWidget*>(watched)->window() != calculator->window()) return false;
        cancel();
        return true;
    } catch (const std::exception& error) {
        TErrorBox::Caught(error);
        return false;
    }

private:
    QWidget* calculator;
    std::function<void()> cancel;
};

QLabel* MakeLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setFixedHeight(LabelHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAccessibleName(WithoutAcceleratorMarks(caption));
    return label;
}

// A control that a label names: the label's accelerator moves the focus to it.
void NameByLabel(QWidget* control, QLabel* label) {
    label->setBuddy(control);
    control->setAccessibleName(label->accessibleName());
}

QPushButton* MakeButton(const QString& caption, QWidget* parent, QPoint topLeft) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(QRect(topLeft, ButtonSize));
    // Enter on a focused button presses it, as everywhere on the desktop.
    button->setAutoDefault(true);
    button->setAccessibleName(WithoutAcceleratorMarks(caption));
    return button;
}

QWidget* MakePanel(QWidget* parent) { return new QWidget(parent); }

QVBoxLayout* ColumnLayout(QWidget* panel, int margin) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}

// The look and keys that the expression box and the result box share.
template <typename TBox>
TBox* MakeTextBox(QWidget* parent) {
    auto* box = new TBox(parent);
    // Drawn without shaping or kerning, as the platform's edit boxes draw, which
    // also halves the cost of laying out a long line.
    QFont font = FontOfPixelSize(CourierNewFamily, 11);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control instead of being typed.
    box->setTabChangesFocus(true);
    DescribeWith(box->viewport(), ControlAccessible);
    return box;
}

// A list pane: its label on top, the list, and the button column on the right.
struct TListPane {
    QWidget* View;
    QLabel* Label;
    QListWidget* List;
    QWidget* Column;
    std::array<QPushButton*, 4> Buttons;
};

TListPane BuildListPane(const QString& caption, TOwnerDrawDelegate::DrawHandler drawItem,
                        QWidget* parent) {
    TListPane pane{};
    pane.View = MakePanel(parent);
    auto* layout = ColumnLayout(pane.View, 0);
    pane.Label = MakeLabel(caption, pane.View);
    layout->addWidget(pane.Label);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    layout->addLayout(row, 1);
    pane.List = new QListWidget(pane.View);
    pane.List->setFont(SongFont());
    pane.List->setSelectionMode(QAbstractItemView::SingleSelection);
    pane.List->setUniformItemSizes(true);
    // A line longer than the list is cut at its edge, as in the platform's list box.
    pane.List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* delegate = new TOwnerDrawDelegate(ListItemHeight, std::move(drawItem), pane.List);
    delegate->SetFocusColour([list = pane.List](QStyle::State state) {
        return FocusOutlineColour(ListLookOf(list, state), state.testFlag(QStyle::State_Selected));
    });
    pane.List->setItemDelegate(delegate);
    NameByLabel(pane.List, pane.Label);
    row->addWidget(pane.List, 1);

    pane.Column = MakePanel(pane.View);
    pane.Column->setFixedWidth(ButtonColumnWidth);
    // The two columns have the same captions: each button says its list.
    const QString listName = caption.left(caption.indexOf(u'('));
    for (int i = 0; i < 4; ++i) {
        pane.Buttons[i] =
            MakeButton(ListButtonCaptions[i], pane.Column, QPoint(ButtonLeft, i * ButtonSpacing));
        pane.Buttons[i]->setAccessibleDescription(listName);
    }
    row->addWidget(pane.Column);
    return pane;
}

// The separator of the user's locale when it is one ASCII character.
char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128) return static_cast<char>(point[0].unicode());
    return '.';
}

std::vector<std::string> LinesOf(const QListWidget* list) {
    std::vector<std::string> lines;
    lines.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

void AddLines(QListWidget* list, const std::vector<std::string>& lines) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) items << QString::fromStdString(line);
    list->addItems(items);
}

}  // namespace

TCalc::TCalc(QWidget* parent) : QWidget(parent) {
    setWindowTitle(WindowCaption);
    setFont(SongFont());
    // The window and everything on it in the button-face colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    resize(DesignedSize);
    ApplySystemDecimalSeparator();
    Runner = new TCalculationRunner(this);
    BusyCursorDelay = new QTimer(this);
    BusyCursorDelay->setSingleShot(true);
    BusyCursorDelay->setInterval(BusyCursorAfter - QuickCalculation);
    connect(BusyCursorDelay, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        BusyCursorShown = true;
    });
    EscCancels = new TCancelKey(this, [this] { CancelCalculation(); });

    auto* leftRight = new KSplitterHost(Qt::Horizontal, this);
    leftRight->AddPane(BuildExprEditor(leftRight));
    leftRight->AddPane(BuildListSide(leftRight));
    leftRight->setStretchFactor(0, 1);
    leftRight->setStretchFactor(1, 0);
    leftRight->setSizes({DesignedSize.width() - ListSideWidth, ListSideWidth});
    SpLR = leftRight->Bar(1);
    SpLR->Align = TAlign::alRight;
    SpLR->setAccessibleName(SpLRName);
    auto* layout = ColumnLayout(this, 0);
    layout->addWidget(leftRight);

    ResultAnnouncer = new TAnnouncer(this);
    SetTabOrder();
    FillStartLines();
    ConnectHandlers();
    bCalc->setEnabled(false);
    AddHistoryFeatures();
    FormCreate();
}

// Beyond the calculator's own controls and keys: nothing here acts unless
// its keys are pressed.
void TCalc::AddHistoryFeatures() {
    History = new TCalculationHistory(this);
    Recall = new THistoryRecall(Expr, History);
    acCopyResult = new QAction(this);
    acCopyResult->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    acCopyResult->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acCopyResult);
    ConnectHandler(acCopyResult, &QAction::triggered, this, [this](bool) { CopyResult(); });
}

// The result box keeps its selection: only the clipboard changes.
void TCalc::CopyResult() {
    const QString result = ExprValue->toPlainText();
    if (!result.isEmpty()) QGuiApplication::clipboard()->setText(result);
}

QWidget* TCalc::BuildExprEditor(QWidget* parent) {
    ExprEditor = MakePanel(parent);
    auto* splitter = new KSplitterHost(Qt::Vertical, ExprEditor);
    ColumnLayout(ExprEditor, PanelMargin)->addWidget(splitter);

    auto* exprArea = MakePanel(splitter);
    auto* exprLayout = ColumnLayout(exprArea, 0);
    lExpr = MakeLabel(ExprCaption, exprArea);
    exprLayout->addWidget(lExpr);
    // Pasted texts of megabytes are shown as quickly as any other.
    Expr = MakeTextBox<TWrappingTextBox>(exprArea);
    NameByLabel(Expr, lExpr);
    exprLayout->addWidget(Expr, 1);
    CtrlBar = MakePanel(exprArea);
    CtrlBar->setFixedHeight(CtrlBarHeight);
    bCalc = MakeButton(CalcCaption, CtrlBar, QPoint(1, 7));
    bCalc->setDefault(true);
    exprLayout->addWidget(CtrlBar);

    ResultView = MakePanel(splitter);
    auto* resultLayout = ColumnLayout(ResultView, 0);
    lResult = MakeLabel(ResultCaption, ResultView);
    resultLayout->addWidget(lResult);
    ExprValue = MakeTextBox<QPlainTextEdit>(ResultView);
    ExprValue->setReadOnly(true);
    // Read-only, yet reachable by the keyboard and by assistive tools.
    ExprValue->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ExprValue->setFocusPolicy(Qt::StrongFocus);
    NameByLabel(ExprValue, lResult);
    resultLayout->addWidget(ExprValue, 1);

    splitter->AddPane(exprArea);
    splitter->AddPane(ResultView);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({DesignedSize.height() - ResultViewHeight, ResultViewHeight});
    SpTB1 = splitter->Bar(1);
    SpTB1->Align = TAlign::alBottom;
    SpTB1->setAccessibleName(SpTB1Name);
    // The expression box takes what is left beside the label and the button bar.
    SpTB1->FillControl = Expr;
    // The bar, not the box's scroll bar, decides how small the box may become.
    Expr->setMinimumSize(1, 1);
    return ExprEditor;
}

QWidget* TCalc::BuildListSide(QWidget* parent) {
    VF = MakePanel(parent);
    auto* splitter = new KSplitterHost(Qt::Vertical, VF);
    ColumnLayout(VF, PanelMargin)->addWidget(splitter);

    const TListPane vars =
        BuildListPane(VarListCaption, std::bind_front(&TCalc::VarListDrawItem, this), splitter);
    VarView = vars.View;
    lVarList = vars.Label;
    VarList = vars.List;
    VLCtrller = vars.Column;
    bAddVar = vars.Buttons[0];
    bDeleteVar = vars.Buttons[1];
    bEmptyVarList = vars.Buttons[2];
    bEditVar = vars.Buttons[3];

    const TListPane funcs =
        BuildListPane(FuncListCaption, std::bind_front(&TCalc::FuncListDrawItem, this), splitter);
    FuncView = funcs.View;
    lFuncList = funcs.Label;
    FuncList = funcs.List;
    FLCtrller = funcs.Column;
    bAddFunc = funcs.Buttons[0];
    bDeleteFunc = funcs.Buttons[1];
    bClearFuncList = funcs.Buttons[2];
    bEditFunc = funcs.Buttons[3];

    splitter->AddPane(VarView);
    splitter->AddPane(FuncView);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({DesignedSize.height() - FuncViewHeight, FuncViewHeight});
    SpTB2 = splitter->Bar(1);
    SpTB2->Align = TAlign::alBottom;
    SpTB2->setAccessibleName(SpTB2Name);
    return VF;
}

void TCalc::SetTabOrder() {
    QWidget* const order[] = {Expr,     bCalc,    ExprValue,   VarList,        bAddVar,
                              bDeleteVar, bEmptyVarList, bEditVar, FuncList, bAddFunc,
                              bDeleteFunc, bClearFuncList, bEditFunc};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TCalc::ConnectClick(QPushButton* button, void (TCalc::*handler)()) {
    ConnectHandler(button, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
}

void TCalc::ConnectHandlers() {
    ConnectHandler(Expr, &QPlainTextEdit::textChanged, this, [this] { ExprChange(); });
    ConnectClick(bCalc, &TCalc::bCalcClick);
    ConnectClick(bAddVar, &TCalc::bAddVarClick);
    ConnectClick(bEditVar, &TCalc::bEditVarClick);
    ConnectClick(bDeleteVar, &TCalc::bDeleteVarClick);
    ConnectClick(bEmptyVarList, &TCalc::bEmptyVarListClick);
    ConnectClick(bAddFunc, &TCalc::bAddFuncClick);
    ConnectClick(bDeleteFunc, &TCalc::bDeleteFuncClick);
    ConnectClick(bClearFuncList, &TCalc::bClearFuncListClick);
    ConnectClick(bEditFunc, &TCalc::bEditFuncClick);
    SpLR->OnCanResize = [this](int& newSize) { return SpLRCanResize(newSize); };
    SpTB1->OnCanResize = [this](int& newSize) { return SpTB1CanResize(newSize); };
    SpTB2->OnCanResize = [this](int& newSize) { return SpTB2CanResize(newSize); };
    new TTypedCharFilter(
        Expr,
        [this](QChar key) {
            ExprKeyPress(key);
            return !key.isNull();
        },
        TTypedCharFilter::ControlKeysFiltered);
    VarList->installEventFilter(this);
    FuncList->installEventFilter(this);
}

// The start lines are written with the separator in force, so that they can
// be read back in every locale.
void TCalc::FillStartLines() {
    AddLines(VarList, pelnix::StartVariableLines(DecimalSeparator));
    AddLines(FuncList, pelnix::StartFunctionLines(DecimalSeparator));
}

pelnix::TLists TCalc::Lists() const { return {LinesOf(VarList), LinesOf(FuncList)}; }

void TCalc::ReplaceLists(const pelnix::TLists& lists) {
    VarList->clear();
    FuncList->clear();
    AddLines(VarList, lists.Variables);
    AddLines(FuncList, lists.Functions);
}

TCalc::~TCalc() {
    // The worker must not outlive the controls its outcome would reach.
    delete Runner;
    if (BusyCursorShown) QApplication::restoreOverrideCursor();
}

// The lists, the text and the separator are copied here: the worker reads
// only its copies.
void TCalc::bCalcClick() {
    if (Calculating()) return;
    SentExpression = Expr->toPlainText();
    auto work = [variables = LinesOf(VarList), functions = LinesOf(FuncList),
                 text = SentExpression.toStdString(), separator = DecimalSeparator](pelnix::TEngine& engine) {
        engine.DecimalSeparator = separator;
        return pelnix::Calculate(engine, variables, functions, text);
    };
    // Called from the runner's queued call as well as from here.
    auto done = [this](const std::string& value, std::exception_ptr error) {
        TErrorBox::Dispatch([&] { CalculationDone(value, error); });
    };
    if (Runner->Start(std::move(work), std::move(done), QuickCalculation)) EnterCalculation();
}

bool TCalc::Calculating() const { return Runner->Running(); }

void TCalc::CancelCalculation() { Runner->Cancel(); }

const pelnix::TEngine& TCalc::Engine() const { return Runner->Engine; }

void TCalc::EnterCalculation() {
    QWidget* focused = QApplication::focusWidget();
    FocusBeforeCalculation = isAncestorOf(focused) ? focused : nullptr;
    setEnabled(false);
    InputHeld = true;
    qApp->installEventFilter(EscCancels);
    BusyCursorDelay->start();
}

void TCalc::LeaveCalculation() {
    qApp->removeEventFilter(EscCancels);
    BusyCursorDelay->stop();
    if (BusyCursorShown) QApplication::restoreOverrideCursor();
    BusyCursorShown = false;
    setEnabled(true);
    InputHeld = false;
    if (FocusBeforeCalculation) FocusBeforeCalculation->setFocus();
    FocusBeforeCalculation = nullptr;
}

// The value is written last; an error goes to the error box, except the
// cancel request, which leaves everything as it was.
void TCalc::CalculationDone(const std::string& value, std::exception_ptr error) {
    if (InputHeld) LeaveCalculation();
    if (!error) {
        const QString shown = QString::fromStdString(value);
        ExprValue->setPlainText(shown);
        History->Add(SentExpression, shown, false);
        ResultAnnouncer->Announce(shown);
        return;
    }
    TErrorBox::Dispatch([&] {
        try {
            std::rethrow_exception(error);
        } catch (const pelnix::ECancelled&) {
        } catch (const std::exception& failure) {
            History->Add(SentExpression, TErrorBox::MessageOf(failure), true);
            throw;
        }
    });
}

void TCalc::ExprKeyPress(QChar& key) {
    // An input method commits Enter as a line feed.
    if (key == u'\r' || key == u'\n' || key == u' ' || key == u'@') key = QChar();
}

// A blank or a line break typed alone still counts: only the empty text is empty.
void TCalc::ExprChange() { bCalc->setEnabled(!Expr->document()->isEmpty()); }

void TCalc::FormCreate() { Expr->clear(); }

bool TCalc::SpLRCanResize(int& newSize) { return newSize > ListSideLimit; }
bool TCalc::SpTB2CanResize(int& newSize) { return newSize > FuncViewLimit; }
bool TCalc::SpTB1CanResize(int& newSize) { return newSize > ResultViewLimit; }

void TCalc::FormShow() {}

bool TCalc::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (watched == VarList || watched == FuncList)
            ListFocusChanged(static_cast<QListWidget*>(watched), event->type() == QEvent::FocusIn);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (watched == VarList || watched == FuncList)) {
        // Enter in a list presses the default button.
        if (bCalc->isEnabled()) bCalc->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}

// The selection stays as it is; only the current line is set aside and
// brought back.
void TCalc::ListFocusChanged(QListWidget* list, bool focused) {
    int& aside = list == VarList ? VarListRowAside : FuncListRowAside;
    QItemSelectionModel* selection = list->selectionModel();
    if (!focused) {
        aside = list->currentRow();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    if (list->currentRow() < 0 && aside >= 0 && aside < list->count())
        selection->setCurrentIndex(list->model()->index(aside, 0), QItemSelectionModel::NoUpdate);
    aside = -1;
}

void TCalc::ApplySystemDecimalSeparator() { DecimalSeparator = SystemDecimalSeparator(); }

// A running calculation has its own copy of the separator: the change is
// taken at once and reaches the next calculation.
void TCalc::changeEvent(QEvent* event) try {
    if (event->type() == QEvent::LocaleChange) ApplySystemDecimalSeparator();
    QWidget::changeEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TCalc::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    FormShow();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}
