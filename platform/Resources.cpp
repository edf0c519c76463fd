/*
 * Finds the resources folder beside the executable, or a test's folder, loads pictures from it
 * through a cache kept on the application object, and opens files with the desktop's default
 * application. LaunchFile runs xdg-open, or a test's program or launcher, without waiting; failure
 * reaches the caller later, through the failed callback run from the event loop. Test hooks set
 * the folder, count reads, clear the cache and replace the launcher or opener.
 */
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTimer>
#include <utility>

#include "platform/Application.h"

#ifndef QUOTAVIA_RESOURCES_PATH
// Joined to the executable's folder; a definition given at build time takes its place.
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

QString& TestingOpener() {
  static QString opener;
  return opener;
}

}  // namespace

QString ResourcesFolder() {
  QString folder = TestingFolder();
  if (folder.isEmpty()) {
    folder = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
             QLatin1String(QUOTAVIA_RESOURCES_PATH);
  }
  const QFileInfo info(folder);
  // The canonical path resolves ".." and links; a folder that does not exist gives an empty path,
  // and every lookup under it then fails.
  return info.isDir() ? info.canonicalFilePath() : QString();
}

QString ResourceFile(const QString& name) {
  const QString folder = ResourcesFolder();
  if (folder.isEmpty() || name.isEmpty()) return QString();
  return QDir(folder).filePath(name);
}

QPixmap ResourcePicture(const QString& name) {
  QHash<QString, QPixmap>* pictures = Pictures();
  // A cached picture is served without touching the disk; only loaded pictures are cached, so a
  // missing one is looked for again on each call.
  if (pictures && pictures->contains(name)) return pictures->value(name);
  const QString path = ResourceFile(name);
  if (path.isEmpty()) return QPixmap();
  // Counts each attempt to read, including those that fail.
  ++Reads();
  QPixmap picture;
  if (!QFileInfo(path).isFile() || !picture.load(path)) return QPixmap();
  if (pictures) pictures->insert(name, picture);
  return picture;
}

bool LaunchFile(const QString& path, std::function<void()> failed) {
  // A relative path is taken inside the resources folder, an absolute one as given.
  const QString full = QDir::isRelativePath(path) ? ResourceFile(path) : path;
  if (full.isEmpty() || !QFileInfo::exists(full)) return false;
  // An empty callback is replaced so the later calls need no check.
  if (!failed) failed = [] {};
  if (TestingLauncher()) {
    // True means only that the open was started; a refusal runs failed from the event loop, never
    // inside this call.
    if (!TestingLauncher()(QUrl::fromLocalFile(full))) QTimer::singleShot(0, qApp, failed);
    return true;
  }
  // The opener's exit status tells whether an application took the file. It
  // may run as long as that application does (xdg-open without a desktop
  // environment), so it is not waited for.
  auto* opener = new QProcess(QCoreApplication::instance());
  // Parented to the application object so it lives past this call until it deletes itself.
  opener->setProgram(TestingOpener().isEmpty() ? QStringLiteral("xdg-open") : TestingOpener());
  opener->setArguments({full});
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  // Input and output are discarded; the opener's error output goes to this process's stderr.
  opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, failed](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;  // finished follows
                     opener->deleteLater();
                     QTimer::singleShot(0, qApp, failed);
                   });
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, failed](int code, QProcess::ExitStatus status) {
                     opener->deleteLater();
                     // A crash or a nonzero exit means no application took the file.
                     if (status != QProcess::NormalExit || code != 0) failed();
                   });
  opener->start();
  return true;
}

void SetResourcesFolderForTesting(const QString& folder) { TestingFolder() = folder; }

int PictureReadsForTesting() { return Reads(); }

void ClearPicturesForTesting() {
  if (QHash<QString, QPixmap>* pictures = Pictures()) pictures->clear();
}

void SetLauncherForTesting(Launcher launcher) { TestingLauncher() = std::move(launcher); }

QString SetOpenerForTesting(const QString& program) {
  // Gives back the previous program so a test can restore it.
  return std::exchange(TestingOpener(), program);
}

}  // namespace platform
