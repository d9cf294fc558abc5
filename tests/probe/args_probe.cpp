// A stand-in external tool for the tests of the host's Tools menu: writes the arguments it
// received, one a line, and its working folder into the file named after "--out"; with
// "--echo" it copies its standard input to its standard output after "in:" and writes "err"
// to its standard error. It has no window and no console of its own.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

void Write(HANDLE h, const std::string& s) {
    DWORD put = 0;
    if (h && h != INVALID_HANDLE_VALUE && !s.empty()) WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &put, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring out;
    bool echo = false;
    std::string report;
    for (int i = 1; i < argc; ++i) {
        if (wcscmp(argv[i], L"--out") == 0 && i + 1 < argc) out = argv[++i];
        else if (wcscmp(argv[i], L"--echo") == 0) echo = true;
        else report += Utf8(argv[i]) + "\n";
    }
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    report += "cwd=" + Utf8(folder) + "\n";
    if (!out.empty()) {
        HANDLE f = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        Write(f, report);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    if (echo) {
        std::string input;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof(buffer), &got, nullptr) && got) input.append(buffer, got);
        Write(GetStdHandle(STD_OUTPUT_HANDLE), "in:" + input);
        Write(GetStdHandle(STD_ERROR_HANDLE), "err");
    }
    return argc - 1;
}
