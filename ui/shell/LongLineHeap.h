// The heap settings that keep the layout of a very long line cheap.
#pragma once

// Qt lays out a whole line at once, in a buffer of about 35 bytes a character
// that is freed again when the line changes. glibc hands out a buffer over
// 32 MB (a line of about a million characters) as fresh pages from the kernel,
// which are zeroed page by page at every paste and keystroke, so the time grew
// faster than the line. Serving such buffers from the heap, and keeping some
// freed heap for the next layout, makes it grow with the line again.
void KeepLongLineLayoutsInTheHeap();
