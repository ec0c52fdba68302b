// stream_host.cpp - aap-stream-host: loads the converter module, runs one
// whole import and writes down the stream (import_stream.h), or compares it
// with a stream written before.  Builds for Linux and Windows alike, so the
// two modules are held against one committed stream.
//
//   aap-stream-host MODULE COMPANY [--start-period N] --write FILE
//   aap-stream-host MODULE COMPANY [--start-period N] --compare FILE
//   aap-stream-host MODULE COMPANY --end-in-budget
//
// --end-in-budget ends the process abruptly once the first budget entry has
// been delivered (the scratch database is open), as a killed host would.
// Exit status: 0 done (equal), 1 different or failed, 2 usage.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host_platform.h"
#include "import_stream.h"

namespace {

constexpr int kEndedInBudget = 3;

int Usage() {
    std::cerr << "usage: aap-stream-host MODULE COMPANY [--start-period N] "
                 "(--write FILE | --compare FILE | --end-in-budget)\n";
    return 2;
}

bool ReadWhole(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *text = bytes.str();
    return true;
}

// The first line that differs, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the streams differ in their line ends";
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(number) + "\n  expected: " + (moreA ? lineA : "(end)") +
                   "\n  actual:   " + (moreB ? lineB : "(end)");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string modulePath = argv[1];
    aap::test::ImportOptions options;
    options.companyPath = argv[2];
    std::string writePath, comparePath;
    bool endInBudget = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--start-period" && i + 1 < argc) {
            options.startPeriod = std::atoi(argv[++i]);
        } else if (option == "--write" && i + 1 < argc) {
            writePath = argv[++i];
        } else if (option == "--compare" && i + 1 < argc) {
            comparePath = argv[++i];
        } else if (option == "--end-in-budget") {
            endInBudget = true;
        } else {
            return Usage();
        }
    }
    if (writePath.empty() + comparePath.empty() + !endInBudget != 2) return Usage();
    if (endInBudget) {
        options.afterBudgetEntry = [](int) { aap::test::EndProcessAbruptly(kEndedInBudget); };
    }

    aap::test::ModuleLibrary module(modulePath);
    if (!module.IsLoaded()) {
        std::cerr << "aap-stream-host: cannot load " << modulePath << ": " << module.Error()
                  << "\n";
        return 1;
    }
    std::string stream;
    try {
        stream = aap::test::RunImport(module, options);
    } catch (const std::exception& error) {
        std::cerr << "aap-stream-host: " << error.what() << "\n";
        return 1;
    }
    if (endInBudget) {
        std::cerr << "aap-stream-host: the stream ended before a budget entry\n";
        return 1;
    }
    if (!writePath.empty()) {
        std::ofstream out(writePath, std::ios::binary);
        out << stream;
        if (!out.flush()) {
            std::cerr << "aap-stream-host: cannot write " << writePath << "\n";
            return 1;
        }
        return 0;
    }
    std::string expected;
    if (!ReadWhole(comparePath, &expected)) {
        std::cerr << "aap-stream-host: cannot read " << comparePath << "\n";
        return 1;
    }
    if (expected != stream) {
        std::cerr << "aap-stream-host: the stream differs from " << comparePath << " at "
                  << FirstDifference(expected, stream) << "\n";
        return 1;
    }
    std::cout << "aap-stream-host: the stream equals " << comparePath << "\n";
    return 0;
}
