// What assistive tools read of the calculator's child window: a window named
// by its caption, holding the calculator. Qt's own description calls it
// focused whenever a control inside it has the focus, so that two objects
// claim the focus at once; this one is focused only when it has the focus
// itself.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

QAccessibleInterface* ChildWindowAccessible(const QString& className, QObject* object);
