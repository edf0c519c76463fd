#pragma once

// The files shipped with the program: the resources folder, share/quotavia
// beside the folder of the program's executable (bin/), in the build tree as
// once installed. Pictures in it are read on first use and kept for the rest
// of the run (by the application object); one that cannot be read is tried again at the next use,
// and the program goes on without it (a null picture).

#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// The resources folder, found from the executable's own path; empty when
// there is none.
QString ResourcesFolder();

// The path of the file `name` (a bare name) in the resources folder, whether
// or not it exists; empty when there is no resources folder.
QString ResourceFile(const QString& name);

// The picture `name` of the resources folder, read once per process; a null
// picture while the file is missing or is not a picture.
QPixmap ResourcePicture(const QString& name);

// Opens the file with the desktop's default application for it, through
// the desktop's opener (xdg-open), without waiting for it; false when the
// file does not exist. failed is called, from the event loop, when the
// opener cannot be started or ends with a failure (no application for the
// file). A relative path is a bare name in the resources folder.
bool LaunchFile(const QString& path, std::function<void()> failed = {});

// Test seams.
// Uses `folder` as the resources folder; empty: back to the executable's.
void SetResourcesFolderForTesting(const QString& folder);
// How many times a picture file was read (or tried) since the start.
int PictureReadsForTesting();
// Forgets every cached picture.
void ClearPicturesForTesting();
// Every launch goes to `launcher` instead of the desktop (false: it
// failed); empty: back to the desktop's opener.
using Launcher = std::function<bool(const QUrl&)>;
void SetLauncherForTesting(Launcher launcher);
// The program that opens files for the desktop (empty: xdg-open); gives the
// one it replaces.
QString SetOpenerForTesting(const QString& program);

}  // namespace platform
