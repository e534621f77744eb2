#include "shell/SteadyIconsStyle.h"

namespace {

// Drawn the same for every window and state; the other standard icons may
// follow the widget (its direction) or the icon theme, and are not kept.
bool IsTitleBarIcon(QStyle::StandardPixmap icon) {
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton: return true;
    default: return false;
    }
}

}  // namespace

QIcon TSteadyIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (!IsTitleBarIcon(standardIcon)) return QProxyStyle::standardIcon(standardIcon, option, widget);
    auto kept = TitleBarIcons.find(standardIcon);
    if (kept == TitleBarIcons.end())
        kept = TitleBarIcons.emplace(standardIcon, QProxyStyle::standardIcon(standardIcon, option, widget)).first;
    return kept->second;
}
