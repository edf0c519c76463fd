#include "app/Launch.h"

#include <QApplication>
#include <QStringList>
#include <functional>

#include "app/App.h"
#include "database/Database.h"
#include "platform/FileNames.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"

namespace quotavia {

namespace {

// The documents named on the command line (what Qt left of it), as absolute
// paths from their own bytes: a name Qt cannot keep as text stays an empty
// path, which no document bears, rather than turning into another file's.
QStringList Documents(int argc, char** argv) {
  QList<QByteArray> arguments;
  for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
  return platform::DocumentPaths(arguments);
}

// What the program does with the documents a later start hands it.
std::function<void(const QStringList&)> Receiver(App& app) {
  return [&app](const QStringList& documents) { app.HandOver(documents); };
}

}  // namespace

int RunAnswering(App& app, platform::SingleInstance& instance, const QStringList& documents) {
  const auto received = Receiver(app);
  instance.Listen(received);
  // At the end no start is answered any more, and the documents of those
  // answered open: the program goes on with them.
  return app.Run(documents, [&] {
    instance.Close();
    if (app.WindowCount() > 0 || app.HandingOver()) instance.Listen(received);
  });
}

int Launch(int argc, char** argv) {
  database::IgnoreFileSizeSignal();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quotavia"));
  QApplication::setApplicationVersion(QStringLiteral(QUOTAVIA_VERSION));
  const QStringList documents = Documents(argc, argv);

  // A program already running takes this start's documents.
  using HandedOver = platform::SingleInstance::HandedOver;
  platform::SingleInstance instance(QStringLiteral("quotavia.sock"));
  HandedOver handed = instance.HandOver(documents);
  if (handed == HandedOver::Yes) return 0;

  platform::LoadQtItalian();
  auto app = CreateApp();
  const auto received = Receiver(*app);
  // A start that found no program, but one listening by the time it would
  // listen itself (started at the same moment), hands its documents to it.
  for (int tries = 0; tries < 3 && handed == HandedOver::NoProgram; ++tries) {
    if (instance.Listen(received) || !instance.LiveProgramHoldsPath()) break;
    handed = instance.HandOver(documents);
    if (handed == HandedOver::Yes) return 0;
  }
  return RunAnswering(*app, instance, documents);
}

}  // namespace quotavia
