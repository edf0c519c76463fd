/*
 * Converts file names between the system's bytes and QString, keeping a name only when decoding it
 * and encoding it back give the same bytes. DocumentPaths and ReceivedDocumentPaths return one
 * entry per input: an absolute path, or an empty string where the name cannot be kept, so
 * positions match the input. FileNameMayBeAnother walks a path folder by folder to tell whether a
 * part holding a replacement character could also name a different entry.
 */
#include "platform/FileNames.h"

#include <dirent.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace platform {

namespace {

// The current folder as text, when its bytes can be kept.
std::optional<QString> CurrentFolder() {
  // getcwd with a null buffer allocates one; the unique_ptr frees it on every return.
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  if (!cwd) return std::nullopt;
  return FileNameFromBytes(QByteArray(cwd.get()));
}

// Whether folder holds an entry other than name's own bytes that reads as name.
bool AnotherEntryReadsAs(const QByteArray& folder, const QString& name) {
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return false;  // no such folder: the name leads nowhere, let alone elsewhere
  const QByteArray own = QFile::encodeName(name);
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray bytes(entry->d_name);
    // Differing bytes that decode to the same text mean the text name cannot pick out a single
    // entry.
    if (bytes != own && QFile::decodeName(bytes) == name) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::optional<QString> FileNameFromBytes(const QByteArray& bytes) {
  if (bytes.contains('\0')) return std::nullopt;
  QString name = QFile::decodeName(bytes);
  // Bytes the file-name encoding cannot decode come back as replacement characters and encode to
  // other bytes, so such a name is refused rather than kept under a different spelling.
  if (QFile::encodeName(name) != bytes) return std::nullopt;
  return name;
}

QStringList DocumentPaths(const QList<QByteArray>& arguments) {
  QStringList paths;
  for (const QByteArray& argument : arguments) {
    const std::optional<QString> name = FileNameFromBytes(argument);
    // A relative name needs the current folder to become absolute. When that folder cannot be read
    // or kept, the argument gets an empty string.
    if (!name || (QDir::isRelativePath(*name) && !CurrentFolder())) {
      paths << QString();
      continue;
    }
    paths << QFileInfo(*name).absoluteFilePath();
  }
  return paths;
}

QStringList ReceivedDocumentPaths(const QStringList& names) {
  QStringList paths;
  for (const QString& name : names) {
    const bool kept =
        QDir::isAbsolutePath(name) && FileNameFromBytes(QFile::encodeName(name)) == name;
    paths << (kept ? name : QString());
  }
  return paths;
}

bool FileNameMayBeAnother(const QString& path) {
  // Only a path containing a replacement character can stand for bytes that decode ambiguously.
  if (!path.contains(QChar(QChar::ReplacementCharacter))) return false;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QByteArray folder("/");
  for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part.contains(QChar(QChar::ReplacementCharacter)) && AnotherEntryReadsAs(folder, part))
      return true;
    // Builds the folder's bytes one part at a time; the root already ends in a slash. Example:
    // "/a/b" checks "a" in "/", then "b" in "/a".
    if (!folder.endsWith('/')) folder += '/';
    folder += QFile::encodeName(part);
  }
  return false;
}

}  // namespace platform
