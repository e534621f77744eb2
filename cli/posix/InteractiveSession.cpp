#include "InteractiveSession.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <histedit.h>
#include <unistd.h>

#include "HistoryFile.h"
#include "IoError.h"
#include "LineEnd.h"
#include "NameCompletion.h"
#include "SessionLines.h"
#include "SessionLoop.h"

namespace pelnix::cli {

namespace {

constexpr int HistorySize = 1000;

// The history of the session, loaded from and saved to its file. A history
// that cannot be kept is reported once; the session goes on without it.
class THistoryKeeper : public TLineHistory {
public:
    THistoryKeeper() : history_(history_init()), path_(PreparedHistoryFile()) {
        HistEvent event;
        history(history_, &event, H_SETSIZE, HistorySize);
        history(history_, &event, H_SETUNIQUE, 1);
        if (path_.empty()) return;
        errno = 0;
        if (::access(path_.c_str(), F_OK) == 0 && history(history_, &event, H_LOAD, path_.c_str()) < 0)
            GiveUp("cannot read '" + path_ + "'" + Reason());
    }
    ~THistoryKeeper() override { history_end(history_); }
    THistoryKeeper(const THistoryKeeper&) = delete;
    THistoryKeeper& operator=(const THistoryKeeper&) = delete;

    History* Events() const { return history_; }

    // The line joins the history, and the file is saved at once, so that
    // the line is kept however the session ends.
    void Enter(const std::string& line) override {
        HistEvent event;
        history(history_, &event, H_ENTER, line.c_str());
        if (path_.empty()) return;
        errno = 0;
        if (history(history_, &event, H_SAVE, path_.c_str()) < 0) GiveUp("cannot write '" + path_ + "'" + Reason());
    }

private:
    // The system's reason for the last failure, when it gave one.
    static std::string Reason() { return errno ? std::string(": ") + std::strerror(errno) : std::string(); }

    // A file that could not be read is not written over either.
    void GiveUp(const std::string& reason) {
        ReportHistoryNotKept(reason);
        path_.clear();
    }

    History* history_;
    std::string path_;  // empty while the history is not kept
};

// What the key bindings of the editor reach through its client data.
struct TEditorState {
    const TSession* Session;
};

char* Prompt(EditLine*) {
    static char prompt[] = "> ";
    return prompt;
}

// Tab: the name before the cursor is completed as far as its choices agree;
// when they agree no further, the choices are shown.
unsigned char CompleteName(EditLine* editor, int) {
    TEditorState* state = nullptr;
    el_get(editor, EL_CLIENTDATA, &state);
    const LineInfo* line = el_line(editor);
    const std::string_view beforeCursor(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    const std::string_view typed = beforeCursor.substr(NameStart(beforeCursor));
    const TCompletion completion = Complete(typed, CompletableNames(state->Session->Lists()));
    if (!completion.Insert.empty()) {
        return el_insertstr(editor, completion.Insert.c_str()) == 0 ? CC_REFRESH : CC_ERROR;
    }
    if (completion.Choices.empty()) return CC_ERROR;
    std::string shown = "\n";
    for (const std::string& choice : completion.Choices) shown += choice + "  ";
    shown += "\n";
    std::fputs(shown.c_str(), stdout);
    std::fflush(stdout);
    return CC_REDISPLAY;
}

// The editor, set up for one session and ended with it, which gives the
// terminal back as it was.
class TLineEditor : public TLineSource {
public:
    TLineEditor(History* events, TEditorState& state) : editor_(el_init("pelnix-eval", stdin, stdout, stderr)) {
        if (!editor_) throw TIoError("cannot start the line editor", errno);
        el_set(editor_, EL_EDITOR, "emacs");
        el_set(editor_, EL_SIGNAL, 1);
        el_set(editor_, EL_PROMPT, &Prompt);
        el_set(editor_, EL_HIST, history, events);
        el_set(editor_, EL_CLIENTDATA, &state);
        // Wide texts: the narrow form of EL_ADDFN keeps copies of them that el_end never frees.
        el_wset(editor_, EL_ADDFN, L"pelnix-complete", L"Complete the name before the cursor", &CompleteName);
        el_set(editor_, EL_BIND, "^I", "pelnix-complete", nullptr);
        el_source(editor_, nullptr);  // the user's own editrc
    }
    ~TLineEditor() override { el_end(editor_); }
    TLineEditor(const TLineEditor&) = delete;
    TLineEditor& operator=(const TLineEditor&) = delete;

    // The next line without its line feed; false at the end of input (Ctrl+D).
    bool Read(std::string& line) override {
        // The terminal is set for editing before the prompt shows: a key typed
        // as soon as the prompt is there must not meet the terminal's own line
        // handling, which would turn Ctrl+D into a NUL byte.
        el_set(editor_, EL_PREP_TERM, 1);
        int count = 0;
        const char* text = el_gets(editor_, &count);
        if (!text) {
            if (count < 0) throw TIoError("read error", errno);
            return false;
        }
        line.assign(text, static_cast<std::size_t>(count));
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            DropCarriageReturn(line);
        }
        return true;
    }

private:
    EditLine* editor_;
};

}  // namespace

void RunInteractiveSession(TEngine& engine, const TLists& lists, TOutput& output) {
    TSession session(engine, lists);
    THistoryKeeper history;
    TEditorState state{&session};
    TLineEditor editor(history.Events(), state);
    output.WriteLine("pelnix-eval " PELNIX_VERSION ": :help shows what to type, Ctrl+D ends.");
    RunSessionLoop(session, editor, history, output);
}

}  // namespace pelnix::cli
