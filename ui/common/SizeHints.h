// Fixed layouts that still show every text whole. The dialogs place their
// controls at fixed sizes; a style with wider frames or a larger font wants
// more height than those give, and would cut the bottoms of the letters off.
#pragma once

class QWidget;

// Makes each control of window (its text boxes, buttons, check boxes and
// labels) at least as tall as its style's size hint for its font, a wrapping
// label as tall as its text; what stands below a grown control moves down
// by as much, and the window's fixed size grows with them. Where every fixed
// size is large enough nothing moves.
void GrowControlsToTheirHints(QWidget* window);
