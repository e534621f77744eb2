// TMainWnd: the frame window. A menu bar with File (the list files' Open, Save
// and Save As, the calculations' history, and Exit) and Help (About) over a multi-document area holding
// the one calculator window, maximised, whose system menu and buttons then
// stand on the menu bar. A list file dropped on it is opened.
#pragma once

#include <QMainWindow>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;
class TAlphaWarn;
class TCalc;
class TChildWindow;
class THistoryWindow;
class TListFileSession;
class TMenuBar;
class TMenuSkin;

class TMainWnd : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainWnd(QWidget* parent = nullptr);
    ~TMainWnd() override;

    TMenuBar* MainMenu;
    QMenu* mFile;
    QMenu* mHelp;
    // The menus' only items are these actions themselves.
    QAction* acAbout;
    QAction* acOpenLists;
    QAction* acSaveLists;
    QAction* acSaveListsAs;
    QAction* acHistory;
    QAction* acExit;
    QMdiArea* Workspace;
    TCalc* Calc;
    // The calculator's frame inside the workspace.
    TChildWindow* CalcWindow;
    // The lists' file, once the lists come from one or go to one.
    std::unique_ptr<TListFileSession> ListFiles;

    void FormCreate();
    // The first-release check, run once before the frame first appears.
    void FormShow();
    void acAboutExecute();
    void acHistoryExecute();
    void acExitExecute();

    // The window of the calculations of this run, made when first opened
    // and kept, hidden when closed, until the frame goes.
    THistoryWindow* HistoryWindow() const { return historyWindow; }

    // The first-release warning once it has been shown; it is made at most
    // once per run and kept, hidden, until the frame goes.
    TAlphaWarn* AlphaWarn() const { return alphaWarn.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    // With unsaved changes to the lists' file, the frame closes only when
    // the user lets the lists go.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateCalc();
    void ShowAlphaWarning();

    TMenuSkin* Skin;
    std::unique_ptr<TAlphaWarn> alphaWarn;
    THistoryWindow* historyWindow = nullptr;
    bool firstShowDone = false;
};
