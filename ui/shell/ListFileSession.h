// The lists' file in this run: the File menu's Open, Save and Save As, a file
// named at start or dropped on the window, and the question about unsaved
// changes. Until the lists have come from a file or gone to one, it reads and
// writes nothing and asks nothing.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "ListFileFormat.h"
#include "shell/ListFileDialogs.h"

class QWidget;
class TCalc;

class TListFileSession {
public:
    // window owns the dialogs and message boxes.
    TListFileSession(TCalc* calc, QWidget* window);

    // Replaced by the tests.
    std::unique_ptr<TListFileDialogs> Dialogs;

    // After the changes question, the file the user picks.
    void Open();
    // The file's lines in place of both lists; a left-out line is named in a
    // message box. EListFileError, with the lists unchanged, when the file
    // cannot be read.
    void OpenFile(const QString& path);
    // The changes question, then the file.
    void OpenDropped(const QString& path);
    // To the file of this run, or as Save As without one. True when saved;
    // EListFileError, with the old file whole, when it could not be.
    bool Save();
    bool SaveAs();

    // Whether the lists have changed since they came from or went to a file.
    bool ListsChanged() const;
    // Asks whether to save the changes, if there are any: true when the lists
    // may go (saved, or given up), false for Cancel or a save that did not happen.
    bool MayLeaveLists();

    // The file of this run; empty until there is one.
    const QString& FileName() const { return fileName; }

    // The question and its answers.
    static inline const QString ChangesQuestion = QStringLiteral("是否保存对列表的更改？");

private:
    bool SaveTo(const QString& path);
    void ShowWarning(const QString& text) const;

    TCalc* calc;
    QWidget* window;
    QString fileName;
    // The lists as the file holds them, once there is a file.
    std::optional<pelnix::TLists> inFile;
};
