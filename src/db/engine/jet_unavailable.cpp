// jet_unavailable.cpp - the Jet loader of builds that have no Jet reader
// (the 32-bit Windows module for now): a Jet file is recognised by its
// header, and opening one fails with a message that says why.

#include <cstring>
#include <memory>
#include <string>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"
#include "db/engine/jet/jet_table_loader.h"

namespace cdb::jet {

bool LooksLikeJetFile(const std::string& path) {
    unsigned char head[20] = {};
    try {
        if (files::ReadHead(path, head, sizeof head, "the file") < sizeof head) return false;
    } catch (const CdbException&) {
        return false;
    }
    return std::memcmp(head + 4, "Standard Jet DB", 15) == 0;
}

std::unique_ptr<JetTableLoader> JetTableLoader::Open(const std::string& mdbPath) {
    throw CdbException("Cannot open the Jet database '" + mdbPath +
                       "': this build of the module reads SQLite companies only, not Jet (.mdb) "
                       "files");
}

}  // namespace cdb::jet
