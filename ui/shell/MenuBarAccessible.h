// What assistive tools read of the frame's menu bar: a menu bar whose
// children are its items, each with its title and place, which can be
// pressed, and with its menu and the menu's items as its child. The bar draws its items itself, so Qt's own description of a menu
// bar, built from the bar's actions, would find none.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The factory that Qt asks for the bar's description.
QAccessibleInterface* MenuBarAccessible(const QString& className, QObject* object);
