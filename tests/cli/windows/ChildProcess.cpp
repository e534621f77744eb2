/*
 * Runs a program with its standard streams on pipes, files or NUL, and lets the test talk to it.
 * The constructor builds one command line and one environment block, has Arrange make the three
 * stream handles, and starts the child. For a pipe the test's end stays in the parts, where Write,
 * CloseInput and ReadUntil use it. Wait gives up the process handle, so it is for one call, and
 * the destructor then has no process left to end.
 */
#include "ChildProcess.h"

#include <windows.h>

#include <cwctype>
#include <map>
#include <stdexcept>

#include "WideText.h"

namespace pelnix::testing {

namespace {

using cli::Widened;

// One word of a command line, quoted as the C runtime's and
// CommandLineToArgvW's parsing take it back: backslashes are doubled only
// in front of a quote.
std::wstring Quoted(const std::wstring& word) {
    // A word without blanks or quotes goes as it is, backslashes included. An empty word needs its
    // quotes, or it would vanish from the command line.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 1 * 2 + 1 = 3: two stand for the backslash, the
        // third escapes the quote. Before another character the held backslashes go out unchanged.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote follows these, so they are doubled: a word ending in one backslash ends in
    // two, and the quote still closes it.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::wstring CommandLine(const std::vector<std::string>& words) {
    std::wstring line;
    for (const std::string& word : words) {
        if (!line.empty()) line.push_back(L' ');
        line += Quoted(Widened(word));
    }
    return line;
}

// Windows compares the names of the environment without case.
struct TNameOrder {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        // PATH and Path are thus one key: a later entry replaces the value, while the spelling
        // first stored stays.
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    }
};

// The test's environment with the entries added or replaced, as
// CreateProcessW takes it: NAME=value texts, each ended by a NUL, and a NUL.
std::wstring EnvironmentBlock(const std::vector<std::string>& entries) {
    std::map<std::wstring, std::wstring, TNameOrder> variables;
    const auto add = [&](const std::wstring& entry) {
        // Names such as "=C:" that start with "=" keep it.
        const std::size_t equals = entry.find(L'=', 1);
        // An entry with no "=" after its first character is left out.
        if (equals != std::wstring::npos) variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    };
    if (wchar_t* own = GetEnvironmentStringsW()) {
        // The block ends with an empty entry; the 1 steps over the NUL of the current one.
        for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) add(entry);
        FreeEnvironmentStringsW(own);
    }
    // Added last, so that they win over inherited variables of the same name.
    for (const std::string& entry : entries) add(Widened(entry));
    std::wstring block;
    for (const auto& [name, value] : variables) {
        block += name + L"=" + value;
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

// Takes the handle by reference and leaves it null, so a second call does nothing. CreateFileW
// reports failure with INVALID_HANDLE_VALUE, hence both checks.
void CloseIfOpen(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

struct TChildProcess::TParts {
    HANDLE Process = nullptr;
    HANDLE Input = nullptr;  // the test's ends of pipes
    HANDLE Output = nullptr;
    HANDLE Errors = nullptr;
    std::vector<HANDLE> ChildHandles;  // closed once the child has its copies

    // The child's handle for the place, inherited; for a pipe, testEnd is the test's.
    HANDLE Arrange(bool input, const TStreamPlace& place, HANDLE& testEnd) {
        // TRUE makes the new handles inheritable; CreatePipe applies it to both ends, which is why
        // the test's end is taken out again below.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE handle = INVALID_HANDLE_VALUE;
        switch (place.Kind) {
        case TStreamPlace::TKind::Pipe: {
            HANDLE readEnd = nullptr, writeEnd = nullptr;
            if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) throw std::runtime_error("cannot make a pipe");
            handle = input ? readEnd : writeEnd;
            testEnd = input ? writeEnd : readEnd;
            // Were the child to hold the test's end, its input would never end.
            SetHandleInformation(testEnd, HANDLE_FLAG_INHERIT, 0);
            break;
        }
        // Input must exist already; an output file is made anew, losing what it held.
        case TStreamPlace::TKind::File:
            handle = CreateFileW(Widened(place.Path).c_str(), input ? GENERIC_READ : GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 input ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            break;
        // The rights are swapped, so opening succeeds but the child's own reads or writes fail.
        // OPEN_ALWAYS creates a file that isn't there yet.
        case TStreamPlace::TKind::WrongWayFile:
            handle = CreateFileW(Widened(place.Path).c_str(), input ? GENERIC_WRITE : GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            break;
        case TStreamPlace::TKind::Discard:
            handle = CreateFileW(L"NUL", input ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            break;
        }
        if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open '" + place.Path + "'");
        ChildHandles.push_back(handle);
        return handle;
    }
};

TChildProcess::TChildProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                             const TStreamPlace& input, const TStreamPlace& output, const TStreamPlace& errors)
    : parts_(new TParts) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles set below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = parts_->Arrange(true, input, parts_->Input);
    startup.hStdOutput = parts_->Arrange(false, output, parts_->Output);
    startup.hStdError = parts_->Arrange(false, errors, parts_->Errors);
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    std::wstring commandLine = CommandLine(words);
    std::wstring block = EnvironmentBlock(environment);
    PROCESS_INFORMATION started{};
    // The first word is both the program's path and the child's first argument. TRUE lets the
    // child inherit the handles, and the flag says the block is UTF-16.
    const BOOL created = CreateProcessW(Widened(words.front()).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &started);
    // Closed whether or not the start succeeded. If the test kept the writing end of the output
    // pipe, ReadUntil would never see that pipe close.
    for (HANDLE& handle : parts_->ChildHandles) CloseIfOpen(handle);
    if (!created) throw std::runtime_error("cannot start " + words.front());
    CloseHandle(started.hThread);
    parts_->Process = started.hProcess;
}

TChildProcess::~TChildProcess() {
    CloseIfOpen(parts_->Input);
    if (parts_->Process) {
        // 137 is 128 + 9, the status ExitStatusOf gives on Linux for a child ended by SIGKILL.
        TerminateProcess(parts_->Process, 137);
        WaitForSingleObject(parts_->Process, INFINITE);
        CloseIfOpen(parts_->Process);
    }
    CloseIfOpen(parts_->Output);
    CloseIfOpen(parts_->Errors);
}

// Needs an input placed on a pipe and not yet closed; a short write throws as a failed one does.
void TChildProcess::Write(std::string_view text) {
    DWORD written = 0;
    if (!WriteFile(parts_->Input, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        throw std::runtime_error("cannot write to the child");
}

// The child has no copy of this end, so closing it ends the child's input once it has read what
// was written.
void TChildProcess::CloseInput() { CloseIfOpen(parts_->Input); }

std::size_t TChildProcess::ReadUntil(std::string& received, std::string_view wanted, std::size_t from) {
    const auto end = std::chrono::steady_clock::now() + GenerousDeadline;
    for (;;) {
        const std::size_t found = received.find(wanted, from);
        if (found != std::string::npos) return found + wanted.size();
        if (std::chrono::steady_clock::now() > end) return std::string::npos;
        // Anonymous pipes cannot be waited on with a time limit: they are
        // looked at every few milliseconds instead.
        DWORD available = 0;
        // This also fails once the child's side is closed and the pipe is drained, which ends the
        // search before the deadline.
        if (!PeekNamedPipe(parts_->Output, nullptr, 0, nullptr, &available, nullptr)) return std::string::npos;
        if (available == 0) {
            Sleep(5);
            continue;
        }
        char block[4096];
        DWORD count = 0;
        // Asking for no more than is there keeps ReadFile from blocking past the deadline.
        if (!ReadFile(parts_->Output, block, static_cast<DWORD>(std::min<std::size_t>(available, sizeof block)), &count,
                      nullptr))
            return std::string::npos;
        received.append(block, count);
    }
}

// There is no time limit here, so a child that reads to the end of its input needs CloseInput
// first. Statuses above the range of int come out negative: 0xC0000005 gives -1073741819.
int TChildProcess::Wait() {
    WaitForSingleObject(parts_->Process, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(parts_->Process, &status);
    CloseIfOpen(parts_->Process);
    return static_cast<int>(status);
}

}  // namespace pelnix::testing
