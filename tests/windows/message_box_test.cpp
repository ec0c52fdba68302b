// message_box_test.cpp - the DLL's failure message box, for real (the
// suite is not named MessageBox: windows.h would rename it MessageBoxA): a failing
// company load shows exactly one box, captioned "Orvelle", with the failure's
// text, the exclamation icon and one OK button, owned by the window that was
// active when the call began (none when none was).

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "aap/host_records.h"
#include "host_platform.h"
#include "message_box_watch.h"
#include "windows_test_paths.h"

namespace aap::test {
namespace {

// A plain top-level window, shown and made active.
class ActiveWindow {
  public:
    ActiveWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AapTestHost";
        ::RegisterClassA(&windowClass);
        window_ = ::CreateWindowExA(0, "AapTestHost", "Test host", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                    200, nullptr, nullptr, windowClass.hInstance, nullptr);
        ::ShowWindow(window_, SW_SHOW);
        ::SetForegroundWindow(window_);
        ::SetActiveWindow(window_);
    }
    ~ActiveWindow() { ::DestroyWindow(window_); }
    HWND Handle() const { return window_; }

  private:
    HWND window_ = nullptr;
};

struct Case {
    const char* name;
    std::string companyPath;
    const char* text;        // the box's first line
    const char* detailPart;  // a part of the detail after it
};

void LoadAndExpectOneBox(const Case& c, HWND expectedOwner) {
    SCOPED_TRACE(c.name);
    ModuleLibrary module("AAPVantrel.dll");
    ASSERT_TRUE(module.IsLoaded()) << module.Error();
    const auto loadCompany =
        reinterpret_cast<AAP_LoadCompany_fn>(module.Function("AAP_LoadCompany"));
    ASSERT_NE(loadCompany, nullptr);

    CompanyInfo company{};
    AccountStructure structure{};
    int32_t entryTotal = 0;
    WriteRecordText(company.companyPath, c.companyPath);
    company.currentPeriod = 1;

    MessageBoxWatch watch;
    EXPECT_EQ(loadCompany(&company, &structure, &entryTotal), 0);
    ASSERT_EQ(watch.Boxes().size(), 1u);
    const SeenBox& box = watch.Boxes()[0];
    EXPECT_EQ(box.caption, "Orvelle");
    EXPECT_EQ(box.text.substr(0, box.text.find('\n')), c.text);
    EXPECT_NE(box.text.find(c.detailPart), std::string::npos) << box.text;
    // Style 0x30: MB_OK | MB_ICONEXCLAMATION.
    EXPECT_TRUE(box.exclamationIcon);
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    EXPECT_EQ(box.owner, expectedOwner);
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('\\'));
}

std::vector<Case> Cases() {
    return {
        {"a missing company", "Z:\\no\\such\\folder\\company.db",
         "Unable to open the Vantrel Server database.", "does not exist"},
        {"a folder", FolderOf(WindowsPath(AAP_DEMO_JET_PATH)),
         "Unable to open the Vantrel Server database.", "it is a folder"},
    };
}

TEST(FailureMessageBox, OwnedByTheWindowActiveWhenTheCallBegan) {
    ActiveWindow window;
    ASSERT_EQ(::GetActiveWindow(), window.Handle());
    for (const Case& c : Cases()) LoadAndExpectOneBox(c, window.Handle());
}

TEST(FailureMessageBox, WithoutAnActiveWindowHasNoOwner) {
    ASSERT_EQ(::GetActiveWindow(), nullptr);
    for (const Case& c : Cases()) LoadAndExpectOneBox(c, nullptr);
}

}  // namespace
}  // namespace aap::test
