// The database object over SQLite: what connects, bound values, kinds of
// values, editing a row, connections released, a locked file.
#include "database/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <limits>

#include "tests/support/Helpers.h"

namespace {

using database::Database;
using database::DatabaseField;
using database::DatabaseRecord;
using support::ReadAll;

// Replaces whatever is at path with the given bytes. ASSERT_TRUE inside a void helper returns only
// from the helper, so a failed open skips the write while the calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Each test gets its own QTemporaryDir, which deletes its files when the fixture is destroyed, so
// file names can repeat across tests.
class DatabaseTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }

  // A database file holding table T with the given statements run on it.
  QString MakeDb(const QString& name, const QStringList& statements) {
    // Uses EXPECT rather than ASSERT so every statement is tried and each failure is reported. The
    // Database is a local, and ConnectionsAreClosedWithTheirLastHolder expects no connection to
    // the file to remain open once this returns.
    Database db;
    db.SetDatabaseFile(Path(name));
    EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
    for (const auto& s : statements) EXPECT_TRUE(db.SQLExecute(s)) << s.toStdString();
    return Path(name);
  }

  QTemporaryDir dir;
};

// Covers the ways a path can fail to be a database. header-only.db is the 16-byte SQLite magic
// plus 84 filler bytes, making exactly a 100-byte header with nothing valid after the magic.
// folder.db is a directory.
TEST_F(DatabaseTest, ConnectsOnlyToAnExistingSqliteFile) {
  const QString db = MakeDb("real.db", {"CREATE TABLE T (a)"});
  Write(Path("text.db"), "not a database at all, but long enough\n");
  Write(Path("empty.db"), "");
  Write(Path("header-only.db"), QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'x'));
  QDir(dir.path()).mkdir("folder.db");

  struct Case {
    const char* name;
    bool connects;
  } cases[] = {{"real.db", true},   {"missing.db", false},     {"text.db", false},
               {"empty.db", false}, {"header-only.db", false}, {"folder.db", false}};
  // Three results must agree for each case: Connect's return value, an error message that is
  // present exactly when it fails, and a select that works only when connected.
  for (const auto& c : cases) {
    Database d;
    d.SetDatabaseFile(Path(c.name));
    EXPECT_EQ(d.Connect(), c.connects) << c.name;
    EXPECT_EQ(d.ErrorMessage().isEmpty(), c.connects) << c.name;
    EXPECT_EQ(bool(d.SQLSelect("select count(*) as n from sqlite_master")), c.connects) << c.name;
  }
  // A refused connect must leave the disk as it found it: no file created for a missing path, and
  // the empty file still 0 bytes.
  EXPECT_FALSE(QFile::exists(Path("missing.db"))) << "connect must never create a file";
  EXPECT_EQ(QFileInfo(Path("empty.db")).size(), 0);
}

// CreateDatabaseFile must only make new files. Given an existing non-database file it refuses,
// stays unconnected and leaves the bytes alone. Given a missing parent folder it fails without
// creating that folder.
TEST_F(DatabaseTest, CreateMakesANewFileOnlyAndStaysConnected) {
  Database d;
  d.SetDatabaseFile(Path("new.db"));
  ASSERT_TRUE(d.CreateDatabaseFile());
  EXPECT_TRUE(d.SQLExecute("CREATE TABLE T (a)"));

  Write(Path("keep.txt"), "precious");
  Database e;
  e.SetDatabaseFile(Path("keep.txt"));
  EXPECT_FALSE(e.CreateDatabaseFile());
  EXPECT_FALSE(e.SQLExecute("CREATE TABLE T (a)")) << "left unconnected";
  EXPECT_EQ(ReadAll(Path("keep.txt")), "precious");

  Database f;
  f.SetDatabaseFile(Path("no-such-folder/new.db"));
  EXPECT_FALSE(f.CreateDatabaseFile());
  EXPECT_FALSE(QFile::exists(Path("no-such-folder")));
}

// '#', '?', '%' and spaces carry meaning in an SQLite URI. Each name must create, fill and reopen
// a file under exactly that name.
TEST_F(DatabaseTest, NamesWithUriCharactersStayPlainFileNames) {
  for (const char* name : {"a#b.db", "a?mode=ro.db", "100%.db", "spazio è ü.db", "x%20y.db"}) {
    Database d;
    d.SetDatabaseFile(Path(QString::fromUtf8(name)));
    ASSERT_TRUE(d.CreateDatabaseFile()) << name << d.ErrorMessage().toStdString();
    EXPECT_TRUE(d.SQLExecute("CREATE TABLE T (a)"));
    EXPECT_TRUE(QFileInfo(Path(QString::fromUtf8(name))).size() > 0) << name;
    Database again;
    again.SetDatabaseFile(Path(QString::fromUtf8(name)));
    EXPECT_TRUE(again.Connect()) << name;
  }
  // Five names, five files: none was written under a shortened or decoded name such as "a" cut at
  // '#' or '?'.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

// Values come back with the kind they were stored with, and read "as
// integer" or "as text" whatever their kind: NULL as 0 or empty text, an
// empty text (or blanks) as 0, a number as its text, a numeric text as its
// number. A blob reads as neither, nor does another text that is no whole
// number or a number beyond 32 bits as an integer.
TEST_F(DatabaseTest, ValuesAreBoundAndReadAsIntegerOrText) {
  // Quotes, a DROP statement and non-ASCII text, which must round-trip unchanged because the value
  // is bound, never spliced into SQL.
  const QString hostile = QString::fromUtf8("'); DROP TABLE T; -- \"x\" ; è 😀");
  using Kind = DatabaseField::Kind;
  struct Case {
    const char* column;
    QVariant stored;
    Kind kind;
    std::optional<std::int32_t> integer;
    std::optional<QString> text;
  } cases[] = {
      {"i", 42, Kind::Integer, 42, QString("42")},
      {"neg", -7, Kind::Integer, -7, QString("-7")},
      {"big", qlonglong(1) << 40, Kind::Integer, std::nullopt, QString("1099511627776")},
      {"r", 2.5, Kind::Real, std::nullopt, QString("2.5")},
      {"whole", 3.0, Kind::Real, 3, QString("3")},
      {"t", hostile, Kind::Text, std::nullopt, hostile},
      {"num", QString(" 12 "), Kind::Text, 12, QString(" 12 ")},
      {"e", QString(""), Kind::Text, 0, QString("")},
      {"blanks", QString(" \t "), Kind::Text, 0, QString(" \t ")},
      {"n", QVariant(), Kind::Null, 0, QString("")},
      {"b", QByteArray("\0\1", 2), Kind::Blob, std::nullopt, std::nullopt},
  };
  // Column names, "?" marks and values are built in the same order, so the single INSERT binds
  // each case's value to its own column.
  QStringList names, marks;
  QVariantList values;
  for (const Case& c : cases) {
    names << QString::fromLatin1(c.column);
    marks << QStringLiteral("?");
    values << c.stored;
  }
  Database d;
  d.SetDatabaseFile(MakeDb("kinds.db", {"CREATE TABLE T (" + names.join(", ") + ")"}));
  ASSERT_TRUE(d.Connect());
  ASSERT_TRUE(d.SQLExecute("INSERT INTO T VALUES (" + marks.join(", ") + ")", values));
  auto rs = d.SQLSelect("select * from T");
  ASSERT_TRUE(rs);
  ASSERT_FALSE(rs->AtEnd());
  // One row was inserted, so every case is read from the first row. 2^40 gives text but no integer
  // because it exceeds 32 bits; 3.0 gives 3 while 2.5 gives none; " 12 " reads as 12 but keeps its
  // blanks as text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    auto f = rs->Field(QString::fromLatin1(c.column));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind(), c.kind);
    EXPECT_EQ(f->IntegerValue(), c.integer);
    EXPECT_EQ(f->StringValue(), c.text);
  }
  // The field is stored as "i", so finding it as "I" shows lookups ignore case.
  EXPECT_EQ(rs->Field("I")->IntegerValue(), 42) << "column names ignore case";
  EXPECT_FALSE(rs->Field("missing"));
}

// A select on a missing table yields no record set and an error naming the table. A valid select
// with no rows yields a set already at its end, where Field and Edit both fail.
TEST_F(DatabaseTest, AFailedSelectGivesNoRecordSetAndSaysWhy) {
  Database d;
  d.SetDatabaseFile(MakeDb("s.db", {"CREATE TABLE T (a)"}));
  ASSERT_TRUE(d.Connect());
  EXPECT_FALSE(d.SQLSelect("select * from Missing"));
  EXPECT_TRUE(d.ErrorMessage().contains("Missing"));
  auto empty = d.SQLSelect("select * from T");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->AtEnd());
  EXPECT_FALSE(empty->Field("a"));
  EXPECT_FALSE(empty->Edit());
  EXPECT_FALSE(d.SQLExecute("two; statements"));
}

// Quoted table and column names, the column holding an embedded doubled quote, check that
// InsertRecord and SetField quote identifiers themselves.
TEST_F(DatabaseTest, InsertAndEditTheFirstRowOfAPlainSelect) {
  Database d;
  d.SetDatabaseFile(MakeDb("e.db", {"CREATE TABLE \"T\" (a INTEGER, \"odd \"\"name\" TEXT)"}));
  ASSERT_TRUE(d.Connect());
  for (int i = 1; i <= 3; ++i) {
    DatabaseRecord r;
    r.IntegerColumn("a", i);
    r.Column("odd \"name", QString());
    ASSERT_TRUE(d.InsertRecord("T", r)) << d.ErrorMessage().toStdString();
  }
  auto rs = d.SQLSelect("select * from T");
  ASSERT_TRUE(rs);
  // A null QString goes in as empty text, not NULL.
  EXPECT_EQ(rs->Field("odd \"name")->StringValue(), QString("")) << "a null text goes in as text";
  ASSERT_TRUE(rs->Edit());
  EXPECT_TRUE(rs->SetField("odd \"name", QString("primo")));
  EXPECT_FALSE(rs->SetField("nope", 1));
  ASSERT_TRUE(rs->Update()) << rs->ErrorMessage().toStdString();
  auto check = d.SQLSelect("select group_concat(a || ':' || \"odd \"\"name\", ',') as g from T");
  ASSERT_TRUE(check);
  // Only the first row changed. "2:" and "3:" appear because the values are empty text; a NULL
  // would make the concatenation NULL and group_concat would drop those rows.
  EXPECT_EQ(check->Field("g")->StringValue(), QString("1:primo,2:,3:"));
  EXPECT_FALSE(check->Edit()) << "only a plain select can be written back";
}

// An update that finds its row no more, because another connection deleted
// it or moved it to another key since the select, has failed.
TEST_F(DatabaseTest, AnUpdateThatChangesNoRowFails) {
  // The first case changes a but keeps the row's rowid and still updates. The third keeps a but
  // moves the rowid, and fails. Together they show the update finds its row by rowid alone.
  struct Case {
    const char* name;
    const char* elsewhere;  // run by another connection between select and update
    bool updates;
  } cases[] = {
      {"the row as selected", "UPDATE T SET a = 5", true},
      {"the row deleted", "DELETE FROM T", false},
      {"the row under another key", "UPDATE T SET rowid = rowid + 10", false},
  };
  // Numbers the files so each case starts from a fresh one-row database.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = MakeDb(QStringLiteral("u%1.db").arg(n++),
                                {"CREATE TABLE T (a)", "INSERT INTO T VALUES (1)"});
    Database d;
    d.SetDatabaseFile(path);
    ASSERT_TRUE(d.Connect());
    auto rs = d.SQLSelect("select * from T");
    ASSERT_TRUE(rs && rs->Edit());
    Database other;
    other.SetDatabaseFile(path);
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.SQLExecute(QString::fromLatin1(c.elsewhere)));
    ASSERT_TRUE(rs->SetField("a", 2));
    EXPECT_EQ(rs->Update(), c.updates);
    EXPECT_EQ(rs->ErrorMessage().isEmpty(), c.updates) << rs->ErrorMessage().toStdString();
  }
}

// Only "select * from <table>" is writable. Case, whitespace and a trailing semicolon may vary,
// but "*from" without a space, any clause, a column list or a quoted table name make the set
// read-only.
TEST_F(DatabaseTest, OnlyThePlainSelectOfATableCanBeWrittenBack) {
  Database d;
  d.SetDatabaseFile(MakeDb("p.db", {"CREATE TABLE T_1 (a)", "INSERT INTO T_1 VALUES (1)"}));
  ASSERT_TRUE(d.Connect());
  struct Case {
    const char* statement;
    bool writable;
  } cases[] = {
      {"select * from T_1", true},
      {"  SELECT\t*\nFrom  t_1 ; \n", true},
      {"select * from T_1;", true},
      {"select *from T_1", false},
      {"select * from T_1 where a = 1", false},
      {"select * from T_1 limit 1", false},
      {"select a from T_1", false},
      {"select * from \"T_1\"", false},
  };
  for (const Case& c : cases) {
    auto rs = d.SQLSelect(QString::fromLatin1(c.statement));
    ASSERT_TRUE(rs && !rs->AtEnd()) << c.statement;
    EXPECT_EQ(rs->Edit(), c.writable) << c.statement;
    // SQLSelectReadOnly reads the same row but never allows Edit. ColumnIndex("A") finding "a"
    // shows index lookup also ignores case.
    auto read = d.SQLSelectReadOnly(QString::fromLatin1(c.statement));
    ASSERT_TRUE(read && !read->AtEnd()) << c.statement;
    EXPECT_FALSE(read->Edit()) << c.statement << ": read-only";
    EXPECT_EQ(read->Field("a")->IntegerValue(), 1) << c.statement;
    EXPECT_EQ(read->FieldAt(read->ColumnIndex(QLatin1StringView("A")))->IntegerValue(), 1)
        << c.statement;
  }
  auto bound = d.SQLSelect("select * from T_1 where a = ?", {1});
  ASSERT_TRUE(bound && !bound->AtEnd());
  EXPECT_FALSE(bound->Edit()) << "a select with values is read-only";
}

// W has no rowid at all. S declares an ordinary column named oid, one of the names SQLite
// otherwise gives the rowid. Both tables must refuse Edit.
TEST_F(DatabaseTest, TablesWithoutAUsableKeyAreReadOnly) {
  Database d;
  d.SetDatabaseFile(MakeDb(
      "k.db", {"CREATE TABLE W (a PRIMARY KEY, b) WITHOUT ROWID", "INSERT INTO W VALUES (1, 2)",
               "CREATE TABLE S (oid, b)", "INSERT INTO S VALUES (1, 2)"}));
  ASSERT_TRUE(d.Connect());
  for (const char* t : {"W", "S"}) {
    auto rs = d.SQLSelect(QStringLiteral("select * from %1").arg(t));
    ASSERT_TRUE(rs) << t;
    EXPECT_FALSE(rs->AtEnd()) << t;
    EXPECT_FALSE(rs->Edit()) << t;
  }
}

// Whatever a file's schema holds, our connections run none of it: triggers
// and views stay off, the schema is not trusted, and no statement can read
// a value beyond the length limit or run past the connection's deadline.
TEST_F(DatabaseTest, AFilesTriggersAndViewsNeverRunAndStatementsAreBounded) {
  const QString path = Path("hostile.db");
  // Planted with a connection of another program's.
  ASSERT_EQ(
      support::RunSqlite(
          path, {"CREATE TABLE T (a)", "CREATE TABLE Log (x)", "INSERT INTO T VALUES (1)",
                 "CREATE TRIGGER spy AFTER UPDATE ON T BEGIN INSERT INTO Log VALUES (NEW.a); END",
                 "CREATE TRIGGER wipe AFTER UPDATE ON T BEGIN DELETE FROM T; END",
                 "CREATE VIEW V AS SELECT * FROM T",
                 "CREATE VIEW Forever AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT "
                 "x + 1 FROM c) SELECT x FROM c"}),
      QByteArray());
  Database d;
  d.SetDatabaseFile(path);
  ASSERT_TRUE(d.Connect());
  // The spy trigger would add a row to Log and wipe would empty T. A successful update, a zero Log
  // count and a = 2 afterwards together show neither trigger ran.
  auto rs = d.SQLSelect("select * from T");
  ASSERT_TRUE(rs && rs->Edit());
  rs->SetField("a", 2);
  EXPECT_TRUE(rs->Update()) << "the row stays: no trigger ran";
  // Drops the record set before the following selects on the same connection.
  rs.reset();
  auto log = d.SQLSelect("select count(*) as n from Log");
  EXPECT_EQ(log->Field("n")->IntegerValue(), 0);
  auto row = d.SQLSelect("select a from T");
  EXPECT_EQ(row->Field("a")->IntegerValue(), 2);

  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(d.SQLSelect("select * from V")) << "views do not run";
  EXPECT_FALSE(d.SQLSelect("select count(*) from Forever"));
  auto trusted = d.SQLSelect("pragma trusted_schema");
  EXPECT_EQ(trusted->Field("trusted_schema")->IntegerValue(), 0);
  // Ordinary SQL cannot corrupt the file: the schema is not writable, the
  // journal stays on.
  d.SQLExecute("PRAGMA writable_schema = ON");
  EXPECT_FALSE(d.SQLExecute("UPDATE sqlite_master SET sql = 'CREATE TABLE T (b)'"));
  auto journal = d.SQLSelect("PRAGMA journal_mode = OFF");
  ASSERT_TRUE(journal && !journal->AtEnd());
  EXPECT_NE(journal->Field("journal_mode")->StringValue(), QString("off"));

  // A value beyond the limit is refused; one at the limit passes.
  EXPECT_FALSE(d.SQLSelect("select zeroblob(?) as z", {QVariant(Database::kMaxValueBytes + 1)}));
  EXPECT_TRUE(d.SQLSelect("select zeroblob(?) as z", {QVariant(Database::kMaxValueBytes)}));
  EXPECT_LT(clock.elapsed(), 1000);

  // A statement that would never end stops at the connection's deadline.
  const QString kLong =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT ?) "
      "SELECT count(*) FROM c";
  clock.restart();
  // With LIMIT bound to the largest 64-bit value the recursion is effectively endless. It must be
  // interrupted within twice kDeadlineMs.
  EXPECT_FALSE(d.SQLSelect(kLong, {QVariant(std::numeric_limits<qlonglong>::max())}));
  EXPECT_EQ(d.ErrorCode(), SQLITE_INTERRUPT);
  EXPECT_LT(clock.elapsed(), 2 * Database::kDeadlineMs);
  // The deadline is the connection's, not each statement's: past it nothing
  // long runs, and a short statement (a rollback) still does.
  EXPECT_FALSE(d.SQLSelect(kLong, {QVariant(100000)}));
  EXPECT_EQ(d.ErrorCode(), SQLITE_INTERRUPT);
  EXPECT_TRUE(d.SQLSelect("select count(*) from T"));
}

// One deadline covers every statement of a connection, and connections can
// share one: work split over many short statements stops as one long one does.
TEST_F(DatabaseTest, OneDeadlineForAllTheWorkOfAConnection) {
  // Each run of kWork counts 20000 recursive rows. The 300 ms deadline is set before Connect.
  const QString path = MakeDb("d.db", {"CREATE TABLE T (a)"});
  const QString kWork =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 20000) "
      "SELECT count(*) FROM c";
  Database d;
  d.SetDatabaseFile(path);
  d.SetDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
  ASSERT_TRUE(d.Connect());
  QElapsedTimer clock;
  clock.start();
  int done = 0;
  while (clock.elapsed() < 3000 && d.SQLSelect(kWork)) ++done;
  EXPECT_EQ(d.ErrorCode(), SQLITE_INTERRUPT);
  EXPECT_LT(clock.elapsed(), 600);
  EXPECT_GT(done, 0) << "work within the deadline runs";
  // A second connection given the same end has nothing left.
  Database again;
  again.SetDatabaseFile(path);
  again.SetDeadline(std::chrono::steady_clock::now());
  ASSERT_TRUE(again.Connect()) << "a short statement still runs";
  EXPECT_FALSE(again.SQLSelect(kWork));
}

// The rolled-back 1 is gone and the committed 2 stays. A second Commit fails because no
// transaction is open.
TEST_F(DatabaseTest, TransactionsCommitOrRollBack) {
  Database d;
  d.SetDatabaseFile(MakeDb("t.db", {"CREATE TABLE T (a)"}));
  ASSERT_TRUE(d.Connect());
  ASSERT_TRUE(d.BeginTransaction());
  ASSERT_TRUE(d.SQLExecute("INSERT INTO T VALUES (1)"));
  ASSERT_TRUE(d.Rollback());
  ASSERT_TRUE(d.BeginTransaction());
  ASSERT_TRUE(d.SQLExecute("INSERT INTO T VALUES (2)"));
  ASSERT_TRUE(d.Commit());
  EXPECT_FALSE(d.Commit()) << "no transaction left to commit";
  auto rs = d.SQLSelect("select group_concat(a) as g from T");
  EXPECT_EQ(rs->Field("g")->StringValue(), QString("2"));
}

// SQLite connections open on path: each holds the file open.
int OpenConnections(const QString& path) {
  const QString file = QFileInfo(path).canonicalFilePath();
  int open = 0;
  for (const QFileInfo& fd :
       QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget() == file) ++open;
  return open;
}

// The record set keeps its connection, and can still update through it, after the Database that
// made it is destroyed. Releasing it closes the last handle.
TEST_F(DatabaseTest, ConnectionsAreClosedWithTheirLastHolder) {
  const QString path = MakeDb("c.db", {"CREATE TABLE T (a)", "INSERT INTO T VALUES (7)"});
  ASSERT_EQ(OpenConnections(path), 0);
  std::unique_ptr<database::RecordSet> rs;
  {
    Database a, b;
    a.SetDatabaseFile(path);
    b.SetDatabaseFile(path);
    ASSERT_TRUE(a.Connect());
    ASSERT_TRUE(b.Connect());
    EXPECT_EQ(OpenConnections(path), 2);
    rs = a.SQLSelect("select * from T");
  }
  EXPECT_EQ(OpenConnections(path), 1) << "held by the record set";
  ASSERT_TRUE(rs->Edit());
  rs->SetField("a", 8);
  EXPECT_TRUE(rs->Update());
  rs.reset();
  EXPECT_EQ(OpenConnections(path), 0);
  // Each open is guarded anew, and none is left open.
  for (int i = 0; i < 3; ++i) {
    Database c;
    c.SetDatabaseFile(path);
    ASSERT_TRUE(c.Connect());
    EXPECT_FALSE(c.SQLExecute("CREATE TRIGGER t AFTER UPDATE ON T BEGIN DELETE FROM T; END") &&
                 c.SQLExecute("UPDATE T SET a = 9") &&
                 c.SQLSelect("select count(*) as n from T")->Field("n")->StringValue() == "0")
        << "a trigger fired on connection " << i;
    EXPECT_TRUE(c.SQLExecute("DROP TRIGGER IF EXISTS t"));
  }
  EXPECT_EQ(OpenConnections(path), 0);
}

// The holder's exclusive transaction with an uncommitted update keeps any other connection from
// reading the file.
TEST_F(DatabaseTest, AFileLockedElsewhereFailsWithinTheBusyTimeout) {
  const QString path = MakeDb("l.db", {"CREATE TABLE T (a)", "INSERT INTO T VALUES (1)"});
  Database holder;
  holder.SetDatabaseFile(path);
  ASSERT_TRUE(holder.Connect());
  ASSERT_TRUE(holder.SQLExecute("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(holder.SQLExecute("UPDATE T SET a = 2"));

  QElapsedTimer clock;
  clock.start();
  Database other;
  other.SetDatabaseFile(path);
  EXPECT_FALSE(other.Connect());
  // Extended result codes are masked with 0xff to their primary code. The timing bounds show
  // Connect waited on the busy timeout but gave up well within two seconds.
  EXPECT_EQ(other.ErrorCode() & 0xff, SQLITE_BUSY) << other.ErrorMessage().toStdString();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_GE(clock.elapsed(), Database::kBusyTimeoutMs / 2);
  ASSERT_TRUE(holder.Rollback());
  EXPECT_TRUE(other.Connect());
}

}  // namespace
