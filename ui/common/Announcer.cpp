#include "common/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "common/AccessibleFactory.h"

namespace {

QAccessibleInterface* AnnouncerAccessible(const QString&, QObject* object) {
    if (auto* announcer = qobject_cast<TAnnouncer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    DescribeWith(this, AnnouncerAccessible);
    // Nothing to see, click or reach with the keyboard.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

// Each announcement appears anew, so that the same text twice is spoken twice.
void TAnnouncer::Announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
    RaisePlatformAnnouncement(window(), text);
    emit Announced(text);
}
