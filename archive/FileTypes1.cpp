/*
 * Builds the one document type once, on first call, as a function-local static; Initialize
 * declares that same object to the database layer.
 */
#include "archive/FileTypes1.h"

namespace quotavia::FileTypes1 {

const database::FileType& DBase() {
  static const database::FileType pDBase{QStringLiteral("Archivio di Quotavia"),
                                         QStringLiteral(".qvarc"), QStringLiteral("QVdb"),
                                         QStringLiteral("QVap")};
  return pDBase;
}

void Initialize() { database::DeclareFileType(DBase()); }

}  // namespace quotavia::FileTypes1
