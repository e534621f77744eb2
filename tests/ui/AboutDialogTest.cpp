// The About dialog, and the fonts the frame's dialogs are drawn with.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <QFontDatabase>
#include <QSysInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "controls/UrlLabel.h"
#include "shell/AboutDialog.h"
#include "shell/AlphaWarning.h"
#include "shell/Contact.h"

namespace {

TEST(AboutDialog, ShowsTheLogoNameNoticeAndContact) {
    TAbout about;
    EXPECT_EQ(about.AppLogo->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(about.AppName->text(), ApplicationTitle);
    EXPECT_TRUE(QFontInfo(about.AppName->font()).bold());
    EXPECT_EQ(QRawFont::fromFont(about.AppName->font()).familyName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(about.Copyright->text(), CopyrightNotice);
    EXPECT_EQ(about.Email->text(), ContactAddress);
    EXPECT_EQ(about.Email->URL, "mailto:" + ContactAddress);
}

// The ink of a text drawn in black on white, at a device pixel ratio.
double Ink(const QString& text, const QFont& font, qreal ratio) {
    QImage image((QSizeF(QFontMetrics(font).horizontalAdvance(text) + 10, 30) * ratio).toSize(),
                 QImage::Format_Grayscale8);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(5, 20), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// The name is drawn bold at every scale: its strokes carry clearly more ink
// than the same text in the regular weight, not only wider spacing.
TEST(AboutDialog, TheNameIsDrawnBold) {
    TAbout about;
    QFont regular = about.AppName->font();
    regular.setBold(false);
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        const double bold = Ink(about.AppName->text(), about.AppName->font(), ratio);
        EXPECT_GT(bold, 1.15 * Ink(about.AppName->text(), regular, ratio)) << ratio;
    }
}

TEST(AboutDialog, OkAndEnterCloseItButEscDoesNot) {
    for (const auto& close : {+[](TAbout& about) { QTest::mouseClick(about.bOk, Qt::LeftButton); },
                              +[](TAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }}) {
        TAbout about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_TRUE(about.isVisible());
        close(about);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

// The stand-ins of the Linux desktop; Windows has the faces themselves.
TEST(ShellFonts, WindowsFamiliesResolveToInstalledFaces) {
    if (QSysInfo::productType() == QStringLiteral("windows")) GTEST_SKIP() << "Windows has the faces themselves";
    const struct {
        QFont requested;
        const char* face;
    } cases[] = {
        {SongFont(), "AR PL UMing CN"},
        {QFont(CourierNewFamily, 11), "Liberation Mono"},
        {QFont(TahomaFamily, 8), "Tahoma"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(c.requested).family(), c.face) << c.requested.family().toStdString();
}

// Every character of every caption exists in the face the caption is drawn
// with, so none is shown as a box.
TEST(ShellFonts, DialogCaptionsHaveAGlyphForEveryCharacter) {
    // Wine, where the Windows tests run, has no 宋体 and its offscreen
    // platform knows no stand-in for it.
    if (QSysInfo::productType() == QStringLiteral("windows") && !QFontDatabase::hasFamily(SongFamily))
        GTEST_SKIP() << "no 宋体 on this Windows";
    TAbout about;
    TAlphaWarn warning;
    for (const QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&warning)}) {
        QList<std::pair<const QWidget*, QString>> captions = {{dialog, dialog->windowTitle()}};
        for (const QLabel* label : dialog->findChildren<QLabel*>()) captions.append({label, label->text()});
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            captions.append({button, button->text()});
        for (const auto& [widget, text] : captions) {
            const QFontMetrics metrics(widget->font());
            for (char32_t ch : QString(text).remove(u'&').toUcs4())
                EXPECT_TRUE(metrics.inFontUcs4(ch))
                    << text.toStdString() << ": U+" << std::hex << unsigned(ch) << " in "
                    << QFontInfo(widget->font()).family().toStdString();
        }
    }
}

}  // namespace
