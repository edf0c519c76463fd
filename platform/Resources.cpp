#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "platform/Application.h"

#ifndef QUOTAVIA_RESOURCES_PATH
#define QUOTAVIA_RESOURCES_PATH "../share/quotavia"
#endif

namespace platform {
namespace {

QString& TestingFolder() {
  static QString folder;
  return folder;
}

// Only pictures that loaded are kept, by the application object; with none
// alive nothing is kept.
QHash<QString, QPixmap>* Pictures() {
  Application* app = CurrentApplication();
  return app ? &app->Pictures() : nullptr;
}

int& Reads() {
  static int reads = 0;
  return reads;
}

Launcher& TestingLauncher() {
  static Launcher launcher;
  return launcher;
}

}  // namespace

QString ResourcesFolder() {
  QString folder = TestingFolder();
  if (folder.isEmpty()) {
    folder = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
             QLatin1String(QUOTAVIA_RESOURCES_PATH);
  }
  const QFileInfo info(folder);
  return info.isDir() ? info.canonicalFilePath() : QString();
}

QString ResourceFile(const QString& name) {
  const QString folder = ResourcesFolder();
  if (folder.isEmpty() || name.isEmpty()) return QString();
  return QDir(folder).filePath(name);
}

QPixmap ResourcePicture(const QString& name) {
  QHash<QString, QPixmap>* pictures = Pictures();
  if (pictures && pictures->contains(name)) return pictures->value(name);
  const QString path = ResourceFile(name);
  if (path.isEmpty()) return QPixmap();
  ++Reads();
  QPixmap picture;
  if (!QFileInfo(path).isFile() || !picture.load(path)) return QPixmap();
  if (pictures) pictures->insert(name, picture);
  return picture;
}

bool LaunchFile(const QString& path) {
  const QString full = QDir::isRelativePath(path) ? ResourceFile(path) : path;
  if (full.isEmpty() || !QFileInfo::exists(full)) return false;
  const QUrl url = QUrl::fromLocalFile(full);
  if (TestingLauncher()) return TestingLauncher()(url);
  return QDesktopServices::openUrl(url);  // xdg-open on Linux desktops
}

void SetResourcesFolderForTesting(const QString& folder) { TestingFolder() = folder; }

int PictureReadsForTesting() { return Reads(); }

void ClearPicturesForTesting() {
  if (QHash<QString, QPixmap>* pictures = Pictures()) pictures->clear();
}

void SetLauncherForTesting(Launcher launcher) { TestingLauncher() = std::move(launcher); }

}  // namespace platform
