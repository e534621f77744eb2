/*
 * Installs an accessibility factory and deletes the object's cached description, so the next query
 * consults the factory.
 */
#include "common/AccessibleFactory.h"

void DescribeWith(QObject* object, QAccessible::InterfaceFactory factory) {
    QAccessible::installFactory(factory);
    if (QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}
