// Fixed layouts that still show every text whole. The dialogs place their
// controls at fixed sizes; a style with wider frames or a larger font wants
// more height than those give, and would cut the bottoms of the letters off.
#pragma once

class QWidget;

// Makes each control of window tall enough for its text in its style and
// font: a text box or a button so that the room inside the style's frame and
// margins holds the font's height, a check box or a label as tall as its
// style's size hint, a wrapping label as tall as its text. What stands below
// a grown control moves down by as much, and the window's fixed size grows
// with them. Where every fixed size is large enough nothing moves.
void GrowControlsToTheirHints(QWidget* window);
