// Converting a SQLite company file into a Jet 4 (Access 2000) file: every table with its
// columns, declared types mapped to Jet types, and every row in stored order, found
// through the system catalog. No indexes. The same input gives the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jet {

struct JetWriterOptions {
    // A table whose rows are stored in an order drawn from the seed instead.
    std::optional<std::string> shuffleTable;
    std::uint64_t seed = 1;
};

struct WrittenTable {
    std::string name;
    std::uint32_t rows;
};

// Writes jetPath (replacing it; the file appears only when complete) from the SQLite file
// at sqlitePath. Throws std::runtime_error naming the table, row and column of a value
// Jet cannot hold, or what else went wrong.
std::vector<WrittenTable> WriteJetFile(const std::string& sqlitePath, const std::string& jetPath,
                                       const JetWriterOptions& options);

}  // namespace jet
