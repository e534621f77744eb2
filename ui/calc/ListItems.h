// The records that carry one list line between a list and its editor dialog.
#pragma once

#include <QString>

// One variable line: name "=" value, nothing between them.
struct TVarListItem {
    QString Name;   // at most 24 characters of the Chinese code page
    QString Value;  // any text, checked only when Calculate reads it
};

// One function line, kept exactly as typed.
struct TFuncListItem {
    QString Prototype;
};
