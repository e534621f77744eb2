// The records that carry one list line between a list and its editor dialog,
// and the rules that build, split and compare the lines.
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

// The name cut to the 24 characters a variable name may hold, counted as the
// Chinese code page counts them (a non-ASCII character takes two).
QString CutVarName(const QString& name);
// Whether the name fits into those 24 characters.
bool FitsVarName(const QString& name);

// The text before the first "=" of a variable line (the whole line without one)
// and the text after it (empty without one).
QString VarLineName(const QString& line);
QString VarLineValue(const QString& line);

// The line taken apart at its first "=", its name cut to 24 characters.
TVarListItem SplitVarLine(const QString& line);
// Name "=" Value.
QString JoinVarLine(const TVarListItem& item);

// The duplicate-test keys. A name typed into the editor is compared with its
// blanks removed against the names of the lines as they stand.
QString TypedVarKey(const QString& name);
// A function line's key is the text before its first "(" (the whole line
// without one); a typed line loses its blanks first.
QString FuncLineKey(const QString& line);
QString TypedFuncKey(const QString& line);
