#include "MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "calc/CalcWindow.h"
#include "calc/HistoryRecall.h"
#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "shell/AboutDialog.h"
#include "shell/AlphaWarning.h"
#include "shell/AlphaWarningSetting.h"
#include "shell/ChildWindow.h"
#include "shell/HistoryWindow.h"
#include "shell/ListFileSession.h"
#include "shell/MenuBar.h"
#include "shell/MenuSkin.h"

namespace {
// The frame's size and place before it is maximised, and when restored.
const QSize RestoredSize(683, 483);

// The one local file a drag carries, or an empty text.
QString DraggedFile(const QMimeData* data) {
    // Asked once: each question is a request to the program that drags.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.size() == 1 && urls.constFirst().isLocalFile() ? urls.constFirst().toLocalFile() : QString();
}
}  // namespace

TMainWnd::TMainWnd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(ApplicationTitle);
    setFont(SongFont());
    CreateActions();
    CreateMenus();
    Workspace = new QMdiArea(this);
    setCentralWidget(Workspace);
    FormCreate();
    CreateCalc();
    ListFiles = std::make_unique<TListFileSession>(Calc, this);
    setAcceptDrops(true);
}

TMainWnd::~TMainWnd() = default;

void TMainWnd::CreateActions() {
    acAbout = new QAction(QStringLiteral("关于(&A)..."), this);
    ConnectHandler(acAbout, &QAction::triggered, this, [this](bool) { acAboutExecute(); });
    acOpenLists = new QAction(QStringLiteral("打开列表(&O)..."), this);
    acOpenLists->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ConnectHandler(acOpenLists, &QAction::triggered, this, [this](bool) { ListFiles->Open(); });
    acSaveLists = new QAction(QStringLiteral("保存列表(&S)"), this);
    acSaveLists->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ConnectHandler(acSaveLists, &QAction::triggered, this, [this](bool) { ListFiles->Save(); });
    acSaveListsAs = new QAction(QStringLiteral("列表另存为(&A)..."), this);
    ConnectHandler(acSaveListsAs, &QAction::triggered, this, [this](bool) { ListFiles->SaveAs(); });
    acHistory = new QAction(QStringLiteral("计算历史(&Y)..."), this);
    acHistory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    ConnectHandler(acHistory, &QAction::triggered, this, [this](bool) { acHistoryExecute(); });
    acExit = new QAction(QStringLiteral("退出(&X)"), this);
    acExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    ConnectHandler(acExit, &QAction::triggered, this, [this](bool) { acExitExecute(); });
}

void TMainWnd::CreateMenus() {
    MainMenu = new TMenuBar(this);
    // Kept in the window, where the calculator's buttons join it, even on
    // desktops that offer a global menu.
    MainMenu->setNativeMenuBar(false);
    setMenuBar(MainMenu);
    mFile = MainMenu->AddMenu(QStringLiteral("文件(&F)"));
    mFile->addActions({acOpenLists, acSaveLists, acSaveListsAs});
    mFile->addSeparator();
    mFile->addAction(acHistory);
    mFile->addSeparator();
    mFile->addAction(acExit);
    mHelp = MainMenu->AddMenu(QStringLiteral("帮助(&H)"));
    mHelp->addAction(acAbout);
    for (QMenu* menu : {mFile, mHelp}) {
        // Pop-ups are windows of their own and do not take the frame's font.
        menu->setFont(font());
        // The frame answers the items' shortcuts while their menus are closed.
        addActions(menu->actions());
    }

    // A widget's style reaches neither its children nor its pop-ups, so each gets the skin.
    Skin = new TMenuSkin;
    Skin->setParent(this);
    for (QWidget* skinned : {static_cast<QWidget*>(MainMenu), static_cast<QWidget*>(mFile),
                             static_cast<QWidget*>(mHelp)})
        skinned->setStyle(Skin);
}

void TMainWnd::CreateCalc() {
    Calc = new TCalc;
    CalcWindow = new TChildWindow;
    CalcWindow->setWidget(Calc);
    Workspace->addSubWindow(CalcWindow);
    // Restoring it from maximised gives back this size.
    CalcWindow->resize(TCalc::DesignedSize);
    CalcWindow->showMaximized();
}

void TMainWnd::FormCreate() {
    resize(RestoredSize);
    if (const QScreen* where = QGuiApplication::primaryScreen())
        move(where->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

void TMainWnd::FormShow() {
    if (AlphaWarningDue()) ShowAlphaWarning();
}

void TMainWnd::ShowAlphaWarning() {
    // Parentless: the frame is not on the screen yet, so the warning stands alone.
    if (!alphaWarn) alphaWarn = std::make_unique<TAlphaWarn>();
    alphaWarn->exec();
}

void TMainWnd::acAboutExecute() {
    TAbout About(this);
    About.exec();
}

void TMainWnd::acHistoryExecute() {
    if (!historyWindow)
        historyWindow = new THistoryWindow(
            Calc->History, [this](const QString& expression) { return Calc->Recall->Put(expression); }, this);
    historyWindow->ShowBeside(this);
}

void TMainWnd::acExitExecute() { close(); }

// When the frame becomes active again, as when a dialog or a message box
// closes, assistive technology hears of the frame first and would read only
// its title: the control that has the focus is told again after it.
bool TMainWnd::event(QEvent* event) try {
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused->window() != this) return;
            QAccessibleEvent focus(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        });
    return QMainWindow::event(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return true;
}

void TMainWnd::showEvent(QShowEvent* event) try {
    QMainWindow::showEvent(event);
    // The show event comes before the window reaches the screen, so the
    // warning appears before the frame does.
    if (event->spontaneous() || firstShowDone) return;
    firstShowDone = true;
    TErrorBox::Dispatch([this] { FormShow(); });
    // The frame takes the keyboard at once, also where no window manager
    // activates a new window, so that its accelerators work.
    QTimer::singleShot(0, this, [this] { activateWindow(); });
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMainWnd::closeEvent(QCloseEvent* event) try {
    // Refused unless the lists may go; a failed save keeps the frame open.
    event->ignore();
    TErrorBox::Dispatch([&] {
        if (ListFiles->MayLeaveLists()) event->accept();
    });
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMainWnd::dragEnterEvent(QDragEnterEvent* event) try {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TMainWnd::dropEvent(QDropEvent* event) try {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the drag's source is not kept waiting
    // while the question or a message box is open.
    QTimer::singleShot(0, this, [this, path] { TErrorBox::Dispatch([&] { ListFiles->OpenDropped(path); }); });
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}
