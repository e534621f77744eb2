// The About dialog, and the fonts the frame's dialogs are drawn with.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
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
    EXPECT_TRUE(QFontInfo(about.AppName->font()).bold()) << "a bold face is installed";
    // The bold face itself, not the regular one made bold.
    EXPECT_EQ(QRawFont::fromFont(about.AppName->font()).styleName(), QStringLiteral("Bold"));
    EXPECT_EQ(QRawFont::fromFont(about.AppName->font()).familyName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(about.Copyright->text(), CopyrightNotice);
    EXPECT_EQ(about.Email->text(), ContactAddress);
    EXPECT_EQ(about.Email->URL, "mailto:" + ContactAddress);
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

TEST(ShellFonts, WindowsFamiliesResolveToInstalledFaces) {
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
