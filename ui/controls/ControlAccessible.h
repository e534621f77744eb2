// What assistive tools read of the custom controls: the URL label is a link
// that can be pressed, a splitter bar is a named separator, a splitter lists
// its panes and bars in their order on the screen (Qt would list its
// children in the order they were made, with the hidden bar before the
// first pane), and a text box's viewport does not claim the box's focus.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The factory that Qt asks for the description of these controls.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object);
