#pragma once

// The program's one document type, "Archivio di Quotavia" (".qvarc").

#include "database/FileType.h"

namespace quotavia::FileTypes1 {

// Declares DBase; run once at start-up, before any file is looked at.
void Initialize();
const database::FileType& DBase();

}  // namespace quotavia::FileTypes1
