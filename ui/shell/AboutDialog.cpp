/*
 * Builds the About dialog in its constructor alone: the controls are placed at fixed positions,
 * then enlarged where needed, and then joined into a tab order. OK closes the dialog through
 * accept(), and nothing is stored.
 */
#include "AboutDialog.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "common/DialogText.h"
#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "common/SizeHints.h"
#include "controls/UrlLabel.h"
#include "shell/Contact.h"

namespace {
constexpr int LogoSize = 32;

QFont TahomaFont(bool bold) {
    QFont font(TahomaFamily, 8);
    font.setBold(bold);
    return font;
}
}  // namespace

TAbout::TAbout(QWidget* parent) : TShellDialog(QStringLiteral("关于"), QSize(296, 191), parent) {
    AppLogo = AddLabel(QString(), QRect(14, 14, LogoSize, LogoSize));
    AppLogo->setPixmap(QApplication::windowIcon().pixmap(LogoSize));
    // A pixmap gives a screen reader no text to read, so the logo gets a name of its own.
    AppLogo->setAccessibleName(ApplicationTitle + QStringLiteral(" 图标"));

    AppName = AddLabel(ApplicationTitle, QRect(56, 21, 67, 13), false, TahomaFont(true));
    Copyright = AddLabel(CopyrightNotice, QRect(14, 51, 267, 26), true, TahomaFont(false));

    Warning = AddLabel(QStringLiteral("警告：该程序是为日常使用设计的，在工程中，"
                                      "因任何计算结果仅能作为参考值使用。"
                                      "作者就使用该程序的计算结果造成的一切后果概不负责。"),
                       QRect(14, 84, 264, 36), true);
    Contact = AddLabel(QStringLiteral("报告错误："), QRect(14, 133, 60, 12));
    Email = AddEmailLabel(QPoint(82, 132));
    bOk = AddOkButton(QRect(196, 154, 77, 23));
    // Comes after the last control is added, so that the OK button and the address are there to be
    // measured too.
    GrowControlsToTheirHints(this);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    // The focus starts on OK, and Tab goes from there to the address.
    setTabOrder(bOk, Email);
    bOk->setFocus();
    DescribeByItsText(this);
}
