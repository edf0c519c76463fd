#include "archive/FileTypes1.h"

namespace quotavia::FileTypes1 {

const platform::FileType& DBase() {
  static const platform::FileType pDBase{QStringLiteral("Archivio di Quotavia"),
                                         QStringLiteral(".qvarc"), QStringLiteral("QVdb"),
                                         QStringLiteral("QVap")};
  return pDBase;
}

void Initialize() { platform::DeclareFileType(DBase()); }

}  // namespace quotavia::FileTypes1
