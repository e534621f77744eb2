// The frame's menu bar: rows of items when the frame is narrow, and the
// keyboard and the mouse on its items and drop-down menus.
#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "SettingsFile.h"
#include "calc/CalcWindow.h"
#include "shell/MainWindow.h"
#include "shell/MenuBar.h"

namespace {

// No item is hidden behind a chevron.
bool ShowsAChevron(const QMenuBar* bar) {
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->isVisible() && button->objectName() == u"qt_menubar_ext_button") return true;
    return false;
}

// Stands in for the child window's buttons, which QMenuBar places by their size hint.
class TButtonsStandIn : public QWidget {
public:
    explicit TButtonsStandIn(QSize size) : size(size) {}
    QSize sizeHint() const override { return size; }

private:
    QSize size;
};

class MenuBarRows : public ::testing::Test {
protected:
    void SetUp() override {
        bar = new TMenuBar(&host);
        host.setMenuBar(bar);
        host.setCentralWidget(new QWidget);
        for (const char* title : {"&File", "&Edit", "&Help"}) menus << bar->AddMenu(QString::fromLatin1(title));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void ResizeBar(int width) {
        host.resize(width, 200);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->width(), width);
    }

    // The row an item stands in, from the top.
    int RowOf(const QMenu* menu) const { return bar->ItemRect(menu).center().y() / TMenuBar::RowHeight; }

    QMainWindow host;
    TMenuBar* bar = nullptr;
    QList<QMenu*> menus;
};

TEST_F(MenuBarRows, ItemsThatDoNotFitMoveToANewRowAndTheBarGrows) {
    const int oneRow = bar->sizeHint().width() + 10;
    const int twoRows = bar->ItemRect(menus[2]).left() + 5;
    const int threeRows = bar->ItemRect(menus[1]).left() + 5;
    const struct {
        int width;
        std::array<int, 3> rows;
    } cases[] = {{oneRow, {0, 0, 0}}, {twoRows, {0, 0, 1}}, {threeRows, {0, 1, 2}}, {oneRow, {0, 0, 0}}};
    for (const auto& c : cases) {
        ResizeBar(c.width);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(RowOf(menus[i]), c.rows[i]) << c.width << ": item " << i;
            EXPECT_LE(bar->ItemRect(menus[i]).right(), c.width) << c.width << ": item " << i;
        }
        const int rows = c.rows[2] + 1;
        EXPECT_EQ(bar->RowCount(), rows) << c.width;
        EXPECT_EQ(bar->height(), rows * 23) << c.width;
        EXPECT_FALSE(ShowsAChevron(bar)) << c.width;
        // A new row starts at the left.
        if (rows > 1) {
            EXPECT_EQ(bar->ItemRect(menus[2]).left(), bar->ItemRect(menus[0]).left());
        }
    }
}

// The child window's buttons keep the right end of the first row: an item
// that would reach under them moves to the next row, and they stay on top.
TEST_F(MenuBarRows, TheCornerWidgetsStayInTheFirstRow) {
    const int width = bar->sizeHint().width() + 10;
    ResizeBar(width);
    auto* buttons = new TButtonsStandIn(QSize(bar->ItemRect(menus[2]).width(), 19));
    bar->setCornerWidget(buttons, Qt::TopRightCorner);
    buttons->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(RowOf(menus[1]), 0);
    EXPECT_EQ(RowOf(menus[2]), 1);
    EXPECT_EQ(bar->height(), 46);
    EXPECT_LT(bar->ItemRect(menus[1]).right(), buttons->x());
    EXPECT_LT(buttons->geometry().bottom(), TMenuBar::RowHeight);
    EXPECT_EQ(buttons->geometry().right(), width - 1);
}

class MenuBar : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteValue("0");
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        frame.Calc->Expr->setFocus();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }

    QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    TMainWnd frame;
};

// At its narrowest the frame still shows every item, none under the
// calculator's buttons.
TEST_F(MenuBar, TheNarrowestFrameShowsEveryItem) {
    frame.showNormal();
    frame.resize(1, frame.height());
    QCoreApplication::processEvents();
    TMenuBar* bar = frame.MainMenu;
    const QWidget* buttons = bar->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(buttons && buttons->isVisible());
    for (const QMenu* menu : {frame.mFile, frame.mHelp}) {
        const QRect item = bar->ItemRect(menu);
        EXPECT_TRUE(bar->rect().contains(item)) << menu->title().toStdString();
        EXPECT_FALSE(item.intersects(buttons->geometry())) << menu->title().toStdString();
    }
    EXPECT_FALSE(ShowsAChevron(bar));
    EXPECT_EQ(bar->height(), bar->RowCount() * 23);
}

// Alt with a letter opens that menu with its first item chosen, also while
// another menu is open; the arrows go on to the neighbouring menus, round the
// ends; Esc returns to the bar and then to the control that had the focus.
TEST_F(MenuBar, TheKeyboardOpensAndWalksTheMenus) {
    Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(OpenMenu(), frame.mFile);
    EXPECT_EQ(frame.mFile->activeAction(), frame.acOpenLists);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), frame.mFile);
    Key(Qt::Key_Right);
    ASSERT_EQ(OpenMenu(), frame.mHelp);
    EXPECT_FALSE(frame.mFile->isVisible());
    EXPECT_EQ(frame.mHelp->activeAction(), frame.acAbout);
    Key(Qt::Key_Right);
    EXPECT_EQ(OpenMenu(), frame.mFile);
    Key(Qt::Key_Left);
    EXPECT_EQ(OpenMenu(), frame.mHelp);
    Key(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(OpenMenu(), frame.mFile);
    Key(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(OpenMenu(), frame.mHelp);
    Key(Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), frame.mHelp);
    Key(Qt::Key_Escape);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), frame.Calc->Expr);
}

// Under a screen reader Qt delivers each key press again once the reader has
// seen it, while an accelerator acts at once: the press of Alt+H's own Alt
// then reaches the menu that Alt+H opened, and must leave it open. Alt
// pressed again, after it was let go, closes the menu as always.
TEST_F(MenuBar, AnAcceleratorsOwnAltArrivingLateLeavesItsMenuOpen) {
    Key(Qt::Key_H, Qt::AltModifier);
    ASSERT_EQ(OpenMenu(), frame.mHelp);
    QTest::keyPress(frame.mHelp, Qt::Key_Alt);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenMenu(), frame.mHelp);
    QTest::keyRelease(frame.mHelp, Qt::Key_Alt);
    QTest::keyPress(frame.mHelp, Qt::Key_Alt);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenMenu(), nullptr);
}

// F10 highlights the first item; the arrows move the highlight, Down or an
// item's letter opens the menu, F10 again leaves the bar.
TEST_F(MenuBar, F10HighlightsTheFirstItem) {
    Key(Qt::Key_F10);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), frame.mFile);
    Key(Qt::Key_Right);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), frame.mHelp);
    Key(Qt::Key_Down);
    EXPECT_EQ(OpenMenu(), frame.mHelp);
    Key(Qt::Key_Escape);
    Key(Qt::Key_F);
    EXPECT_EQ(OpenMenu(), frame.mFile);
    Key(Qt::Key_Escape);
    Key(Qt::Key_F10);
    EXPECT_EQ(frame.MainMenu->HighlightedMenu(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), frame.Calc->Expr);
}

// A click opens an item's menu; with a menu open, pointing at another item
// opens that one; a click on the open item closes its menu.
TEST_F(MenuBar, TheMouseOpensSwitchesAndClosesTheMenus) {
    TMenuBar* bar = frame.MainMenu;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(frame.mFile).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == frame.mFile; }));
    EXPECT_EQ(frame.mFile->activeAction(), nullptr);
    const QPoint onHelp = bar->mapToGlobal(bar->ItemRect(frame.mHelp).center());
    QTest::mouseMove(frame.mFile, frame.mFile->mapFromGlobal(onHelp));
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == frame.mHelp; }));
    EXPECT_EQ(bar->HighlightedMenu(), frame.mHelp);
    QTest::mouseClick(frame.mHelp, Qt::LeftButton, {}, frame.mHelp->mapFromGlobal(onHelp));
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenMenu() == nullptr; }));
}

// Assistive tools find the bar's items with their titles and places, and
// can open their menus.
TEST_F(MenuBar, AssistiveToolsFindTheItems) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(frame.MainMenu);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::MenuBar);
    ASSERT_EQ(bar->childCount(), 2);
    const QMenu* menus[] = {frame.mFile, frame.mHelp};
    const QString names[] = {QStringLiteral("文件(F)"), QStringLiteral("帮助(H)")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* item = bar->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, bar->child(i)) << "one description per item";
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), names[i]);
        EXPECT_EQ(bar->indexOfChild(item), i);
        EXPECT_EQ(item->parent(), bar);
        const QRect place = frame.MainMenu->ItemRect(menus[i]);
        EXPECT_EQ(item->rect(), QRect(frame.MainMenu->mapToGlobal(place.topLeft()), place.size()));
    }
    bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(OpenMenu(), frame.mHelp);
    EXPECT_TRUE(bar->child(1)->state().expanded);
}

// The drop-down menus have a border in the button-shadow colour and cast a
// shadow on their right and bottom over what lies behind them.
TEST_F(MenuBar, TheMenusHaveABorderAndAShadow) {
    Key(Qt::Key_F, Qt::AltModifier);
    QMenu* menu = OpenMenu();
    ASSERT_EQ(menu, frame.mFile);
    const QImage look = menu->grab().toImage();
    const QImage behind = frame.grab(QRect(frame.mapFromGlobal(menu->pos()), menu->size())).toImage();
    ASSERT_EQ(look.size(), behind.size());
    const int shadow = 4, w = look.width(), h = look.height();
    const QRgb border = menu->palette().color(QPalette::Dark).rgb();
    for (const QPoint at : {QPoint(0, h / 2), QPoint(w - shadow - 1, h / 2), QPoint(w / 2, 0),
                            QPoint(w / 2, h - shadow - 1)})
        EXPECT_EQ(look.pixel(at), border) << at.x() << "," << at.y();
    for (int i = 0; i < shadow; ++i) {
        for (const QPoint at : {QPoint(w - shadow + i, h / 2), QPoint(w / 2, h - shadow + i)})
            EXPECT_LT(qGray(look.pixel(at)), qGray(behind.pixel(at))) << at.x() << "," << at.y();
    }
    // The light comes from the upper left: the corners there keep the backdrop.
    for (const QPoint at : {QPoint(w - 1, 0), QPoint(0, h - 1)})
        EXPECT_EQ(look.pixel(at), behind.pixel(at)) << at.x() << "," << at.y();
}

}  // namespace
