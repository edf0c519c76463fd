#pragma once

// File names between the system's bytes and Qt's text. Qt decodes a name's
// bytes as UTF-8, putting U+FFFD for bytes it cannot decode; such a text,
// encoded again, names another file. These functions never let one name turn
// into another.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The name as text, or none when the text would not give the same bytes back
// or the bytes hold a NUL, which no name does.
std::optional<QString> FileNameFromBytes(const QByteArray& bytes);

// The documents named on a command line, as absolute paths; an empty entry
// for a name that cannot be kept as text (nor can the current folder, for a
// relative name). An empty path names no document.
QStringList DocumentPaths(const QList<QByteArray>& arguments);

// The documents a later start named, received as text: each kept when it is
// an absolute path whose bytes give the same text back, as the command line's
// names are checked; otherwise an empty entry.
QStringList ReceivedDocumentPaths(const QStringList& names);

// Whether a name a file dialog returned may stand for another file: one of
// its parts holds U+FFFD and the folder of that part holds an entry of other
// bytes that reads as the same text.
bool FileNameMayBeAnother(const QString& path);

}  // namespace platform
