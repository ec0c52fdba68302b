// module_file_test.cpp - AAPVantrel.dll as a host's loader sees it: a 32-bit
// DLL that exports exactly the ten AAP_ functions under their plain names
// (no "_" before, no "@n" after: cdecl) and imports nothing but Windows
// system DLLs.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace aap::test {
namespace {

// The DLL mapped as an image without running or resolving anything.
class MappedModule {
  public:
    MappedModule()
        : module_(::LoadLibraryExA("AAPVantrel.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
    ~MappedModule() {
        if (module_ != nullptr) ::FreeLibrary(module_);
    }
    bool Loaded() const { return module_ != nullptr; }
    const IMAGE_NT_HEADERS32& Headers() const {
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        return *At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
    }
    template <typename T>
    const T* At(DWORD rva) const {
        return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module_) + rva);
    }
    const IMAGE_DATA_DIRECTORY& Directory(int entry) const {
        return Headers().OptionalHeader.DataDirectory[entry];
    }

  private:
    HMODULE module_;
};

TEST(ModuleFile, IsA32BitDllExportingExactlyTheTenFunctions) {
    MappedModule module;
    ASSERT_TRUE(module.Loaded()) << "error " << ::GetLastError();
    const IMAGE_NT_HEADERS32& headers = module.Headers();
    ASSERT_EQ(headers.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(headers.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_TRUE(headers.FileHeader.Characteristics & IMAGE_FILE_DLL);
    EXPECT_EQ(headers.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);

    const IMAGE_DATA_DIRECTORY& directory = module.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    const auto* exports = module.At<IMAGE_EXPORT_DIRECTORY>(directory.VirtualAddress);
    EXPECT_STREQ(module.At<char>(exports->Name), "AAPVantrel.dll");
    // Every function has a name (nothing exported by ordinal only).
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);

    std::set<std::string> names;
    const auto* nameRvas = module.At<DWORD>(exports->AddressOfNames);
    const auto* ordinals = module.At<WORD>(exports->AddressOfNameOrdinals);
    const auto* functions = module.At<DWORD>(exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        names.insert(module.At<char>(nameRvas[i]));
        // Code, not a forwarder into another DLL's export table.
        const DWORD function = functions[ordinals[i]];
        EXPECT_FALSE(function >= directory.VirtualAddress &&
                     function < directory.VirtualAddress + directory.Size)
            << module.At<char>(nameRvas[i]);
    }
    const std::set<std::string> expected = {
        "AAP_LoadPackage",       "AAP_FindFirstCompany", "AAP_FindNextCompany", "AAP_FindClose",
        "AAP_LoadCompany",       "AAP_LoadAcctPartCode", "AAP_LoadEntry",       "AAP_LoadDetail",
        "AAP_LoadInvoiceDetail", "AAP_UnloadCompany"};
    EXPECT_EQ(names, expected);
}

TEST(ModuleFile, ImportsOnlyWindowsSystemDlls) {
    MappedModule module;
    ASSERT_TRUE(module.Loaded()) << "error " << ::GetLastError();
    const IMAGE_DATA_DIRECTORY& directory = module.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    std::set<std::string> imported;
    for (const auto* entry = module.At<IMAGE_IMPORT_DESCRIPTOR>(directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        std::string name = module.At<char>(entry->Name);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        imported.insert(name);
    }
    // No MinGW runtime (libgcc_s, libstdc++, libwinpthread) and no SQLite
    // DLL: those are linked in.  USER32 for the message box.
    EXPECT_EQ(imported, (std::set<std::string>{"KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL"}));
    // No delay-loaded DLLs either.
    EXPECT_EQ(module.Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).VirtualAddress, 0u);
}

}  // namespace
}  // namespace aap::test
