/*
 * Keeps one program-wide list of declared file types and finds a path's type by its extension.
 * DeclareFileType replaces the entry with the same name or appends a new one; FileTypeOf returns
 * the first declared type that matches.
 */
#include "database/FileType.h"

#include <QFileInfo>
#include <vector>

namespace database {

namespace {
std::vector<FileType>& Declared() {
  static std::vector<FileType> types;
  return types;
}
}  // namespace

QStringList FileType::ExtensionList() const {
  QStringList list;
  for (QString e : Extensions.split(';', Qt::SkipEmptyParts)) {
    e = e.trimmed();
    // The dot is optional, so " .qvarc;qva" yields "qvarc" and "qva".
    if (e.startsWith('.')) e.remove(0, 1);
    if (!e.isEmpty()) list << e;
  }
  return list;
}

bool FileType::Matches(const QString& path) const {
  QString name = QFileInfo(path).fileName();
  for (const QString& e : ExtensionList())
    if (name.size() > e.size() && name.endsWith('.' + e, Qt::CaseInsensitive)) return true;
  return false;
}

QString FileType::Filter() const {
  QStringList globs;
  for (const QString& e : ExtensionList()) globs << QStringLiteral("*.") + e;
  // With extensions "qvarc;qva" the globs join as "*.qvarc *.qva".
  return QStringLiteral("%1 (%2)").arg(Name, globs.join(' '));
}

void DeclareFileType(const FileType& type) {
  for (auto& t : Declared())
    if (t.Name == type.Name) {
      t = type;
      return;
    }
  Declared().push_back(type);
}

void ForgetFileTypesForTesting() { Declared().clear(); }

QString FileTypeOf(const QString& path) {
  for (const auto& t : Declared())
    if (t.Matches(path)) return t.Name;
  return {};
}

}  // namespace database
