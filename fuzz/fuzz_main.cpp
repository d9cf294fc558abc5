// fuzz.exe: one program for every fuzz target.
//   fuzz.exe [--jobs N] [--out DIR] [seconds] [target...]   each target for that long (default 5 s)
//   fuzz.exe --replay TARGET FILE...                         each input once, with its outcome
//   fuzz.exe --list                                          the targets
// Every target runs in a child process of its own, in a folder of its own below DIR (default
// "fuzz" beside this program) with a copy of this program, at most N at once (default 4). The
// child shows each input to the parent through shared memory before it runs it, so the parent
// saves the input of a crash (the child ends with its exception code) or of a hang (an input
// still running after 10 s; the child is ended) in DIR\findings, with a .txt beside it; the
// child saves the inputs that fail its target's own checks there itself. A child that crashed
// or hung is started again for the rest of its time. Exit code 1 when anything was found.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "guard_alloc.h"
#include "mutator.h"
#include "common/settings/settings_store.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <wctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultSeconds = 5;
constexpr int kDefaultJobs = 4;
constexpr ULONGLONG kHangMs = 10000;
constexpr size_t kMaxCorpus = 512;
constexpr int kFilesPerFailure = 3;
constexpr int kMaxFailureFiles = 30;
constexpr DWORD kExitHung = 0xFA11ED;
// One mutated input in this many runs with every block guarded (guard_alloc.cpp); the seeds and
// replayed inputs always do.
constexpr uint32_t kGuardEvery = 64;

// The vector is created on the first call, so registrations in other source files can add to it
// during static initialization in whatever order they run. FindFuzzTarget hands out pointers into
// it, so nothing may be added once wmain runs.
std::vector<FuzzTarget>& Targets() {
    static std::vector<FuzzTarget> targets;
    return targets;
}

// What a child shows its parent; the input is written before running is set.
struct SharedState {
    // Stays 1 when the process dies inside a target, which is how SaveChildInput knows that the
    // input below was the one running.
    volatile LONG running;
    volatile LONG size;
    volatile ULONGLONG started;  // GetTickCount64 when the input started
    volatile LONG64 inputs;
    volatile LONG64 accepted;
    volatile LONG64 failures;
    volatile LONG corpus;
    uint8_t input[kMaxFuzzInput];
};

std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Wide(const char* s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    w.resize(w.size() - 1);
    return w;
}

std::string Hex32(DWORD v) {
    char b[16];
    snprintf(b, sizeof(b), "0x%08lx", static_cast<unsigned long>(v));
    return b;
}

// Saves an input and what happened to it as <target>-<kind>-<n>.bin and .txt; the .bin name.
std::wstring SaveFinding(const std::wstring& dir, const char* target, const char* kind, const uint8_t* data,
                         size_t size, const std::string& what) {
    CreateDirectoryW(dir.c_str(), nullptr);
    // CREATE_NEW fails when the name is taken, so several processes can save at the same time
    // without overwriting each other, and findings of earlier runs stay: with 1 and 2 present the
    // next one gets 3.
    for (int n = 1; n < 100000; ++n) {
        std::wstring base = dir + L"\\" + Wide(target) + L"-" + Wide(kind) + L"-" + std::to_wstring(n);
        HANDLE h = CreateFileW((base + L".bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return {};
        }
        DWORD written = 0;
        if (size) WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
        CloseHandle(h);
        std::string text = std::string("target: ") + target + "\r\nkind: " + kind + "\r\nwhat: " + what +
                           "\r\ninput: " + Utf8(base) + ".bin (" + Num(size) + " bytes)\r\nreplay: fuzz.exe --replay " +
                           target + " " + Utf8(base) + ".bin\r\n";
        WriteFileRaw(base + L".txt", text.data(), text.size());
        return base + L".bin";
    }
    return {};
}

// ---- child: one target in this process ----

SharedState* g_shared = nullptr;

// Called for an exception that nothing handled. TerminateProcess ends the child without running
// exit handlers on damaged state and passes the exception code to the parent; a code of 0 becomes
// 1, because the parent takes 0 for a normal end.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info) {
    DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 1;
    TerminateProcess(GetCurrentProcess(), code ? code : 1);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Settings in INI mode beside this copy of the program, data folder "AppData" there, nothing
// left from an earlier run.
void PrepareFolder() {
    std::wstring dir = FuzzFolder();
    for (const wchar_t* f : {L"qvCommon.ini", L"qvConfig.ini", L"qvLM.ini"}) DeleteFileW((dir + f).c_str());
    SHFILEOPSTRUCTW op{};
    std::wstring from = dir + L"AppData";
    // SHFileOperationW reads a list of names that ends with two nulls: this is the first, and
    // c_str() supplies the second.
    from.push_back(L'\0');
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    if (GetFileAttributesW((dir + L"AppData").c_str()) != INVALID_FILE_ATTRIBUTES) SHFileOperationW(&op);
    WriteFileRaw(dir + L"qvUseIni.ini", "", 0);
    InitSettingsStorage();
}

struct ChildRun {
    const FuzzTarget* target;
    std::wstring findings;
    bool saveFailures = true;             // false when replaying saved inputs
    bool guardAll = true;                 // the seeds and replays; mutated inputs now and then
    std::map<std::string, int> failures;  // failure text -> times seen
    int filesSaved = 0;
};

// Whether an input runs with its blocks guarded: decided by its bytes, so that a saved input
// replays as it ran (a replay guards every input anyway).
bool Guarded(const FuzzBytes& input) {
    uint32_t h = 0x811C9DC5u ^ static_cast<uint32_t>(input.size() * 2654435761u);
    for (size_t i = 0; i < input.size() && i < 4096; i += 3) h = (h ^ input[i]) * 0x01000193u;
    return (h >> 8) % kGuardEvery == 0;
}

// One input through the target, shown to the parent while it runs. False when it failed.
bool RunInput(ChildRun& run, const FuzzBytes& input, bool* accepted) {
    GuardAllocations(run.guardAll || Guarded(input));
    SharedState* s = g_shared;
    size_t size = input.size() < kMaxFuzzInput ? input.size() : kMaxFuzzInput;
    if (s) {
        memcpy(s->input, input.data(), size);
        s->size = static_cast<LONG>(size);
        s->started = GetTickCount64();
        MemoryBarrier();
        s->running = 1;
    }
    FuzzResult result;
    std::string thrown;
    try {
        run.target->run(FuzzInput{input.data(), size}, result);
    } catch (const std::exception& e) {
        thrown = std::string("an exception left the loader: ") + e.what();
    } catch (...) {
        thrown = "an exception left the loader";
    }
    if (s) {
        s->running = 0;
        InterlockedIncrement64(&s->inputs);
        if (result.Accepted()) InterlockedIncrement64(&s->accepted);
    }
    *accepted = result.Accepted();
    std::string failure = thrown.empty() ? result.Failure() : thrown;
    if (failure.empty()) return true;
    if (s) InterlockedIncrement64(&s->failures);
    if (!run.saveFailures) {
        printf("%s: %s\n", run.target->name, failure.c_str());
        return false;
    }
    int& seen = run.failures[failure];
    if (++seen <= kFilesPerFailure && run.filesSaved < kMaxFailureFiles) {
        std::wstring file = SaveFinding(run.findings, run.target->name, thrown.empty() ? "check" : "exception",
                                        input.data(), size, failure);
        ++run.filesSaved;
        printf("%s: %s\n  input: %s\n", run.target->name, failure.c_str(), Utf8(file).c_str());
        fflush(stdout);
    }
    return false;
}

int RunChild(const FuzzTarget* target, int seconds, const wchar_t* mapName, uint64_t seed, const wchar_t* findings,
             int fileCount, wchar_t** files) {
    SetUnhandledExceptionFilter(&EndOnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (mapName && *mapName) {
        HANDLE map = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mapName);
        if (map) g_shared = static_cast<SharedState*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedState)));
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    PrepareFolder();
    ChildRun run{target, findings};

    if (fileCount > 0) {  // replay
        run.saveFailures = false;
        int failed = 0;
        for (int i = 0; i < fileCount; ++i) {
            if (GetFileAttributesW(files[i]) == INVALID_FILE_ATTRIBUTES) {
                printf("%s: cannot be read\n", Utf8(files[i]).c_str());
                ++failed;
                continue;
            }
            FuzzBytes input = ReadFileRaw(files[i]);
            bool accepted = false;
            bool ok = RunInput(run, input, &accepted);
            printf("%s: %s %s\n", Utf8(files[i]).c_str(), ok ? "passes the checks" : "FAILS",
                   accepted ? "(loaded)" : "(refused)");
            failed += ok ? 0 : 1;
        }
        return failed ? 1 : 0;
    }

    FuzzSeeds seeds;
    target->seeds(seeds);
    std::vector<FuzzBytes> corpus;
    for (const FuzzBytes& s : seeds.Seeds())
        if (s.size() <= kMaxFuzzInput) corpus.push_back(s);
    if (corpus.empty()) corpus.emplace_back();
    const size_t seedCount = corpus.size();
    CRandom random(seed);
    CMutator mutator(random, seeds.Tokens(), kMaxFuzzInput);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    bool accepted = false;
    for (size_t i = 0; i < seedCount; ++i) RunInput(run, corpus[i], &accepted);
    run.guardAll = false;
    FuzzBytes input;
    while (GetTickCount64() < end) {
        input = corpus[random.Below(corpus.size())];
        mutator.Mutate(input, corpus[random.Below(corpus.size())]);
        if (!RunInput(run, input, &accepted) || !accepted) continue;
        // Inputs that loaded are what later ones grow from.
        if (corpus.size() < kMaxCorpus) corpus.push_back(input);
        else if (random.OneIn(4)) corpus[seedCount + random.Below(kMaxCorpus - seedCount)] = input;
        if (g_shared) g_shared->corpus = static_cast<LONG>(corpus.size());
    }
    if (g_shared) g_shared->corpus = static_cast<LONG>(corpus.size());
    return 0;
}

// ---- parent: the children ----

struct TargetRun {
    const FuzzTarget* target;
    std::wstring dir, exe, mapName;
    HANDLE map = nullptr;
    SharedState* shared = nullptr;
    PROCESS_INFORMATION process{};
    bool started = false, done = false;
    ULONGLONG end = 0;  // when its time is up
    int64_t inputs = 0, accepted = 0, failures = 0, crashes = 0, hangs = 0;
    long corpus = 0;
    int starts = 0;
};

// A fixed seed makes a short run repeat its inputs (the test run's gate); long runs draw theirs.
uint64_t g_fixedSeed = 0;

// Mixes the name in byte by byte with xor and multiply, as FNV-1a does, so that targets sharing
// one fixed seed still draw different random sequences.
uint64_t NameHash(const char* name) {
    uint64_t h = 1469598103934665603ull;
    for (; *name; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    return h;
}

bool StartChild(TargetRun& t, const std::wstring& findings, int seconds, const std::wstring& replayArgs) {
    if (!t.map) {
        t.mapName = L"Local\\TavrixFuzz-" + std::to_wstring(GetCurrentProcessId()) + L"-" + Wide(t.target->name);
        t.map = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedState), t.mapName.c_str());
        if (!t.map) return false;
        t.shared = static_cast<SharedState*>(MapViewOfFile(t.map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedState)));
        if (!t.shared) return false;
    }
    // A crashed child leaves the flag at 1 with an old start time, which the parent could take for
    // a hang before the new child reached its first input.
    t.shared->running = 0;
    uint64_t seed = g_fixedSeed ? g_fixedSeed ^ NameHash(t.target->name)
                                : (static_cast<uint64_t>(GetTickCount64()) << 20) ^ (GetCurrentProcessId() * 7919u) ^
                                      reinterpret_cast<uintptr_t>(t.target);
    // Varies the seed with the number of earlier starts. With a fixed seed, a restarted child
    // would otherwise repeat the same inputs and reach the same crash again.
    seed ^= static_cast<uint64_t>(t.starts) << 48;
    std::wstring cmd = L"\"" + t.exe + L"\" --child " + Wide(t.target->name) + L" " + std::to_wstring(seconds) + L" " +
                       t.mapName + L" " + std::to_wstring(seed) + L" \"" + findings + L"\"" + replayArgs;
    STARTUPINFOW si{sizeof(si)};
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    if (!CreateProcessW(t.exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, t.dir.c_str(), &si, &t.process))
        return false;
    ++t.starts;
    t.started = true;
    return true;
}

// Called after the child has ended, so nothing writes here meanwhile. Zeroing keeps a restart from
// being counted twice: 1,000 inputs from the first child and 400 from the second give 1,400.
void Collect(TargetRun& t) {
    t.inputs += t.shared->inputs;
    t.accepted += t.shared->accepted;
    t.failures += t.shared->failures;
    if (t.shared->corpus > t.corpus) t.corpus = t.shared->corpus;
    t.shared->inputs = 0;
    t.shared->accepted = 0;
    t.shared->failures = 0;
    t.shared->corpus = 0;
}

// Saves the input the child was running when it crashed or hung.
void SaveChildInput(TargetRun& t, const std::wstring& findings, const char* kind, const std::string& what) {
    // A child that died while making seeds or between inputs has no input to blame, so the message
    // is printed without a file.
    size_t size = t.shared->running ? static_cast<size_t>(t.shared->size) : 0;
    std::wstring file;
    if (t.shared->running) file = SaveFinding(findings, t.target->name, kind, t.shared->input, size, what);
    printf("%s: %s\n  input: %s\n", t.target->name, what.c_str(),
           file.empty() ? "(none: not while running an input)" : Utf8(file).c_str());
    fflush(stdout);
}

int RunParent(const std::vector<const FuzzTarget*>& targets, int seconds, int jobs, const std::wstring& outDir,
              const std::wstring& replayArgs) {
    CreateDirectoryW(outDir.c_str(), nullptr);
    const std::wstring findings = outDir + L"\\findings";
    CreateDirectoryW(findings.c_str(), nullptr);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<TargetRun> runs;
    for (const FuzzTarget* target : targets) {
        TargetRun t;
        t.target = target;
        t.dir = outDir + L"\\" + Wide(target->name);
        t.exe = t.dir + L"\\fuzz.exe";
        runs.push_back(t);
    }
    const bool replay = !replayArgs.empty();
    size_t next = 0;
    int active = 0;
    bool broken = false;
    const ULONGLONG begin = GetTickCount64();
    while (next < runs.size() || active > 0) {
        while (active < jobs && next < runs.size()) {
            TargetRun& t = runs[next++];
            CreateDirectoryW(t.dir.c_str(), nullptr);
            if (!CopyFileW(self, t.exe.c_str(), FALSE) || !StartChild(t, findings, seconds, replayArgs)) {
                printf("%s: cannot start its process in %s\n", t.target->name, Utf8(t.dir).c_str());
                broken = true;
                t.done = true;
                continue;
            }
            t.end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
            ++active;
        }
        Sleep(100);
        const ULONGLONG now = GetTickCount64();
        for (TargetRun& t : runs) {
            if (!t.started || t.done) continue;
            DWORD code = STILL_ACTIVE;
            if (WaitForSingleObject(t.process.hProcess, 0) == WAIT_OBJECT_0) {
                GetExitCodeProcess(t.process.hProcess, &code);
            } else if (t.shared->running && t.shared->started + kHangMs < GetTickCount64()) {
                // Stopped first, so that the input it was on stays in the shared memory.
                TerminateProcess(t.process.hProcess, kExitHung);
                WaitForSingleObject(t.process.hProcess, INFINITE);
                ++t.hangs;
                t.shared->running = 1;
                SaveChildInput(t, findings, "hang", "an input still ran after 10 s");
                code = kExitHung;
            } else if (now > t.end + 120000) {
                TerminateProcess(t.process.hProcess, kExitHung);
                WaitForSingleObject(t.process.hProcess, INFINITE);
                ++t.hangs;
                SaveChildInput(t, findings, "hang", "the process did not end two minutes after its time");
                code = kExitHung;
            }
            if (code == STILL_ACTIVE) continue;
            if (code != 0 && code != kExitHung && !replay) {
                ++t.crashes;
                SaveChildInput(t, findings, "crash", "the process ended with " + Hex32(code));
            }
            if (replay && code != 0 && code != 1) printf("%s: the process ended with %s\n", t.target->name, Hex32(code).c_str());
            Collect(t);
            CloseHandle(t.process.hThread);
            CloseHandle(t.process.hProcess);
            t.process = {};
            const ULONGLONG left = t.end > now ? t.end - now : 0;
            if (code != 0 && !replay && left > 1000 && StartChild(t, findings, static_cast<int>(left / 1000), replayArgs))
                continue;
            if (replay && code != 0) broken = true;
            t.done = true;
            --active;
        }
    }
    const double elapsed = (GetTickCount64() - begin) / 1000.0;
    int64_t found = 0;
    if (!replay) {
        printf("%-18s %12s %10s %10s %7s %9s %8s %6s\n", "target", "inputs", "per second", "loaded", "corpus",
               "failures", "crashes", "hangs");
        for (const TargetRun& t : runs) {
            double per = seconds > 0 ? static_cast<double>(t.inputs) / seconds : 0;
            printf("%-18s %12lld %10.0f %10lld %7ld %9lld %8lld %6lld", t.target->name, static_cast<long long>(t.inputs),
                   per, static_cast<long long>(t.accepted), t.corpus, static_cast<long long>(t.failures),
                   static_cast<long long>(t.crashes), static_cast<long long>(t.hangs));
            if (per < kBriskInputsPerSecond)
                printf("  %s", t.target->slowBecause ? t.target->slowBecause : "(below 10,000 inputs a second)");
            printf("\n");
            found += t.failures + t.crashes + t.hangs;
        }
        printf("%zu targets, %.0f s; %s\n", runs.size(), elapsed,
               found ? ("findings in " + Utf8(findings)).c_str() : "nothing found");
    }
    for (TargetRun& t : runs) {
        if (t.shared) UnmapViewOfFile(t.shared);
        if (t.map) CloseHandle(t.map);
    }
    return (found || broken) ? 1 : 0;
}

std::wstring DefaultOutDir() {
    std::wstring dir = FuzzFolder();
    return dir + L"fuzz";
}

void PrintTargets() {
    for (const FuzzTarget& t : Targets()) printf("%-18s %s\n", t.name, t.what);
}

}  // namespace

FuzzTargetRegistration::FuzzTargetRegistration(const FuzzTarget& target) { Targets().push_back(target); }

const std::vector<FuzzTarget>& AllFuzzTargets() { return Targets(); }

const FuzzTarget* FindFuzzTarget(const char* name) {
    for (const FuzzTarget& t : Targets())
        if (strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

int wmain(int argc, wchar_t** argv) {
    // Without a buffer, text printed before a child crashes or is terminated is not lost.
    setvbuf(stdout, nullptr, _IONBF, 0);
    // Comes before the option loop, which would reject --child. Five arguments must follow it;
    // replay files start at argv[7], and having none of them means fuzzing.
    if (argc >= 7 && wcscmp(argv[1], L"--child") == 0) {
        const FuzzTarget* t = FindFuzzTarget(Utf8(argv[2]).c_str());
        if (!t) return 2;
        return RunChild(t, _wtoi(argv[3]), argv[4], _wcstoui64(argv[5], nullptr, 10), argv[6], argc - 7, argv + 7);
    }
    int arg = 1, jobs = kDefaultJobs, seconds = kDefaultSeconds;
    std::wstring outDir = DefaultOutDir();
    for (; arg < argc && wcsncmp(argv[arg], L"--", 2) == 0; ++arg) {
        if (wcscmp(argv[arg], L"--list") == 0) {
            PrintTargets();
            return 0;
        } else if (wcscmp(argv[arg], L"--jobs") == 0 && arg + 1 < argc) {
            jobs = _wtoi(argv[++arg]);
            // A value that is not a number reads as 0; without a job slot RunParent would start
            // nothing and loop forever.
            if (jobs < 1) jobs = 1;
        } else if (wcscmp(argv[arg], L"--seed") == 0 && arg + 1 < argc) {
            g_fixedSeed = _wcstoui64(argv[++arg], nullptr, 10);
        } else if (wcscmp(argv[arg], L"--out") == 0 && arg + 1 < argc) {
            outDir = argv[++arg];
        } else if (wcscmp(argv[arg], L"--replay") == 0 && arg + 2 < argc) {
            // Takes the rest of the line as files, so --out has to stand before it. With no file
            // given the condition fails and the option is reported as unknown.
            const FuzzTarget* t = FindFuzzTarget(Utf8(argv[arg + 1]).c_str());
            if (!t) {
                printf("fuzz: no target %s (--list shows them)\n", Utf8(argv[arg + 1]).c_str());
                return 2;
            }
            std::wstring files;
            for (int i = arg + 2; i < argc; ++i) {
                wchar_t full[MAX_PATH];
                // Made absolute because the child runs in its target's folder, where a relative
                // name would point elsewhere.
                GetFullPathNameW(argv[i], MAX_PATH, full, nullptr);
                files += L" \"" + std::wstring(full) + L"\"";
            }
            return RunParent({t}, 0, 1, outDir, files);
        } else {
            printf("fuzz: unknown option %s\n", Utf8(argv[arg]).c_str());
            return 2;
        }
    }
    // An argument that begins with a digit is read as the time, so "30 macro_headers" runs that
    // target for 30 s.
    if (arg < argc && iswdigit(argv[arg][0])) seconds = _wtoi(argv[arg++]);
    std::vector<const FuzzTarget*> targets;
    for (; arg < argc; ++arg) {
        const FuzzTarget* t = FindFuzzTarget(Utf8(argv[arg]).c_str());
        if (!t) {
            printf("fuzz: no target %s (--list shows them)\n", Utf8(argv[arg]).c_str());
            return 2;
        }
        targets.push_back(t);
    }
    if (targets.empty())
        for (const FuzzTarget& t : Targets()) targets.push_back(&t);
    return RunParent(targets, seconds, jobs, outDir, L"");
}
