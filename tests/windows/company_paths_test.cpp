// company_paths_test.cpp - company paths as Windows hosts hand them to the
// DLL: single-byte text in the ANSI code page (1252 here), with a drive
// letter, relative to the current folder, or on a share (\\server\share\...).
// Each form imports the demo company whole: the same stream as the committed
// one, the budget entries included (their query reads the company again
// through IN "path").

#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "host_platform.h"
#include "import_stream.h"
#include "windows_test_paths.h"

namespace aap::test {
namespace {

std::string ReadWhole(const std::string& path) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

// The stream without the two calls whose records carry the company's path.
std::string WithoutPath(const std::string& stream) {
    std::istringstream lines(stream);
    std::string line, kept;
    while (std::getline(lines, line)) {
        if (line.rfind("AAP_FindFirstCompany ", 0) == 0 || line.rfind("AAP_LoadCompany ", 0) == 0) {
            continue;
        }
        kept += line + "\n";
    }
    return kept;
}

void ExpectDemoStream(const std::string& companyPath) {
    SCOPED_TRACE(companyPath);
    ModuleLibrary module("AAPVantrel.dll");
    ASSERT_TRUE(module.IsLoaded()) << module.Error();
    ImportOptions options;
    options.companyPath = companyPath;
    const std::string stream = RunImport(module, options);
    ASSERT_NE(stream.find("AAP_LoadCompany 1 "), std::string::npos) << stream.substr(0, 2000);
    const std::string expected = ReadWhole(WindowsPath(AAP_EXPECTED_STREAM));
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(WithoutPath(stream) == WithoutPath(expected))
        << "the stream differs from " << AAP_EXPECTED_STREAM;
}

const std::string kDemo = WindowsPath(AAP_DEMO_DB_PATH);

TEST(CompanyPath, WithADriveLetter) {
    ExpectDemoStream(kDemo);
}

TEST(CompanyPath, RelativeToTheCurrentFolder) {
    const std::string folder = kDemo.substr(0, kDemo.rfind('\\'));
    const std::string parent = folder.substr(0, folder.rfind('\\'));
    ASSERT_TRUE(::SetCurrentDirectoryA(parent.c_str()));
    ExpectDemoStream(folder.substr(parent.size() + 1) + "\\demo.db");
}

// \\localhost\root is wine's share of the Unix root (made with the prefix,
// cmake/wine-run.sh.in).
TEST(CompanyPath, OnAShare) {
    ExpectDemoStream("\\\\localhost\\root" + kDemo.substr(2));
}

// Folder and file named with characters of code page 1252 that ASCII lacks
// (e acute, en dash, euro sign): the host's bytes are turned into the wide
// form before any file is opened.
TEST(CompanyPath, WithCharactersOfTheAnsiCodePage) {
    ASSERT_EQ(::GetACP(), 1252u);
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"Soci\u00e9t\u00e9 \u2013 \u20ac";
    const std::wstring file = folder + L"\\Bilan \u00e9t\u00e9.db";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(::CopyFileW(std::wstring(kDemo.begin(), kDemo.end()).c_str(), file.c_str(), FALSE));

    char ansiTemp[MAX_PATH];
    ASSERT_GT(::GetTempPathA(MAX_PATH, ansiTemp), 0u);
    ExpectDemoStream(std::string(ansiTemp) + "Soci\xe9t\xe9 \x96 \x80\\Bilan \xe9t\xe9.db");

    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace aap::test
