// check_program_windows.cpp - aap-check.exe found beside aap-import.exe and
// run with CreateProcessW; aap-import waits for it and ends with its exit
// status, as the POSIX half's execv does (see check_program.h).

#include <windows.h>

#include <cstdlib>
#include <string>

#include "check_program.h"
#include "import_error.h"
#include "utf8_path.h"
#include "windows_text.h"

namespace aap::host {
namespace {

// One argument quoted as CommandLineToArgvW and the C runtime read it back:
// backslashes are literal except before a quote, where they are doubled.
std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

}  // namespace

std::filesystem::path CheckProgramPath() {
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (n == 0) return L"aap-check.exe";
        if (n < program.size()) {
            program.resize(n);
            break;
        }
        program.resize(program.size() * 2);
    }
    return std::filesystem::path(program).parent_path() / L"aap-check.exe";
}

void RunCheckProgram(const std::filesystem::path& program, const std::string& companyFile) {
    std::wstring commandLine =
        QuotedArgument(program.wstring()) + L" " + QuotedArgument(WideFromUtf8(companyFile));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process)) {
        throw ImportError("cannot run " + Utf8Of(program) + ": " +
                          WindowsErrorText(::GetLastError()));
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    std::exit(static_cast<int>(status));
}

}  // namespace aap::host
