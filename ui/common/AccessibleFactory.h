// Our own descriptions of objects for assistive technology. Qt keeps the
// first description it makes of an object, and makes one as soon as the
// object sends its first accessibility event, which may be while it is being
// built, before a factory could recognise it.
#pragma once

#include <QAccessible>

// Installs factory (once) and drops the description Qt may already keep of
// object, so that the next one is the factory's.
void DescribeWith(QObject* object, QAccessible::InterfaceFactory factory);
