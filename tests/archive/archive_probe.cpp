// One archive operation in a process of its own: archive_probe OP FILE,
// OP one of salva, salvaconnome, carica; exits with the result's code.
// archive_probe tipo FILE prints the file's type as the desktop sees it.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>
#include <cstring>

#include "archive/Archivio.h"
#include "database/Database.h"

int main(int argc, char** argv) {
  database::IgnoreFileSizeSignal();  // as the program does
  QCoreApplication app(argc, argv);
  if (argc != 3) return 100;
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (std::strcmp(argv[1], "tipo") == 0) {
    std::printf("%s\n", qPrintable(QMimeDatabase().mimeTypeForFile(file).name()));
    return 0;
  }
  quotavia::RigaArchivio riga;
  riga.DatiAnag = QStringLiteral("Sonda");
  riga.Blocco[0].Reddito = QStringLiteral("1234");
  quotavia::Esito esito;
  if (std::strcmp(argv[1], "salva") == 0)
    esito = quotavia::SalvaArchivio(file, riga);
  else if (std::strcmp(argv[1], "salvaconnome") == 0)
    esito = quotavia::SalvaconnomeArchivio(file, riga);
  else if (std::strcmp(argv[1], "carica") == 0)
    esito = quotavia::CaricaArchivio(file, 10, &riga);
  else
    return 100;
  std::fprintf(stderr, "%s\n", qPrintable(esito.Motivo));
  return static_cast<int>(esito.Codice);
}
