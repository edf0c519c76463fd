#include "app/Launch.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include "app/App.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/Translations.h"

namespace quotavia {

namespace {

// The documents named on the command line, as absolute paths.
QStringList Documents(const QStringList& arguments) {
  QStringList documents;
  for (const QString& a : arguments.mid(1)) documents << QFileInfo(a).absoluteFilePath();
  return documents;
}

}  // namespace

int Launch(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quotavia"));
  QApplication::setApplicationVersion(QStringLiteral(QUOTAVIA_VERSION));
  const QStringList documents = Documents(QApplication::arguments());

  // A program already running takes this start's documents.
  platform::SingleInstance instance(QStringLiteral("quotavia.sock"));
  if (instance.HandOver(documents)) return 0;

  platform::LoadQtItalian();
  auto app = CreateApp();
  App* a = app.get();
  instance.Listen([a](const QStringList& handed) { a->HandOver(handed); });
  return app->Run(documents);
}

}  // namespace quotavia
