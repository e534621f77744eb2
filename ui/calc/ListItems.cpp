#include "calc/ListItems.h"

#include "Engine.h"

namespace {

// The list lines go through the engine's rules as UTF-8.
std::string Bytes(const QString& text) { return text.toStdString(); }
QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString WithoutBlanks(QString text) { return text.remove(u' '); }
}  // namespace

QString CutVarName(const QString& name) {
    return Text(pelnix::StoredVariableName(Bytes(name)));
}

bool FitsVarName(const QString& name) {
    return pelnix::FitsVariableName(Bytes(name));
}

QString VarLineName(const QString& line) { return Text(pelnix::BeforeEquals(Bytes(line))); }

QString VarLineValue(const QString& line) { return Text(pelnix::AfterEquals(Bytes(line))); }

TVarListItem SplitVarLine(const QString& line) {
    return {CutVarName(VarLineName(line)), VarLineValue(line)};
}

QString JoinVarLine(const TVarListItem& item) { return item.Name + u'=' + item.Value; }

QString TypedVarKey(const QString& name) { return WithoutBlanks(name); }

// Not the name the registry takes (pelnix::FunctionLineName), on purpose:
// the key is the text before the first "(" of the whole line, "=" or not,
// so that a line is compared as it is shown while it is edited; "f=x" and
// "f=y" have keys of their own, where the registry would name both f.
QString FuncLineKey(const QString& line) { return line.left(line.indexOf(u'(')); }

QString TypedFuncKey(const QString& line) { return FuncLineKey(WithoutBlanks(line)); }
