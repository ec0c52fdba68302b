// scratch_folder_test.cpp - the DLL's private folder under the user's
// temporary folder: it holds the budget's scratch database while the budget
// stream runs and is gone when the stream ends or the DLL is unloaded, and a
// folder left by a host that was killed mid-budget is swept by the next
// process that needs one.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host_platform.h"
#include "import_stream.h"
#include "windows_test_paths.h"

namespace aap::test {
namespace {

std::string TempFolder() {
    char temp[MAX_PATH];
    const DWORD n = ::GetTempPathA(MAX_PATH, temp);
    return std::string(temp, n);
}

// The private folders of process `pid` in the temporary folder.
int FoldersOf(DWORD pid) {
    WIN32_FIND_DATAA item;
    const std::string pattern = TempFolder() + "aapvantrel-" + std::to_string(pid) + "-*";
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &item);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        ++count;
    } while (::FindNextFileA(find, &item));
    ::FindClose(find);
    return count;
}

// Runs aap-stream-host (beside this program) to the first budget entry,
// where it kills itself; returns its process id.
DWORD RunHostKilledInBudget(const std::string& company) {
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder.erase(folder.rfind('\\') + 1);
    std::string command = "\"" + folder + "aap-stream-host.exe\" \"" + folder +
                          "AAPVantrel.dll\" \"" + company + "\" --end-in-budget";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        ADD_FAILURE() << "cannot start " << command << ": error " << ::GetLastError();
        return 0;
    }
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 3u) << "the host did not end in the budget stream";
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

TEST(ScratchFolder, LeftByAKilledHostIsSweptByTheNextProcess) {
    const std::string company = WindowsPath(AAP_DEMO_DB_PATH);
    const DWORD killed = RunHostKilledInBudget(company);
    ASSERT_NE(killed, 0u);
    ASSERT_EQ(FoldersOf(killed), 1) << "the killed host left no folder to sweep";

    ModuleLibrary module("AAPVantrel.dll");
    ASSERT_TRUE(module.IsLoaded()) << module.Error();
    ImportOptions options;
    options.companyPath = company;
    int budgetEntries = 0;
    options.afterBudgetEntry = [&](int) {
        ++budgetEntries;
        EXPECT_EQ(FoldersOf(killed), 0);
        EXPECT_EQ(FoldersOf(::GetCurrentProcessId()), 1);
    };
    RunImport(module, options);
    EXPECT_GT(budgetEntries, 0);
    // The budget stream has ended: nothing of this process is left either.
    EXPECT_EQ(FoldersOf(::GetCurrentProcessId()), 0);
}

// A host that unloads the DLL in the middle of the budget stream, without
// unloading the company, leaves nothing either.
TEST(ScratchFolder, GoesWhenTheDllIsUnloadedMidBudget) {
    struct StopImport {};
    {
        ModuleLibrary module("AAPVantrel.dll");
        ASSERT_TRUE(module.IsLoaded()) << module.Error();
        ImportOptions options;
        options.companyPath = WindowsPath(AAP_DEMO_DB_PATH);
        options.afterBudgetEntry = [](int) { throw StopImport{}; };
        EXPECT_THROW(RunImport(module, options), StopImport);
        EXPECT_EQ(FoldersOf(::GetCurrentProcessId()), 1);
    }
    EXPECT_EQ(FoldersOf(::GetCurrentProcessId()), 0);
}

}  // namespace
}  // namespace aap::test
