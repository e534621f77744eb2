// TSteadyIconsStyle: the application's style, the platform's own with its
// title-bar icons made once. The base style makes a new icon at every call,
// and Qt keeps each icon's drawn pixmap in its pixmap cache under a key of that
// icon: the maximised child window's buttons in the menu bar, repainted each
// time a menu opens or closes, would add three pixmaps to the cache every
// time, until the cache's limit of megabytes.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <map>

class TSteadyIconsStyle : public QProxyStyle {
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable std::map<StandardPixmap, QIcon> TitleBarIcons;
};
