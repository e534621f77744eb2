// The URL label: its look, what a click opens, the colour while held, and the
// copy item of its context menu.
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "controls/UrlLabel.h"

namespace {

const QColor Purple(128, 0, 128);

// Stands in for the desktop's default program: records what it is asked to
// open and the label's colour at that moment.
class DesktopStandIn : public QObject {
    Q_OBJECT

public:
    explicit DesktopStandIn(const TUrlLabel* label) : label(label) {
        // Only these two schemes are caught; a test URL with another scheme would go to the real
        // desktop. Qt calls the handler by name, so Open must stay a slot.
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~DesktopStandIn() override {
        // The registrations are global to the process and point at this object, so they must end
        // with it.
        for (const char* scheme : {"mailto", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    std::optional<QUrl> opened;
    // Sampled inside Open because the label is blue again once the click has returned.
    QColor colourWhileOpening;

public slots:
    void Open(const QUrl& url) {
        opened = url;
        colourWhileOpening = label->FontColor();
    }

private:
    const TUrlLabel* label;
};

class UrlLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        label = std::make_unique<TUrlLabel>();
        label->setText(QStringLiteral("someone@korvane.example"));
        label->resize(200, 20);
        label->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(label.get()));
        desktop = std::make_unique<DesktopStandIn>(label.get());
        QObject::connect(label.get(), &TUrlLabel::clicked, [this] { ++clicks; });
    }

    std::unique_ptr<TUrlLabel> label;
    // Declared after the label, so it is destroyed first and its plain pointer to the label stays
    // valid.
    std::unique_ptr<DesktopStandIn> desktop;
    int clicks = 0;
};

TEST_F(UrlLabelTest, LooksLikeALink) {
    TUrlLabel second;
    for (const TUrlLabel* each : {label.get(), &second}) {
        EXPECT_EQ(each->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(each->font().pointSize(), 8);
        EXPECT_TRUE(each->font().underline());
        EXPECT_EQ(each->FontColor(), QColor(Qt::blue));
        EXPECT_EQ(each->ActiveColor, Purple);
        EXPECT_EQ(each->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(UrlLabelTest, AClickOpensTheUrlOrElseTheCaption) {
    struct Case {
        QString url;
        QString caption;
        std::optional<QString> opened;  // as the desktop receives it, decoded
    };
    // A URL of nothing but white space counts as empty: " \t " falls back to the caption, and with
    // a blank caption too nothing opens.
    const Case cases[] = {
        {"mailto:someone@korvane.example", "someone@korvane.example",
         "mailto:someone@korvane.example"},
        {"", "https://korvane.example/", "https://korvane.example/"},
        {" \t ", "mailto:caption@korvane.example", "mailto:caption@korvane.example"},
        // The URL goes out untrimmed.
        {"mailto:someone@korvane.example  ", "x", "mailto:someone@korvane.example  "},
        {"", "", std::nullopt},
        {"  ", " ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " | " + c.caption.toStdString());
        desktop->opened.reset();
        clicks = 0;
        label->URL = c.url;
        label->setText(c.caption);
        QTest::mouseClick(label.get(), Qt::LeftButton);
        // The signal is expected even in the cases where nothing opens.
        EXPECT_EQ(clicks, 1);
        ASSERT_EQ(desktop->opened.has_value(), c.opened.has_value());
        if (c.opened) {
            // Decoded fully, so that the two trailing spaces compare as spaces and not as %20.
            EXPECT_EQ(desktop->opened->toString(QUrl::FullyDecoded), *c.opened);
            EXPECT_EQ(desktop->colourWhileOpening, Purple);
        }
        EXPECT_EQ(label->FontColor(), QColor(Qt::blue));
    }
}

TEST_F(UrlLabelTest, TheLeftButtonHoldsTheActiveColourAndAReleaseOutsideOpensNothing) {
    label->URL = QStringLiteral("mailto:someone@korvane.example");
    // Red differs from the default purple, which shows that the press reads the current
    // ActiveColor.
    label->ActiveColor = Qt::red;
    QTest::mousePress(label.get(), Qt::LeftButton);
    EXPECT_EQ(label->FontColor(), QColor(Qt::red));
    // The label is 200 by 20, so (500, 500) lies outside it.
    QTest::mouseRelease(label.get(), Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(label->FontColor(), QColor(Qt::blue));
    EXPECT_FALSE(desktop->opened.has_value());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UrlLabelTest, TheRightButtonKeepsTheColour) {
    QTest::mousePress(label.get(), Qt::RightButton);
    EXPECT_EQ(label->FontColor(), QColor(Qt::blue));
    QTest::mouseRelease(label.get(), Qt::RightButton);
    EXPECT_EQ(label->FontColor(), QColor(Qt::blue));
    EXPECT_FALSE(desktop->opened.has_value());
}

TEST_F(UrlLabelTest, TheContextMenuCopiesTheCaptionNotTheUrl) {
    // URL and caption differ by the "mailto:" prefix, so the clipboard shows which one was copied.
    label->URL = QStringLiteral("mailto:someone@korvane.example");
    const auto* menu = label->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* copy = menu->actions().front();
    EXPECT_EQ(copy->text(), QStringLiteral("&Copy this URL"));
    // Emptied first, so text from earlier cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("someone@korvane.example"));
}

}  // namespace

#include "UrlLabelTest.moc"
