#pragma once

// Dialogs as the program asks them, for the tests of the dialogs
// themselves: the save prompt and a document file dialog.

#include <QString>

#include "platform/Dialogs.h"

namespace support {

inline const QString kDocumentFilter = QStringLiteral("Archivio di Quotavia (*.qvarc)");

inline platform::MessageDialog SavePrompt() {
  platform::MessageDialog d;
  d.icon = platform::MessageIcon::Caution;
  d.message = QStringLiteral("Il documento è stato cambiato.");
  d.explanation = QStringLiteral("Salvare i cambiamenti correnti?");
  d.actionCaption = QStringLiteral("Salva");
  d.alternateCaption = QStringLiteral("Non Salvare");
  d.cancelCaption = QStringLiteral("Annulla");
  return d;
}

inline platform::FileDialog DocumentDialog(const QString& title, const QString& folder) {
  platform::FileDialog d;
  d.title = title;
  d.filter = kDocumentFilter;
  d.folder = folder;
  d.defaultSuffix = QStringLiteral("qvarc");
  return d;
}

}  // namespace support
