// The splitter bar's three looks and the size limits of a drag.
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls/KSplitter.h"

namespace {

const QColor Rest(0, 128, 0);
const QColor Hover(255, 0, 0);
const QColor Pushed(0, 0, 255);

// A shown splitter with two panes, left 200 and right 197 pixels wide, and the
// bar between them in its own colours (the rest colour comes from the parent).
class KSplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
        host = new KSplitterHost(Qt::Horizontal, window.get());
        host->setGeometry(0, 0, 400, 100);
        host->AddPane(new QWidget);
        host->AddPane(new QWidget);
        host->setSizes({200, 197});
        bar = host->Bar(1);
        QPalette colours = host->palette();
        colours.setColor(QPalette::Window, Rest);
        host->setPalette(colours);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void Enter() {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), bar->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(bar, &event);
    }
    void Leave() {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(bar, &event);
    }
    // A mouse event at a point given in the bar's own coordinates.
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(1, 1)) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    }
    void UseLooks() {
        bar->ActiveColor = Hover;
        bar->PushedColor = Pushed;
    }
    int RightWidth() const { return host->widget(1)->width(); }

    std::unique_ptr<QWidget> window;
    KSplitterHost* host = nullptr;
    KSplitter* bar = nullptr;
};

TEST_F(KSplitterTest, DefaultsFollowThePalette) {
    EXPECT_EQ(bar->ActiveColor, bar->palette().color(QPalette::Light));
    EXPECT_EQ(bar->PushedColor, bar->palette().color(QPalette::Dark));
    EXPECT_TRUE(bar->ParentColor);
    EXPECT_EQ(bar->Color(), Rest);
    EXPECT_EQ(bar->ShownColor(), Rest);
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(KSplitterTest, EachMouseEventShowsItsLookAtOnce) {
    enum Step { Enters, Leaves, PressLeft, ReleaseLeft, PressRight, ReleaseRight, PressMiddle };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QColor shown;
    };
    const Case cases[] = {
        {"hover", {Enters}, Hover},
        {"rest after leaving", {Enters, Leaves}, Rest},
        {"pushed by the left button", {Enters, PressLeft}, Pushed},
        {"hover after a release inside", {Enters, PressLeft, ReleaseLeft}, Hover},
        {"rest after a release outside", {Enters, PressLeft, Leaves, ReleaseLeft}, Rest},
        {"right press keeps the hover look", {Enters, PressRight}, Hover},
        {"middle press keeps the rest look", {PressMiddle}, Rest},
        {"right release inside", {Enters, PressRight, ReleaseRight}, Hover},
        {"right release outside", {ReleaseRight}, Rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLooks();
        Leave();
        for (Step step : c.steps) {
            switch (step) {
                case Enters: Enter(); break;
                case Leaves: Leave(); break;
                case PressLeft: Mouse(QEvent::MouseButtonPress, Qt::LeftButton); break;
                case ReleaseLeft: Mouse(QEvent::MouseButtonRelease, Qt::LeftButton); break;
                case PressRight: Mouse(QEvent::MouseButtonPress, Qt::RightButton); break;
                case ReleaseRight: Mouse(QEvent::MouseButtonRelease, Qt::RightButton); break;
                case PressMiddle: Mouse(QEvent::MouseButtonPress, Qt::MiddleButton); break;
            }
        }
        EXPECT_EQ(bar->ShownColor(), c.shown);
    }
}

TEST_F(KSplitterTest, ARepaintShowsTheRestLookUntilTheNextEvent) {
    UseLooks();
    Enter();
    bar->repaint();
    EXPECT_EQ(bar->ShownColor(), Rest);
    Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(bar->ShownColor(), Hover);
}

TEST_F(KSplitterTest, NewColoursTakeEffectAtTheNextEvent) {
    UseLooks();
    Enter();
    bar->ActiveColor = Qt::yellow;
    EXPECT_EQ(bar->ShownColor(), Hover);
    Leave();
    Enter();
    EXPECT_EQ(bar->ShownColor(), QColor(Qt::yellow));
}

TEST_F(KSplitterTest, AnOwnColourEndsFollowingTheParent) {
    bar->SetColor(Qt::cyan);
    EXPECT_FALSE(bar->ParentColor);
    Enter();
    Leave();
    EXPECT_EQ(bar->ShownColor(), QColor(Qt::cyan));
}

// The bar docked right resizes the right pane; the callback sees its proposed
// width, a refused proposal keeps the last accepted one, and with the pattern
// style the pane changes only at the release.
TEST_F(KSplitterTest, TheCallbackDecidesTheSizeOfTheDockedSideNeighbour) {
    bar->Align = TAlign::alRight;
    std::vector<int> proposals;
    bar->OnCanResize = [&](int& newSize) {
        proposals.push_back(newSize);
        return newSize > 150;
    };
    EXPECT_EQ(bar->ResizedControl(), host->widget(1));
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 40, 1));   // right pane 157
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 46, 1));   // 151
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 47, 1));   // 150: refused
    EXPECT_EQ(RightWidth(), 197);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1 + 60, 1));
    EXPECT_EQ(proposals, (std::vector<int>{157, 151, 150}));
    EXPECT_EQ(RightWidth(), 151);
}

TEST_F(KSplitterTest, ABarDockedLeftResizesTheLeftPaneAndSnapsAtTheMinimum) {
    bar->Align = TAlign::alLeft;
    EXPECT_EQ(bar->ResizedControl(), host->widget(0));
    std::vector<int> proposals;
    bar->OnCanResize = [&](int& newSize) {
        proposals.push_back(newSize);
        return true;
    };
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 20, 1));
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 - 190, 1));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1 - 190, 1));
    // Below the smallest size the proposal is that size, and the pane collapses.
    EXPECT_EQ(proposals, (std::vector<int>{220, bar->MinSize}));
    EXPECT_EQ(host->sizes()[0], 0);
}

// A mouse that jumps past a refused size in one motion takes the bar to the
// limit, as a slow one would, on either side of either kind of bar; the sizes
// it passed are asked in turn from the mouse back.
TEST_F(KSplitterTest, AFastMotionPastTheLimitStopsAtTheLimit) {
    const struct {
        Qt::Orientation orientation;
        TAlign align;
        int shift;  // the motion that takes the resized pane past its limit
    } cases[] = {
        {Qt::Horizontal, TAlign::alLeft, -120},
        {Qt::Horizontal, TAlign::alRight, 120},
        {Qt::Vertical, TAlign::alTop, -120},
        {Qt::Vertical, TAlign::alBottom, 120},
        {Qt::Horizontal, TAlign::alLeft, -5000},
        {Qt::Vertical, TAlign::alBottom, 5000},
    };
    window->resize(400, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.align) << " by " << c.shift);
        delete host;
        host = new KSplitterHost(c.orientation, window.get());
        host->setGeometry(0, 0, 400, 400);
        host->AddPane(new QWidget);
        host->AddPane(new QWidget);
        host->setSizes({200, 197});
        host->show();
        bar = host->Bar(1);
        bar->Align = c.align;
        std::vector<int> proposals;
        bar->OnCanResize = [&](int& newSize) {
            proposals.push_back(newSize);
            return newSize > 150;
        };
        const QWidget* resized = bar->ResizedControl();
        const auto size = [&] { return c.orientation == Qt::Horizontal ? resized->width() : resized->height(); };
        const QPoint to = c.orientation == Qt::Horizontal ? QPoint(1 + c.shift, 1) : QPoint(1, 1 + c.shift);
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        Mouse(QEvent::MouseMove, Qt::LeftButton, to);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to);
        EXPECT_EQ(size(), 151);
        ASSERT_FALSE(proposals.empty());
        EXPECT_EQ(proposals.back(), 151);
        EXPECT_LT(proposals.front(), 151);
        for (size_t i = 1; i < proposals.size(); ++i) EXPECT_EQ(proposals[i], proposals[i - 1] + 1);
    }
}

// The other side keeps MinSize however far the bar is dragged: it never
// disappears with whatever has the keyboard focus in it.
TEST_F(KSplitterTest, TheOtherSideAlwaysKeepsTheSmallestSize) {
    bar->Align = TAlign::alRight;
    std::vector<int> proposals;
    bar->OnCanResize = [&](int& newSize) {
        proposals.push_back(newSize);
        return true;
    };
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 - 500, 1));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1 - 500, 1));
    EXPECT_EQ(proposals, (std::vector<int>{197 + 200 - bar->MinSize}));
    EXPECT_EQ(host->widget(0)->width(), bar->MinSize);
    EXPECT_EQ(RightWidth(), 197 + 200 - bar->MinSize);
}

// With the pattern style a hatched line, not the style's rubber band, follows
// the drag; the panes change only at the release.
TEST_F(KSplitterTest, AHatchedLineFollowsTheDrag) {
    const auto shownPatterns = [&] {
        std::vector<QWidget*> shown;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->isVisible() && child != bar && child != host && child != host->widget(0) &&
                child != host->widget(1))
                shown.push_back(child);
        return shown;
    };
    host->move(10, 0);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 40, 1));
    // As a user's drag does, the window handles what the move asked for.
    QCoreApplication::processEvents();
    const std::vector<QWidget*> during = shownPatterns();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(QRect(host->mapFrom(window.get(), during[0]->pos()), during[0]->size()),
              QRect(240, 0, 3, 100));
    EXPECT_EQ(host->count(), 2) << "the line is no pane of the splitter";
    EXPECT_EQ(host->widget(0)->width(), 200);
    const QImage line = during[0]->grab().toImage();
    EXPECT_NE(line.pixelColor(0, 0), line.pixelColor(1, 0));
    EXPECT_EQ(line.pixelColor(0, 0), line.pixelColor(1, 1));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1 + 40, 1));
    EXPECT_TRUE(shownPatterns().empty());
    EXPECT_EQ(host->widget(0)->width(), 240);
}

TEST_F(KSplitterTest, OpaqueResizeMovesTheBarDuringTheDrag) {
    host->setOpaqueResize(true);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1 + 30, 1));
    EXPECT_EQ(host->widget(0)->width(), 230);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1 + 30, 1));
    EXPECT_EQ(host->widget(0)->width(), 230);
}

}  // namespace
