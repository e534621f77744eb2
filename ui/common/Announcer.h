// TAnnouncer: tells assistive technology a short text that the user should
// hear at once without the focus moving, such as the value of a calculation:
// a polite announcement. Qt has no announcement of its own, so the announcer
// is a notification that appears, unseen, with the text as its name; screen
// readers on the AT-SPI bus speak a notification as it appears (Orca also
// keeps it in its list of notifications), and on Windows the window raises
// UI Automation's notification event as well.
#pragma once

#include <QString>
#include <QWidget>

class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Announce(const QString& text);

signals:
    void Announced(const QString& text);
};

// The platform's own notification event, where it has one; the window is
// the one whose assistive-technology provider raises it.
void RaisePlatformAnnouncement(QWidget* window, const QString& text);
