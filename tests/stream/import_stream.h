// import_stream.h - one whole import through the module's ten functions,
// written down call by call: the platform-neutral record of what a module
// hands its host, compared byte for byte between the Linux and the Windows
// module.
//
// Each line is one call: the function, its result, and the bytes of every
// host record the call may write (hex, runs of four or more equal bytes
// written "(xx*n)").  The host's records start filled with 0xEE and are kept
// from call to call, as a host keeps them, so every byte the module writes,
// or leaves, shows.

#ifndef AAP_TESTS_STREAM_IMPORT_STREAM_H_
#define AAP_TESTS_STREAM_IMPORT_STREAM_H_

#include <functional>
#include <string>

#include "host_platform.h"

namespace aap::test {

struct ImportOptions {
    std::string companyPath;  // as the host hands it to the module
    int startPeriod = 1;
    // Called after each budget entry the module delivers (0, 1, ...).
    std::function<void(int budgetEntry)> afterBudgetEntry;
};

// Runs the import; returns the stream, or throws std::runtime_error when the
// module lacks a function.
std::string RunImport(const ModuleLibrary& module, const ImportOptions& options);

}  // namespace aap::test

#endif  // AAP_TESTS_STREAM_IMPORT_STREAM_H_
