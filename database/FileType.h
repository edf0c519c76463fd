#pragma once

// Document file types: a name and the extensions that make a file one of
// them. A file's Type is the name of the declared type whose extension it
// bears, compared without regard to case. Linux has no type and creator
// codes; MacType and MacCreator are kept but nothing on disk carries them.

#include <QString>
#include <QStringList>

namespace database {

struct FileType {
  QString Name;
  QString Extensions;  // ".qvarc", several separated by ";"
  QString MacType;
  QString MacCreator;

  QStringList ExtensionList() const;
  bool Matches(const QString& path) const;
  // The open and save dialogs' filter: "Archivio di Quotavia (*.qvarc)".
  QString Filter() const;
};

// Makes the type known to FileTypeOf. The desktop itself learns of our types
// from the shared-mime-info entry installed with the program.
void DeclareFileType(const FileType& type);
void ForgetFileTypesForTesting();

// The name of the declared type the file belongs to, or empty.
QString FileTypeOf(const QString& path);

}  // namespace database
