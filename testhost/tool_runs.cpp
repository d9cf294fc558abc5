#include "tool_runs.h"
#include "host_document.h"
#include "host_encoding.h"
#include "host_menu.h"
#include "host_pump.h"
#include "host_state.h"
#include "host_tools.h"
#include "test_host.h"
#include "tool_command.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT_PTR kToolTimer = 0x7431;  // on the frame, while a run lasts
constexpr UINT kToolTimerMs = 50;

struct ToolJob {
    HostTool tool;
    ToolCommand command;
    HANDLE process = nullptr;
    HANDLE outRead = nullptr, errRead = nullptr, inWrite = nullptr;
    std::string input, output, errors;
    DWORD exitCode = 0;
    std::thread worker;
    std::atomic<bool> done{false};
};

struct HostToolState {
    std::vector<std::shared_ptr<ToolJob>> jobs;
};

void Status(CTestHost& host, const std::wstring& text) { host.SetStatus(text.c_str()); }

void Refuse(CTestHost& host, const HostTool& tool, const std::wstring& why) {
    const std::wstring text = L"The external tool \"" + tool.title + L"\" cannot run. " + why;
    Status(host, text);
    MessageBoxW(host.Frame(), text.c_str(), L"Tavrix test host", MB_ICONERROR);
}

std::wstring SystemText(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring s = text ? text : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r' || s.back() == L' ')) s.pop_back();
    return s;
}

uint32_t TextEncoding(const HostTool& tool) { return tool.encoding ? tool.encoding : kHostAnsi; }

void ReadAllFrom(HANDLE pipe, std::string* out) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got) out->append(buffer, got);
}

void CloseIf(HANDLE* h) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
}

// The run's thread: input written, output and errors read, the end waited for.
void Work(ToolJob* job) {
    std::thread writer, errors;
    if (job->inWrite)
        writer = std::thread([job] {
            DWORD put = 0;
            if (!job->input.empty()) WriteFile(job->inWrite, job->input.data(), static_cast<DWORD>(job->input.size()), &put, nullptr);
            CloseIf(&job->inWrite);
        });
    if (job->errRead) errors = std::thread([job] { ReadAllFrom(job->errRead, &job->errors); });
    if (job->outRead) ReadAllFrom(job->outRead, &job->output);
    if (writer.joinable()) writer.join();
    if (errors.joinable()) errors.join();
    if (job->process) {
        WaitForSingleObject(job->process, INFINITE);
        GetExitCodeProcess(job->process, &job->exitCode);
    }
    job->done = true;
}

std::wstring Put(CTestHost& host, const HostTool& tool, uint32_t where, const std::wstring& text) {
    HWND edit = host.Edit();
    switch (where) {
    case kToolOutputNewDocument: NewHostDocument(host, tool.title + L" output", text); return L"a new document";
    case kToolOutputReplaceSelection:
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        return L"the selection";
    case kToolOutputInsert: {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        SendMessageW(edit, EM_SETSEL, end, end);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        return L"the caret";
    }
    case kToolOutputReplaceAll: host.SetText(text.c_str()); return L"the document";
    case kToolOutputBar: host.SetResults(text.c_str()); return L"the results pane";
    case kToolOutputClipboard:
        if (OpenClipboard(host.Frame())) {
            EmptyClipboard();
            HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            if (void* p = g ? GlobalLock(g) : nullptr) {
                memcpy(p, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
                GlobalUnlock(g);
                if (!SetClipboardData(CF_UNICODETEXT, g)) GlobalFree(g);
            }
            CloseClipboard();
        }
        return L"the clipboard";
    default: return L"";
    }
}

// A run that ended: the document read again when asked, the output put where the tool says.
void Finish(CTestHost& host, ToolJob& job) {
    const HostTool& tool = job.tool;
    std::wstring status = L"The external tool " + tool.title + L" ended with exit code " + std::to_wstring(job.exitCode);
    const HostDocument& d = HostDocumentOf(host);
    if (tool.reload && !d.path.empty()) {
        OpenHostDocument(host, d.path, d.encoding);
        status += L"; the document was read again";
    }
    const uint32_t encoding = TextEncoding(tool);
    if (job.outRead || job.errRead) {
        const std::wstring out = DecodeHostBytes(job.output, encoding), err = DecodeHostBytes(job.errors, encoding);
        const std::wstring at = Put(host, tool, tool.outputTo, out);
        if (!at.empty()) status += L"; its output went to " + at;
        if (job.errRead) {
            const std::wstring errAt = Put(host, tool, tool.errorTo, err);
            if (!errAt.empty() && !err.empty()) status += L", its errors to " + errAt;
        }
    }
    Status(host, status + L".");
    CloseIf(&job.outRead);
    CloseIf(&job.errRead);
    CloseIf(&job.process);
}

void CALLBACK ToolTimer(HWND frame, UINT, UINT_PTR id, DWORD) {
    CTestHost* host = CTestHost::FromWindow(frame);
    HostToolState* state = host ? ExistingPerHostState<HostToolState>(*host) : nullptr;
    if (!state) {
        KillTimer(frame, id);
        return;
    }
    for (size_t i = 0; i < state->jobs.size();) {
        std::shared_ptr<ToolJob> job = state->jobs[i];
        if (!job->done) {
            ++i;
            continue;
        }
        job->worker.join();
        state->jobs.erase(state->jobs.begin() + static_cast<ptrdiff_t>(i));
        Finish(*host, *job);
    }
    if (state->jobs.empty()) KillTimer(frame, id);
}

std::string InputText(CTestHost& host, const HostTool& tool) {
    std::wstring text;
    if (tool.inputFrom == kToolInputDocument) text = host.Text();
    if (tool.inputFrom == kToolInputSelection) {
        DWORD start = 0, end = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        text = host.Text().substr(start, end - start);
    }
    return EncodeHostText(text, TextEncoding(tool), false).bytes;
}

bool Pipe(HANDLE* read, HANDLE* write, bool childReads) {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    if (!CreatePipe(read, write, &sa, 0)) return false;
    // The host's own end is not inherited.
    SetHandleInformation(childReads ? *write : *read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Starts the program with its standard handles through the host; false with the reason.
bool StartCaptured(CTestHost& host, ToolJob& job, std::wstring* why) {
    const HostTool& tool = job.tool;
    HANDLE inRead = nullptr, outWrite = nullptr, errWrite = nullptr;
    bool ok = true;
    if (tool.inputFrom == kToolInputFile) {
        SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
        inRead = CreateFileW(job.command.inputFile.c_str(), GENERIC_READ, FILE_SHARE_READ, &sa, OPEN_EXISTING, 0, nullptr);
        if (inRead == INVALID_HANDLE_VALUE) {
            *why = L"Its input file cannot be read: " + job.command.inputFile;
            return false;
        }
    } else {
        ok = Pipe(&inRead, &job.inWrite, true);
        job.input = InputText(host, tool);
    }
    ok = ok && Pipe(&job.outRead, &outWrite, false);
    if (ok && tool.errorTo != kToolErrorWithOutput) ok = Pipe(&job.errRead, &errWrite, false);
    STARTUPINFOW si{sizeof(si)};
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = tool.showConsole ? SW_SHOWNORMAL : SW_HIDE;
    si.hStdInput = inRead;
    si.hStdOutput = outWrite;
    si.hStdError = errWrite ? errWrite : outWrite;
    PROCESS_INFORMATION pi{};
    std::wstring line = job.command.commandLine;
    const wchar_t* folder = job.command.folder.empty() ? nullptr : job.command.folder.c_str();
    ok = ok && CreateProcessW(job.command.program.c_str(), line.data(), nullptr, nullptr, TRUE,
                              tool.showConsole ? 0 : CREATE_NO_WINDOW, nullptr, folder, &si, &pi);
    const DWORD error = GetLastError();
    CloseIf(&inRead);
    CloseIf(&outWrite);
    CloseIf(&errWrite);
    if (!ok) {
        CloseIf(&job.inWrite);
        CloseIf(&job.outRead);
        CloseIf(&job.errRead);
        *why = SystemText(error);
        return false;
    }
    CloseHandle(pi.hThread);
    job.process = pi.hProcess;
    return true;
}

bool IsProgram(const std::wstring& path) {
    const wchar_t* ext = PathFindExtensionW(path.c_str());
    for (const wchar_t* e : {L".exe", L".com", L".bat", L".cmd"})
        if (_wcsicmp(ext, e) == 0) return true;
    return false;
}

// Everything else the shell starts: a document with its program, a program as administrator.
bool StartPlain(ToolJob& job, bool wait, std::wstring* why) {
    const HostTool& tool = job.tool;
    const ToolCommand& c = job.command;
    if (!tool.admin && IsProgram(c.program)) {
        STARTUPINFOW si{sizeof(si)};
        PROCESS_INFORMATION pi{};
        std::wstring line = c.commandLine;
        if (!CreateProcessW(c.program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            c.folder.empty() ? nullptr : c.folder.c_str(), &si, &pi)) {
            *why = SystemText(GetLastError());
            return false;
        }
        CloseHandle(pi.hThread);
        job.process = pi.hProcess;
    } else {
        SHELLEXECUTEINFOW ex{sizeof(ex)};
        ex.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        ex.lpVerb = tool.admin ? L"runas" : nullptr;
        ex.lpFile = c.program.c_str();
        ex.lpParameters = c.arguments.empty() ? nullptr : c.arguments.c_str();
        ex.lpDirectory = c.folder.empty() ? nullptr : c.folder.c_str();
        ex.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExW(&ex)) {
            *why = SystemText(GetLastError());
            return false;
        }
        job.process = ex.hProcess;
    }
    if (!wait) CloseIf(&job.process);
    return true;
}

}  // namespace

void RunHostTool(HostSession& s, size_t index) {
    CTestHost& host = s.host;
    std::vector<HostTool> tools;
    ReadHostTools(&tools);
    if (index >= tools.size()) {
        Status(host, L"There is no such external tool any more; the Tools menu shows the stored ones.");
        RefreshHostToolsMenu(host.Frame());
        return;
    }
    auto job = std::make_shared<ToolJob>();
    job->tool = tools[index];
    const HostTool& tool = job->tool;
    if (tool.saveFirst) {
        const HostDocument& d = HostDocumentOf(host);
        if (d.path.empty()) {
            Refuse(host, tool, L"It saves the document first, and the document has no file yet: save it with File > Save As.");
            return;
        }
        if (!SaveHostDocument(host, d.path, d.encoding, d.signature, d.lineEnd)) {
            Refuse(host, tool, L"The document could not be saved to " + d.path + L".");
            return;
        }
    }
    job->command = BuildToolCommand(host, tool);
    if (!job->command.error.empty()) {
        Refuse(host, tool, job->command.error);
        return;
    }
    const bool wait = tool.capture || !tool.noWait;
    std::wstring why;
    const bool started = tool.capture && !tool.admin ? StartCaptured(host, *job, &why) : StartPlain(*job, wait, &why);
    if (!started) {
        Refuse(host, tool, L"Starting " + job->command.commandLine + L" failed: " + why);
        return;
    }
    Status(host, L"Running " + tool.title + L": " + job->command.commandLine);
    if (!wait) {
        Status(host, L"Started " + tool.title + L": " + job->command.commandLine);
        return;
    }
    // The thread holds the run too: a host forgotten meanwhile leaves it nothing freed.
    job->worker = std::thread([job] { Work(job.get()); });
    PerHostState<HostToolState>(host).jobs.push_back(job);
    SetTimer(host.Frame(), kToolTimer, kToolTimerMs, &ToolTimer);
}

bool HostToolRunning(CTestHost& host) {
    const HostToolState* state = ExistingPerHostState<HostToolState>(host);
    return state && !state->jobs.empty();
}

bool WaitForHostTools(CTestHost& host, DWORD ms) {
    return PumpUntil([&] { return !HostToolRunning(host); }, ms);
}

void ForgetHostTools(CTestHost& host) {
    HostToolState* state = ExistingPerHostState<HostToolState>(host);
    if (!state) return;
    // The runs go on; their threads end with them.
    for (std::shared_ptr<ToolJob>& job : state->jobs)
        if (job->worker.joinable()) job->worker.detach();
    if (host.Frame()) KillTimer(host.Frame(), kToolTimer);
    ForgetPerHostState<HostToolState>(host);
}
