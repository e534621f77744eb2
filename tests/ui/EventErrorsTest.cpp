// An error raised by our code inside Qt's event delivery (an event override,
// an event filter) is caught at that code's own edge: the event ends as Qt
// expects, the error box shows the message once the event is over, and the
// window answers after it.
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Engine.h"
#include "calc/TypedCharFilter.h"
#include "common/ErrorBox.h"
#include "controls/KSplitter.h"

namespace {

const QString Message = QStringLiteral("无效的数值");

class EventErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TErrorBox::Shown = [this](QWidget* box) {
            const auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            shown.push_back({message->text(), deliveringEvent});
        };
    }
    void TearDown() override {
        TErrorBox::Shown = nullptr;
        // A box still due would otherwise show in the next test.
        QTest::qWait(0);
    }

    // Sends an event the way Qt delivers it, noting that it is being delivered.
    void Deliver(QObject* receiver, QEvent* event) {
        deliveringEvent = true;
        QCoreApplication::sendEvent(receiver, event);
        deliveringEvent = false;
    }
    bool AwaitBoxes(size_t count) {
        return QTest::qWaitFor([&] { return shown.size() >= count; }, 5000);
    }

    struct TShownBox {
        QString text;
        bool duringEvent;
    };
    std::vector<TShownBox> shown;
    bool deliveringEvent = false;
};

[[noreturn]] void Fail() { throw pelnix::EConvertError(Message.toStdString()); }

// The splitter's mouse handler asks its owner about each size on the way.
class SplitterErrorsTest : public EventErrorsTest {
protected:
    void SetUp() override {
        EventErrorsTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
        host = new KSplitterHost(Qt::Horizontal, window.get());
        host->setGeometry(0, 0, 400, 100);
        host->AddPane(new QWidget);
        host->AddPane(new QWidget);
        host->setSizes({200, 197});
        bar = host->Bar(1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Mouse(QEvent::Type type, int dx) {
        const QPoint at(1 + dx, 1);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        Deliver(bar, &event);
    }
    void Drag(int dx) {
        Mouse(QEvent::MouseButtonPress, 0);
        Mouse(QEvent::MouseMove, dx);
        Mouse(QEvent::MouseButtonRelease, dx);
    }
    int RightWidth() const { return host->widget(1)->width(); }

    std::unique_ptr<QWidget> window;
    KSplitterHost* host = nullptr;
    KSplitter* bar = nullptr;
};

TEST_F(SplitterErrorsTest, AnErrorInAnEventOverrideShowsTheBoxAfterTheEvent) {
    bar->OnCanResize = [](int&) -> bool { Fail(); };
    Drag(40);
    ASSERT_TRUE(AwaitBoxes(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Message + ".");
    EXPECT_FALSE(shown[0].duringEvent);
    EXPECT_EQ(RightWidth(), 197) << "the refused drag left the bar where it was";

    // The same bar answers the next drag.
    bar->OnCanResize = [](int&) { return true; };
    Drag(40);
    EXPECT_EQ(RightWidth(), 157);
    QTest::qWait(0);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SplitterErrorsTest, ABurstOfErrorsShowsOneBoxAndTheNextErrorAnother) {
    bar->OnCanResize = [](int&) -> bool { Fail(); };
    Mouse(QEvent::MouseButtonPress, 0);
    for (int dx : {10, 20, 30}) Mouse(QEvent::MouseMove, dx);
    Mouse(QEvent::MouseButtonRelease, 30);
    ASSERT_TRUE(AwaitBoxes(1));
    QTest::qWait(0);
    EXPECT_EQ(shown.size(), 1u) << "one box for the errors raised before it showed";

    Drag(40);
    ASSERT_TRUE(AwaitBoxes(2));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(EventErrorsTest, AnErrorInAnEventFilterShowsTheBoxAndTheBoxTypesOn) {
    QLineEdit box;
    bool failing = true;
    new TTypedCharFilter(&box, [&](QChar ch) {
        if (failing) Fail();
        return ch != u'x';
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    Deliver(&box, &press);
    ASSERT_TRUE(AwaitBoxes(1));
    EXPECT_EQ(shown[0].text, Message + ".");
    EXPECT_FALSE(shown[0].duringEvent);

    failing = false;
    QTest::keyClicks(&box, QStringLiteral("2x3"));
    EXPECT_EQ(box.text(), QStringLiteral("123")) << "the failed filter let its key through; the filter works again";
}

}  // namespace
