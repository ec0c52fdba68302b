// windows_test_paths.h - paths of the test data as a Windows program under
// wine names them: wine's drive Z: is the Unix root.

#ifndef AAP_TESTS_WINDOWS_WINDOWS_TEST_PATHS_H_
#define AAP_TESTS_WINDOWS_WINDOWS_TEST_PATHS_H_

#include <string>

namespace aap::test {

// "/work/a/b.db" -> "Z:\work\a\b.db".
inline std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace aap::test

#endif  // AAP_TESTS_WINDOWS_WINDOWS_TEST_PATHS_H_
