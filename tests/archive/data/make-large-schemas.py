#!/usr/bin/env python3
# Writes the two documents whose schemas take SQLite about a second to read,
# compressed as Qt's qUncompress reads them: 15,000 plain indexes on
# Archivio, and 1,500 tables of 1,990 columns beside it.
import os, sqlite3, struct, sys, tempfile, zlib

TABLE = ("CREATE TABLE Archivio ( Categoria INTEGER, DatiAnag TEXT, Anno INTEGER, "
         "CheckTipo INTEGER, MesiTitAP TEXT, MesiPensAP TEXT, MesiCollAP TEXT,  RedditoAP TEXT, "
         "MesiTitAC TEXT, MesiPensAC TEXT, MesiCollAC TEXT, RedditoAC TEXT); ")
ROW = "INSERT INTO Archivio VALUES (0, 'Rossi Mario', 7, 0, '12', '', '', '25000', '12', '', '', '30000')"
COLUMNS = ["Categoria", "DatiAnag", "Anno", "CheckTipo", "MesiTitAP", "MesiPensAP",
           "MesiCollAP", "RedditoAP", "MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"]


def write(name, statements):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "doc")
        db = sqlite3.connect(path, isolation_level=None)
        db.execute("PRAGMA journal_mode = OFF")
        db.execute("PRAGMA synchronous = OFF")
        db.execute(TABLE)
        db.execute(ROW)
        db.execute("BEGIN")
        for s in statements:
            db.execute(s)
        db.execute("COMMIT")
        db.close()
        data = open(path, "rb").read()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as out:
        out.write(struct.pack(">I", len(data)) + zlib.compress(data, 9))


write("indici-15000.qvarc.qz",
      (f"CREATE INDEX i{i} ON Archivio ({COLUMNS[i % 12]})" for i in range(15000)))
write("tabelle-1500x1990.qvarc.qz",
      ("CREATE TABLE t%d (%s)" % (i, ", ".join(f"c{j}" for j in range(1990)))
       for i in range(1500)))
