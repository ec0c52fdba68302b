// check_main.cpp - aap-check: checks a company file against what the import
// reads, without importing (company_check.h).  aap-import --check runs it.

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "check/company_check.h"

// Runs the check on the one company file named on the command line and turns its result into the
// exit status. A lone --help or -h prints the usage and exits 0, and any other argument count
// exits 2. A report with no problems exits 0 and one with problems exits 1. An exception from
// opening or checking the file goes to standard error and also exits 1.
int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << "Usage: aap-check COMPANY_FILE\n"
                     "Lists, table by table, every table and column that the import reads and "
                     "how it stands.\n"
                     "Exit status: 0 everything will import as intended, 1 something will not "
                     "or the file is no database, 2 usage error.\n";
        return 0;
    }
    if (argc != 2) {
        std::cerr << "aap-check: name one company file (see aap-check --help)\n";
        return 2;
    }
    const std::string path = argv[1];
    try {
        const aap::check::CheckReport report = aap::check::CheckCompany(path);
        std::cout << "Company file: " << path << "\n" << report.text();
        std::cout.flush();
        return report.problems() == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "aap-check: cannot open " << path << " as a company database: " << error.what()
                  << "\n";
        return 1;
    }
}
