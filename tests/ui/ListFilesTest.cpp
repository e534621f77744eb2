// The lists' files in the window: Open, Save and Save As, the round trip with
// pelnix-eval both ways, each failure with its message and the lists kept,
// the question about unsaved changes, a file at start and a dropped file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "CalculateCommand.h"
#include "DialogScript.h"
#include "Errors.h"
#include "ListFileFormat.h"
#include "NumberText.h"
#include "SessionLines.h"
#include "SettingsFile.h"
#include "UnprivilegedFileAccess.h"
#include "calc/CalcWindow.h"
#include "common/ErrorBox.h"
#include "shell/CommandLine.h"
#include "shell/ListFileSession.h"
#include "shell/MainWindow.h"

namespace {

using pelnix::TLists;

// The file dialogs, answered by the test: each call takes the next answer
// (an empty one is Cancel).
class TScriptedDialogs : public TListFileDialogs {
public:
    // Open and Save draw on this one queue, so the answers must stand in the order the dialogs
    // will come. Once it is empty, a further dialog counts as cancelled.
    QStringList Answers;
    // Cancelled calls are counted too, which lets a test tell a dialog that was cancelled from one
    // that was not shown.
    int Asked = 0;
    QString OpenFileName(QWidget*) override { return Next(); }
    QString SaveFileName(QWidget*, const QString&) override { return Next(); }

private:
    QString Next() {
        ++Asked;
        return Answers.isEmpty() ? QString() : Answers.takeFirst();
    }
};

// Chinese names (which lists hold, though an expression cannot name them), and
// values with the comma as the decimal separator.
const TLists ChineseLists{{"半径=2,5", "r=2,5", "g=9,8", "n=3"},
                          {"面积(r) = 3,14159*r^2", "area(r) = 3,14159*r^2", "pyth(x,y) = (x^2+y^2)^,5",
                           "two(a#b)=a*10+b"}};

class ListFiles : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        WriteValue("0");
        frame = std::make_unique<TMainWnd>();
        auto scripted = std::make_unique<TScriptedDialogs>();
        // The plain pointer is taken before the move, after which the window's session owns the
        // object. It is valid only as long as that frame lives.
        dialogs = scripted.get();
        frame->ListFiles->Dialogs = std::move(scripted);
        frame->show();
        // The window's separator, which its Calculate, Open and Save read;
        // set once the frame has taken the system's.
        frame->Calc->DecimalSeparator = ',';
    }
    // The window goes first, while what the base fixture set up is still in place; after this,
    // dialogs must not be used.
    void TearDown() override {
        frame.reset();
        SettingsFileTest::TearDown();
    }

    TLists Lists() const { return frame->Calc->Lists(); }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // The file is opened without text mode, so "\r\n" and bytes that are not UTF-8 reach the disk
    // as given. It is closed on return, and the path handed back can go straight into a table of
    // cases. EXPECT is used because ASSERT needs a function returning void.
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A file that cannot be opened gives the same empty result as an empty file, so compare with
    // known content or make sure first that the file was written.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // How the error box begins for a file that could not be opened or saved.
    static QString CannotOpen(const QString& path) {
        // Only the beginning is fixed here, since the reason after the colon differs by case. The
        // path is shown with the platform's own separators.
        return QStringLiteral("无法打开列表文件“%1”：").arg(QDir::toNativeSeparators(path));
    }
    static QString CannotSave(const QString& path) {
        return QStringLiteral("无法保存列表文件“%1”：").arg(QDir::toNativeSeparators(path));
    }
    // The text of the error box a handler shows, or empty.
    QString ErrorShownBy(const std::function<void()>& act) {
        QString shown;
        TDialogScript script;
        // A step left unused is not reported here. If act brings up no error box, the text stays
        // empty and the caller's check of how it begins fails.
        script.Then<TErrorMessageBox>([&](TErrorMessageBox* box) { shown = box->Message(); });
        TErrorBox::Dispatch(act);
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(u", ").toStdString();
        return shown;
    }

    QTemporaryDir folder;
    std::unique_ptr<TMainWnd> frame;
    TScriptedDialogs* dialogs = nullptr;
};

TEST_F(ListFiles, WindowSaveGivesPelnixEvalTheSameResults) {
    frame->Calc->ReplaceLists(ChineseLists);
    dialogs->Answers = {PathOf("算.pelnix")};
    frame->acSaveLists->trigger();  // no file yet: Save is Save As
    EXPECT_EQ(dialogs->Asked, 1);
    EXPECT_FALSE(frame->ListFiles->ListsChanged());

    // With the comma as decimal separator, "#" parts the arguments: two(n#1) is 3*10+1 = 31, and
    // pyth(3#4) is (9+16)^0.5 = 5 before g is added. The last expression uses a name that the
    // lists hold but an expression cannot.
    const QStringList expressions = {"area(r)", "pyth(3#4)+g", "two(n#1)", "r/0", "面积(r)"};
    QProcess eval;
    // The separator is passed along because the file's numbers are written with a comma.
    eval.start(QStringLiteral(PELNIX_EVAL_PATH),
               QStringList{"--decimal-separator", ",", "--empty", "--lists", PathOf("算.pelnix")} + expressions);
    // This is also false when the program could not be started, so the test stops here before
    // reading any output.
    ASSERT_TRUE(eval.waitForFinished(30000));
    // The output ends with a line break, and skipping empty parts drops the empty piece after it.
    // That leaves one answer for each expression, failed ones included, so the two lists can be
    // compared by index.
    const QStringList answers = QString::fromUtf8(eval.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(answers.size(), expressions.size()) << eval.readAllStandardError().toStdString();
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        std::string inWindow;
        try {
            // Each expression gets a fresh engine, so nothing from an earlier one, a failed one
            // included, can change the result.
            pelnix::TEngine engine;
            engine.DecimalSeparator = ',';
            inWindow = pelnix::Calculate(engine, ChineseLists.Variables, ChineseLists.Functions, expressions[i].toStdString());
        } catch (const std::exception& error) {
            // A failure is put in the form pelnix-eval prints, so errors are compared by their
            // wording as well.
            inWindow = "error: " + pelnix::ErrorBoxText(error.what());
        }
        EXPECT_EQ(answers[i].toStdString(), inWindow) << expressions[i].toStdString();
    }
}

// The other direction: a session in this process takes the lines, saves them with its own command,
// and the window opens that file.
TEST_F(ListFiles, PelnixEvalSaveOpensAsTheSameLines) {
    const std::string path = PathOf("eval.pelnix").toStdString();
    pelnix::TEngine engine;
    engine.DecimalSeparator = ',';
    pelnix::cli::TSession session(engine, {});
    // The session needs somewhere to write its answers; they are not looked at, and the temporary
    // file vanishes when closed.
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    {
        // The output object lives in a block of its own, so that it is flushed and gone before the
        // file under its descriptor is closed.
        pelnix::cli::TOutput out(fileno(output));
        for (const std::string& line : ChineseLists.Variables) session.Handle(line, out);
        for (const std::string& line : ChineseLists.Functions) session.Handle(line, out);
        session.Handle(":save " + path, out);
        out.Flush();
    }
    std::fclose(output);
    // The session keeps variable lines without blanks around "=", as the window does.
    frame->ListFiles->OpenFile(QString::fromStdString(path));
    EXPECT_EQ(Lists(), session.Lists());
    EXPECT_EQ(Lists(), ChineseLists);

    // And the window's save of the same lists is the same bytes.
    dialogs->Answers = {PathOf("window.pelnix")};
    ASSERT_TRUE(frame->ListFiles->SaveAs());
    // SaveAs is asserted first, since a missing file would read as empty bytes here.
    EXPECT_EQ(Bytes(PathOf("window.pelnix")), Bytes(QString::fromStdString(path)));
}

TEST_F(ListFiles, AnUnreadableFileSaysWhyAndKeepsTheLists) {
    const TLists before = Lists();
    // One byte past the limit, to try the check right at its edge.
    QByteArray large(qsizetype(pelnix::ListFileSizeLimit) + 1, '#');
    struct TCase {
        QString Path;
        QString Reason;
    };
    const std::vector<TCase> cases = {
        {PathOf("missing.pelnix"), ""},
        {Write("gb2312.pelnix", "a=1\n\xB0\xEB\xBE\xB6=2\n"), "第 2 行不是 UTF-8 文本"},
        {folder.path(), "这是一个文件夹"},
        {Write("large.pelnix", large), "文件大于 16 MB"},
    };
    for (const TCase& row : cases) {
        const QString shown = ErrorShownBy([&] { frame->ListFiles->OpenFile(row.Path); });
        EXPECT_TRUE(shown.startsWith(CannotOpen(row.Path))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(row.Reason)) << shown.toStdString();
        EXPECT_EQ(Lists(), before);
        // The refused file must not become the window's file, or a later Save would write to it
        // without a dialog.
        EXPECT_TRUE(frame->ListFiles->FileName().isEmpty());
    }
}

TEST_F(ListFiles, LeftOutLinesAreNamedInOneBox) {
    const QString path = Write("mixed.pelnix", "r=2\r\npyth\nx=abc\nf(x)=x\na=1\rb=2\n");
    QString shown;
    TDialogScript script;
    script.Then<QMessageBox>([&](QMessageBox* box) { shown = box->text(); });
    frame->ListFiles->OpenFile(path);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Lists(), (TLists{{"r=2"}, {"f(x)=x"}}));
    EXPECT_TRUE(shown.contains(QStringLiteral("有 3 行未读入"))) << shown.toStdString();
    for (const QString& line :
         {QStringLiteral("第 2 行（没有“=”）：pyth"), QStringLiteral("第 3 行（变量的值不是数字）：x=abc"),
          QStringLiteral("第 5 行（行内有回车符）：a=1\\rb=2")})
        EXPECT_TRUE(shown.contains(line)) << shown.toStdString();
}

// Tried before any save: nothing in this folder is the window's.
TEST_F(ListFiles, ATargetThatCannotBeReplacedSaysWhy) {
    frame->Calc->ReplaceLists(ChineseLists);
    const QString taken = PathOf("taken.pelnix");
    // The target is a folder with something in it, so a file cannot take its place.
    ASSERT_TRUE(QDir().mkpath(taken + "/inside"));
    dialogs->Answers = {taken};
    const QString shown = ErrorShownBy([&] { frame->ListFiles->SaveAs(); });
    EXPECT_TRUE(shown.startsWith(CannotSave(taken))) << shown.toStdString();
    EXPECT_TRUE(QFileInfo(taken + "/inside").isDir());
    EXPECT_EQ(Lists(), ChineseLists);
    EXPECT_TRUE(frame->ListFiles->FileName().isEmpty());
    // The lists were replaced, yet they do not count as changed while the window has no file;
    // closing without a file depends on the same rule.
    EXPECT_FALSE(frame->ListFiles->ListsChanged());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "no new file left behind";
}

TEST_F(ListFiles, AFailedSaveInAReadOnlyFolderLeavesTheOldFileWhole) {
    const QByteArray old = "# Variables\nold=1\n";
    const QString locked = PathOf("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString target = locked + "/old.pelnix";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    frame->ListFiles->OpenFile(target);
    // The line is added after opening, so there is an unsaved change for Save to write and to fail
    // on.
    frame->Calc->VarList->addItem("new=2");
    // Read and passed through by everyone, written by no one: as root the save
    // runs with an ordinary user's file access, where that binds.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ExeOther);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    // Both ways out of the test need this: the folder must be writable again before the temporary
    // folder can be cleared away.
    const auto unlock = [&] {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    QString shown;
    {
        TUnprivilegedFileAccess access;
        // The probe runs with the same access as the save. If a new file can be made here, the
        // save would not fail and the test would show nothing, so it is skipped. The skip leaves
        // the test at once, which is why probe and permissions are dealt with before it.
        QFile probe(locked + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            unlock();
            GTEST_SKIP() << "a read-only folder takes new files here (Windows, where the flag does not stop that)";
        }
        shown = ErrorShownBy([&] { frame->ListFiles->Save(); });
    }
    unlock();
    EXPECT_TRUE(shown.startsWith(CannotSave(target))) << shown.toStdString();
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Lists(), (TLists{{"old=1", "new=2"}, {}}));
    EXPECT_TRUE(frame->ListFiles->ListsChanged()) << "still unsaved";
    // A half-written or temporary file left beside the old one would show up in this list.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"old.pelnix"});
}

TEST_F(ListFiles, WithoutAFileNothingIsAskedOnExit) {
    // Clearing the variables is a real change, so the silence on closing comes from having no file
    // and not from unchanged lists.
    frame->Calc->bEmptyVarListClick();
    TDialogScript script;
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(u", ").toStdString();
    EXPECT_EQ(dialogs->Asked, 0);
}

TEST_F(ListFiles, TheChangesQuestionsThreeAnswers) {
    struct TCase {
        QString Answer;
        bool Closes;
        bool Saved;
    };
    for (const TCase& row : std::vector<TCase>{{"保存", true, true}, {"不保存", true, false}, {"取消", false, false}}) {
        // The file is written again for each answer, because the first row saves b=2 into it.
        const QString path = Write("changes.pelnix", "a=1\n");
        // The new window is built before the old one is destroyed by the assignment. The old
        // dialogs object goes with its window, so the pointer has to be set again below.
        frame = std::make_unique<TMainWnd>();
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        frame->ListFiles->Dialogs = std::move(scripted);
        frame->show();
        frame->ListFiles->OpenFile(path);
        frame->Calc->VarList->addItem("b=2");
        ASSERT_TRUE(frame->ListFiles->ListsChanged());

        QString asked;
        TDialogScript script;
        script.Then<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            // The button is found by the text the user sees, so the three labels are tested along
            // with what they do.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == row.Answer) button->click();
        });
        EXPECT_EQ(frame->close(), row.Closes) << row.Answer.toStdString();
        EXPECT_EQ(asked, TListFileSession::ChangesQuestion);
        // Saving writes both headings, even with no functions. Without a save the file keeps its
        // single line, so even a rewrite of the same variable would be noticed.
        EXPECT_EQ(Bytes(path), row.Saved ? QByteArray("# Variables\na=1\nb=2\n# Functions\n") : QByteArray("a=1\n"))
            << row.Answer.toStdString();
        EXPECT_EQ(dialogs->Asked, 0) << "the file of this run is saved without a dialog";
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(u", ").toStdString();
    }
}

TEST_F(ListFiles, OpenFromTheMenuTakesTheChosenFile) {
    const TLists before = Lists();
    // No answer is queued yet, so the dialog counts as cancelled.
    frame->acOpenLists->trigger();  // the dialog cancelled
    EXPECT_EQ(dialogs->Asked, 1);
    EXPECT_EQ(Lists(), before);

    dialogs->Answers = {Write("menu.pelnix", "x=1\r\nf(a)=a\r\n")};
    frame->acOpenLists->trigger();
    // The file ends its lines with "\r\n"; no "\r" may stay at the end of a line in the lists.
    EXPECT_EQ(Lists(), (TLists{{"x=1"}, {"f(a)=a"}}));
    EXPECT_EQ(frame->ListFiles->FileName(), PathOf("menu.pelnix"));
    EXPECT_EQ(frame->acOpenLists->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(frame->acSaveLists->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(ListFiles, AFileNamedAtStartIsOpened) {
    const QString path = Write("start.pelnix", "半径=2\n面积(r)=r*r\n");
    // The first argument is the program itself and is not taken for a file; with nothing after it
    // the result is empty.
    EXPECT_EQ(ListFileArgument({"pelnix", path}), path);
    EXPECT_EQ(ListFileArgument({"pelnix"}), QString());
    frame->ListFiles->OpenFile(ListFileArgument({"pelnix", path}));
    // The file has no headings, so the line with "(r)" before its "=" is put among the functions
    // by its own form.
    EXPECT_EQ(Lists(), (TLists{{"半径=2"}, {"面积(r)=r*r"}}));
    EXPECT_FALSE(frame->ListFiles->ListsChanged());
}

TEST_F(ListFiles, ADroppedFileOpensAfterTheQuestion) {
    const QString first = Write("first.pelnix", "a=1\n");
    const QString dropped = Write("dropped.pelnix", "d=4\n");
    frame->ListFiles->OpenFile(first);
    frame->Calc->VarList->addItem("b=2");

    // Both events only point at this data, so it has to live until the drop has been handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const QPoint where = frame->Calc->VarList->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, where an item view receives them. The enter event comes
    // before the drop, as in a real drag, and must be accepted for a drop to follow.
    QApplication::sendEvent(frame->Calc->VarList->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    TDialogScript script;
    bool asked = false;
    script.Then<QMessageBox>([&](QMessageBox* box) {
        asked = box->text() == TListFileSession::ChangesQuestion;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("不保存")) button->click();
    });
    QApplication::sendEvent(frame->Calc->VarList->viewport(), &drop);
    // The file need not be open when the drop event returns. The wait keeps running events for up
    // to five seconds, so the question can also be met during it.
    QTRY_VERIFY_WITH_TIMEOUT(frame->ListFiles->FileName() == dropped, 5000);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Lists(), (TLists{{"d=4"}, {}}));
    // The answer was not to save, so b=2 is given up and the first file keeps its old bytes.
    EXPECT_EQ(Bytes(first), QByteArray("a=1\n"));
}

}  // namespace
