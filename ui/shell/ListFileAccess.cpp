#include "shell/ListFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// A message box shows this many left-out lines and counts the rest.
constexpr std::size_t ShownLeftOutLines = 20;
// A left-out line longer than this is shown cut, with "…".
constexpr qsizetype ShownLineLength = 120;

[[noreturn]] void Fail(const QString& doing, const QString& path, const QString& reason) {
    throw EListFileError((doing.arg(ShownFileName(path)) + reason).toStdString());
}

[[noreturn]] void Unreadable(const QString& path, const QString& reason) {
    Fail(QStringLiteral("无法打开列表文件“%1”："), path, reason);
}

QString FaultText(pelnix::TLineFault fault) {
    switch (fault) {
        case pelnix::TLineFault::NoEquals: return QStringLiteral("没有“=”");
        case pelnix::TLineFault::LineBreak: return QStringLiteral("行内有回车符");
        case pelnix::TLineFault::UnreadableValue: return QStringLiteral("变量的值不是数字");
    }
    return {};
}

// The first lines, one a line, and how many more there are.
QString Capped(QStringList lines) {
    const qsizetype more = lines.size() - qsizetype(ShownLeftOutLines);
    if (more > 0) {
        lines.resize(ShownLeftOutLines);
        lines << QStringLiteral("……另有 %1 行").arg(more);
    }
    return lines.join(u'\n');
}

// A list line as a message shows it: cut when long, a carriage return as "\r".
QString ShownListLine(const std::string& line) {
    QString shown = QString::fromStdString(line);
    shown.replace(u'\r', QStringLiteral("\\r"));
    if (shown.size() > ShownLineLength) shown = shown.left(ShownLineLength) + u'…';
    return shown;
}

}  // namespace

QString ShownFileName(const QString& path) { return QDir::toNativeSeparators(path); }

pelnix::TListFileContent ReadListFile(const QString& path, char decimalSeparator) {
    if (QFileInfo(path).isDir()) Unreadable(path, QStringLiteral("这是一个文件夹"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Unreadable(path, file.errorString());
    // One byte beyond the limit tells a file that is too large, also where
    // the system gives no size.
    const QByteArray bytes = file.read(qint64(pelnix::ListFileSizeLimit) + 1);
    if (file.error() != QFileDevice::NoError) Unreadable(path, file.errorString());
    if (std::size_t(bytes.size()) > pelnix::ListFileSizeLimit)
        Unreadable(path, QStringLiteral("文件大于 %1 MB").arg(pelnix::ListFileSizeLimit >> 20));
    pelnix::TListFileContent content =
        pelnix::ReadListFileText(std::string_view(bytes.constData(), std::size_t(bytes.size())), decimalSeparator);
    if (content.NotUtf8Line != 0)
        Unreadable(path, QStringLiteral("第 %1 行不是 UTF-8 文本").arg(content.NotUtf8Line));
    return content;
}

void WriteListFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    // Never written in place: a failure leaves the old file whole.
    file.setDirectWriteFallback(false);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit();
    if (!saved) Fail(QStringLiteral("无法保存列表文件“%1”："), path, file.errorString());
}

QString LeftOutLinesText(const std::vector<pelnix::TLeftOutLine>& lines) {
    QStringList shown;
    for (const pelnix::TLeftOutLine& line : lines)
        shown << QStringLiteral("第 %1 行（%2）：%3")
                     .arg(line.Number)
                     .arg(FaultText(line.Fault), ShownListLine(line.Text));
    return Capped(shown);
}

QString NotSavedLinesText(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << ShownListLine(line);
    return Capped(shown);
}
