// Page 0 of a Jet 4 file: the format's signature and version, then 128 bytes kept under
// the format's fixed RC4 mask (code page, database key, password, sort order, creation
// date).
#pragma once

#include "jet_format.h"

namespace jet {

// The header page of an unencrypted Jet 4 (Access 2000) file created at creationDate
// (an OLE date), without a password.
Page HeaderPage(double creationDate);

}  // namespace jet
