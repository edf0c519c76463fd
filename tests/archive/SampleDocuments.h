#pragma once

// Documents on disk for the tests of the windows and the application.
// ARCHIVE_DATA: the folder of the sample documents (tests/archive/data).

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "archive/Archivio.h"

namespace quotavia::samples {

// A document at path: an owner with income, months and year 2013.
inline QString Document(const QString& path, const QString& dati = QStringLiteral("Mario Rossi"),
                        const QString& reddito = QStringLiteral("30000")) {
  RigaArchivio riga;
  riga.Categoria = 1;
  riga.DatiAnag = dati;
  riga.Anno = 10;
  for (auto& b : riga.Blocco) {
    b.MesiTit = QStringLiteral("12");
    b.Reddito = reddito;
  }
  const Esito esito = SalvaconnomeArchivio(path, riga);
  EXPECT_TRUE(esito.Ok()) << esito.Motivo.toStdString();
  return path;
}

// A copy at path of the sample document named fixture, writable by its owner.
inline QString Copy(const char* fixture, const QString& path) {
  EXPECT_TRUE(QFile::copy(QStringLiteral(ARCHIVE_DATA "/") + fixture, path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

}  // namespace quotavia::samples
