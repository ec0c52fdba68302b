// attachments.h - one database named by IN "path", as a connection has it
// attached: what DatabaseImpl keeps for it (attachments.cpp).

#ifndef AAP_DB_ENGINE_ATTACHMENTS_H_
#define AAP_DB_ENGINE_ATTACHMENTS_H_

#include <memory>
#include <string>

#include "db/engine/engine_internal.h"

namespace cdb::internal {

struct DatabaseImpl::Attachment {
    int id = 0;
    std::string alias;  // its schema: "x1", "x2", ...
    FileKey key;
    std::shared_ptr<JetSource>
        jet;  // a Jet file's tables; shared with the database that has it open
    std::unique_ptr<SchemaCatalog> catalog;
    std::shared_ptr<PrivateFile> temp;  // a Jet file's working copy
    std::shared_ptr<PinnedFile> pin;    // the file read, when read here
    std::string fsPath;
    std::string display;
    int users = 0;       // open recordsets that read it
    bool stale = false;  // a shared Jet copy whose owner closed: not reused
};

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_ATTACHMENTS_H_
