#include "common/Announcer.h"

// The notification's appearance is the announcement on the AT-SPI bus.
void RaisePlatformAnnouncement(QWidget*, const QString&) {}
