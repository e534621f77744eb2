/*
 * Ties the calculator's lists to one file by remembering its path and a copy of the lists as that
 * file gives them back. Comparing the copy with the current lists tells whether there are changes
 * to ask about. Opening and dropping go through that question first and then replace the lists;
 * both ways of saving end in one method that writes and renews the copy. File errors pass through
 * to the caller as exceptions.
 */
#include "shell/ListFileSession.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "calc/CalcWindow.h"
#include "common/ErrorBox.h"
#include "shell/ListFileAccess.h"

TListFileSession::TListFileSession(TCalc* calc, QWidget* window)
    : Dialogs(std::make_unique<TPlatformListFileDialogs>()), calc(calc), window(window) {}

void TListFileSession::Open() {
    if (!MayLeaveLists()) return;
    const QString path = Dialogs->OpenFileName(window);
    if (!path.isEmpty()) OpenFile(path);
}

void TListFileSession::OpenDropped(const QString& path) {
    if (MayLeaveLists()) OpenFile(path);
}

void TListFileSession::OpenFile(const QString& path) {
    // Reading comes first because it throws on failure: the lists, the path and the copy are then
    // still untouched.
    const pelnix::TListFileContent content = ReadListFile(path, calc->DecimalSeparator);
    calc->ReplaceLists(content.Lists);
    fileName = path;
    inFile = content.Lists;
    if (!content.LeftOut.empty())
        ShowWarning(QStringLiteral("列表文件“%1”中有 %2 行未读入：\n")
                        .arg(ShownFileName(path))
                        .arg(content.LeftOut.size()) +
                    LeftOutLinesText(content.LeftOut));
}

bool TListFileSession::Save() { return fileName.isEmpty() ? SaveAs() : SaveTo(fileName); }

bool TListFileSession::SaveAs() {
    const QString suggested =
        fileName.isEmpty() ? QDir::home().filePath(QStringLiteral("列表.") + ListFileSuffix) : fileName;
    const QString path = Dialogs->SaveFileName(window, suggested);
    return !path.isEmpty() && SaveTo(path);
}

bool TListFileSession::SaveTo(const QString& path) {
    std::vector<std::string> leftOut;
    const std::string text = pelnix::ListFileText(calc->Lists(), leftOut, calc->DecimalSeparator);
    // Throws on failure, before the path and the copy change, so the session stays with its former
    // file.
    WriteListFile(path, text);
    fileName = path;
    // What a later Open gives back, so that the lines left out still count as changes.
    inFile = pelnix::ReadListFileText(text, calc->DecimalSeparator).Lists;
    if (!leftOut.empty())
        ShowWarning(QStringLiteral("有 %1 行未保存到“%2”，因为列表文件无法将其读回：\n")
                        .arg(leftOut.size())
                        .arg(ShownFileName(path)) +
                    NotSavedLinesText(leftOut));
    return true;
}

// Without a file there is no copy, and nothing counts as changed.
bool TListFileSession::ListsChanged() const { return inFile && *inFile != calc->Lists(); }

bool TListFileSession::MayLeaveLists() {
    if (!ListsChanged()) return true;
    QMessageBox box(QMessageBox::Question, ApplicationTitle, ChangesQuestion, QMessageBox::NoButton, window);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Cancelling Save As inside Save gives false too, and a failed write throws, so neither lets
    // the lists go.
    if (box.clickedButton() == save) return Save();
    return box.clickedButton() == discard;
}

void TListFileSession::ShowWarning(const QString& text) const {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, text, QMessageBox::Ok, window);
    box.exec();
}
