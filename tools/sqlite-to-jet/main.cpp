// sqlite-to-jet: writes the Jet 4 twin of a SQLite company file, for the benchmark and
// the tests of the Jet reading path.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>

#include "jet_writer.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Writes a Jet 4 (.mdb) file holding every table of a SQLite company file: the same "
        "tables, columns and rows in the same order, declared types mapped to Jet column "
        "types. No indexes. The same input gives a byte-identical file.",
        "sqlite-to-jet"};
    std::string input;
    std::string output;
    jet::JetWriterOptions options;
    // This is kept as a separate string so that an empty value means no shuffle; an empty table
    // name can never be asked for.
    std::string shuffleTable;
    bool quiet = false;
    app.add_option("input", input, "SQLite company file to read")->required();
    app.add_option("output", output, "Jet file to write (replaced if it exists)")->required();
    app.add_option("--shuffle-table", shuffleTable,
                   "store this table's rows in an order drawn from --seed instead of the "
                   "SQLite order");
    // capture_default_str shows the default seed, 1, in the help text.
    app.add_option("--seed", options.seed, "seed of the shuffled order")->capture_default_str();
    app.add_flag("--quiet,-q", quiet, "print nothing on success");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help text or the parse error. Help exits with 0, and every
        // command-line error exits with 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (!shuffleTable.empty()) options.shuffleTable = shuffleTable;

    try {
        // The time covers the whole conversion, including reading SQLite and closing the file.
        const auto started = std::chrono::steady_clock::now();
        const std::vector<jet::WrittenTable> tables = jet::WriteJetFile(input, output, options);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (!quiet) {
            std::printf("%s: %zu tables in %.1f s\n", output.c_str(), tables.size(), took.count());
            for (const jet::WrittenTable& table : tables) {
                // Table names are left-aligned in 24 columns and row counts right-aligned in 10.
                std::printf("  %-24s %10u\n", table.name.c_str(), table.rows);
            }
        }
    } catch (const std::exception& error) {
        // Exit codes: 0 on success, 1 when the conversion fails, 2 for a bad command line.
        std::cerr << "sqlite-to-jet: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
