/*
 * Reads a path's attributes on a worker thread and stops waiting after a time limit. The caller
 * packs the path and a module reference into one block, which belongs to the worker as soon as the
 * thread starts. The attributes come back as the thread's exit code. After a time-out the worker
 * is left to end by itself and frees its own block.
 */
#include "common/files/path_exists.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"

#include <process.h>
#include <wchar.h>
#include <new>

namespace {

constexpr unsigned kWorkerStack = 2048;

struct WorkerArgs {
    HMODULE self;     // a reference that keeps this code loaded while the worker runs
    wchar_t path[1];  // the caller's path, copied
};

unsigned __stdcall FileAttributesWorker(void* p) {
    auto* args = static_cast<WorkerArgs*>(p);
    DWORD oldMode = 0;
    // The thread's own error mode: no "insert a disk" box, and nothing else of the process changes.
    SetThreadErrorMode(SEM_NOOPENFILEERRORBOX, &oldMode);
    DWORD attributes = GetSeams().slowFileAttributes(args->path);
    SetThreadErrorMode(oldMode, nullptr);
    // Taken out of the block before the block is freed, as the exit call below still needs it.
    HMODULE self = args->self;
    operator delete(args);
    // Ends in the system library, so an abandoned worker never returns into unloaded code.
    if (self) FreeLibraryAndExitThread(self, attributes);
    return attributes;
}

WorkerArgs* NewArgs(const wchar_t* path) {
    size_t n = wcslen(path);
    // path[1] already holds a place for the terminator: "C:\a" adds n = 4 characters, and the 5
    // copied below fit.
    auto* args = static_cast<WorkerArgs*>(operator new(sizeof(WorkerArgs) + n * sizeof(wchar_t), std::nothrow));
    if (!args) return nullptr;
    wmemcpy(args->path, path, n + 1);
    args->self = nullptr;
    // Without the flag that leaves the count unchanged, this call adds a reference to the module,
    // one for each worker.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&FileAttributesWorker),
                       &args->self);
    return args;
}

}  // namespace

DWORD GetFileAttributesTimeout(const wchar_t* path, DWORD ms) {
    if (!path) return INVALID_FILE_ATTRIBUTES;
    WorkerArgs* args = NewArgs(path);
    if (!args) return INVALID_FILE_ATTRIBUTES;
    // Read before the thread starts, because afterwards the worker may already have freed args.
    HMODULE self = args->self;
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, kWorkerStack, &FileAttributesWorker, args, 0, nullptr));
    if (!thread) {
        // No worker took over, so the reference and the block are given back here.
        if (self) FreeLibrary(self);
        operator delete(args);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD result = INVALID_FILE_ATTRIBUTES;
    if (WaitForSingleObject(thread, ms) == WAIT_OBJECT_0) {
        DWORD code;
        if (GetExitCodeThread(thread, &code)) result = code;
    } else {
        // Asks Windows to break off the pending file call but does not wait for that to happen.
        CancelSynchronousIo(thread);
    }
    CloseHandle(thread);
    return result;
}

// Only the low byte counts, as seconds: 3 gives 3000 ms, and the longest wait is 255000 ms.
DWORD PathTestTimeoutMs() { return (GetSchemaValue(kRowFileTimeout) & 0xFF) * 1000; }

bool FileExistsTimeout(const wchar_t* path) {
    DWORD a = GetFileAttributesTimeout(path, PathTestTimeoutMs());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExistsTimeout(const wchar_t* path) {
    DWORD a = GetFileAttributesTimeout(path, PathTestTimeoutMs());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD RealSlowFileAttributes(const wchar_t* path) { return GetFileAttributesW(path); }
