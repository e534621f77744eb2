#include "calc/ListItems.h"

#include "Engine.h"

namespace {
using pelnix::StringCollection;

// The list lines go through the engine's byte-string operations as UTF-8.
std::string Bytes(const QString& text) { return text.toStdString(); }
QString Text(const std::string& bytes) { return QString::fromStdString(bytes); }

QString WithoutBlanks(const QString& text) {
    return Text(StringCollection.RemoveChar(Bytes(text), ' '));
}
}  // namespace

QString CutVarName(const QString& name) {
    return Text(pelnix::CutToAnsiWidth(Bytes(name), pelnix::MaxVariableNameWidth));
}

bool FitsVarName(const QString& name) {
    return pelnix::AnsiWidth(Bytes(name)) <= pelnix::MaxVariableNameWidth;
}

QString VarLineName(const QString& line) {
    return Text(StringCollection.TextBefore("=", Bytes(line), 0));
}

QString VarLineValue(const QString& line) {
    return Text(StringCollection.TextAfter("=", Bytes(line), 0));
}

TVarListItem SplitVarLine(const QString& line) {
    return {CutVarName(VarLineName(line)), VarLineValue(line)};
}

QString JoinVarLine(const TVarListItem& item) { return item.Name + u'=' + item.Value; }

QString TypedVarKey(const QString& name) { return WithoutBlanks(name); }

QString FuncLineKey(const QString& line) {
    return Text(StringCollection.TextBefore("(", Bytes(line), 0));
}

QString TypedFuncKey(const QString& line) { return FuncLineKey(WithoutBlanks(line)); }
