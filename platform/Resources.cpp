#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#ifndef QUOTAVIA_RESOURCES_PATH
#define QUOTAVIA_RESOURCES_PATH "../share/quotavia"
#endif

namespace platform {
namespace {

QString& TestingFolder() {
  static QString folder;
  return folder;
}

QHash<QString, QPixmap>& Pictures() {
  static QHash<QString, QPixmap> pictures;  // only pictures that loaded
  return pictures;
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
  auto it = Pictures().constFind(name);
  if (it != Pictures().constEnd()) return *it;
  const QString path = ResourceFile(name);
  if (path.isEmpty()) return QPixmap();
  ++Reads();
  QPixmap picture;
  if (!QFileInfo(path).isFile() || !picture.load(path)) return QPixmap();
  Pictures().insert(name, picture);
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

void ClearPicturesForTesting() { Pictures().clear(); }

void SetLauncherForTesting(Launcher launcher) { TestingLauncher() = std::move(launcher); }

}  // namespace platform
