/*
 * Builds the warning dialog and, on OK, turns its check box into the stored setting that
 * AlphaWarningDue reads at the next start.
 */
#include "AlphaWarning.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/DialogText.h"
#include "common/ErrorBox.h"
#include "common/SizeHints.h"
#include "controls/UrlLabel.h"
#include "shell/AlphaWarningSetting.h"

TAlphaWarn::TAlphaWarn(QWidget* parent)
    : TShellDialog(QStringLiteral("第一版警告"), QSize(337, 183), parent) {
    Label1 = AddLabel(QStringLiteral("由于该版本是第一次发布的 Alpha 版，且开发时间有限，"
                                     "该软件可能存在一些错误，甚至是致命缺陷。"
                                     "这些错误有可能导致使用不便等不良后果。"),
                      QRect(14, 14, 306, 36), true);
    Label2 = AddLabel(QStringLiteral("请将您遇到的错误的描述发送至"), QRect(14, 63, 168, 12));
    Email = AddEmailLabel(QPoint(119, 82));
    // The size is a minimum in each direction: a hint of 130 by 16 gives 130 by 17, so a wider
    // font does not cut the caption.
    cDontShowAgain = new QCheckBox(QStringLiteral("下次不再显示(&D)"), this);
    cDontShowAgain->setGeometry(QRect(QPoint(14, 112),
                                      QSize(113, 17).expandedTo(cDontShowAgain->sizeHint())));
    bOk = AddOkButton(QRect(133, 147, 77, 23));
    GrowControlsToTheirHints(this);

    setTabOrder(cDontShowAgain, bOk);
    setTabOrder(bOk, Email);
    cDontShowAgain->setFocus();
    DescribeByItsText(this);
    ConnectHandler(bOk, &QPushButton::clicked, this, [this](bool) { bOkClick(); });
}

void TAlphaWarn::bOkClick() {
    // The dialog closes even when storing the choice fails.
    accept();
    // The box asks the opposite of what is stored: ticked passes false, which is written as 0, and
    // unticked passes true, written as 1.
    StoreDisplayAlphaWarning(!cDontShowAgain->isChecked());
}
