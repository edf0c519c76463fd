#include "database/Database.h"

#include <csignal>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace database {

namespace detail {

// One named Qt connection; closed and removed with the last holder.
struct Connection {
  explicit Connection(QString n) : name(std::move(n)) {}
  ~Connection() {
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

  // Gives the next statement its own time.
  void Arm() {
    deadline = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(Database::kStatementDeadlineMs);
  }

  const QString name;
  sqlite3* handle = nullptr;  // Qt's driver's own
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now();
};

}  // namespace detail

namespace {

using detail::Connection;

QString NewConnectionName() {
  static std::atomic<unsigned long long> next{0};
  return QStringLiteral("quotavia-db-%1").arg(next.fetch_add(1));
}

QString QuoteName(QString name) { return '"' + name.replace('"', QStringLiteral("\"\"")) + '"'; }

QString Reason(const QSqlError& e) {
  QString text = e.text().trimmed();
  return text.isEmpty() ? QStringLiteral("errore sconosciuto") : text;
}

DatabaseField ToField(const QVariant& v) {
  using Kind = DatabaseField::Kind;
  if (!v.isValid() || v.isNull()) return {Kind::Null, {}};
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
      return {Kind::Integer, v};
    case QMetaType::Double:
      return {Kind::Real, v};
    case QMetaType::QByteArray:
      return {Kind::Blob, v};
    default:
      return {Kind::Text, v};
  }
}

// Called by SQLite while a statement runs: nonzero stops it.
int PastDeadline(void* connection) {
  return std::chrono::steady_clock::now() > static_cast<Connection*>(connection)->deadline;
}

// Whatever the file's schema holds runs nowhere: no trigger fires, no view
// is read, schema code gets no function with side effects, and one
// statement is bounded in the size of what it reads and in time. Set before
// the first statement reads the schema.
bool Guard(const QSqlDatabase& db, Connection* connection) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
  sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
  if (!h) return false;
  for (int option : {SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW,
                     SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
    int now = 1;
    if (sqlite3_db_config(h, option, 0, &now) != SQLITE_OK || now != 0) return false;
  }
  sqlite3_limit(h, SQLITE_LIMIT_LENGTH, Database::kMaxValueBytes);
  sqlite3_progress_handler(h, 1000, PastDeadline, connection);
  connection->handle = h;
  return true;
}

bool IsSqliteHeader(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  static const QByteArray kMagic("SQLite format 3\0", 16);
  return f.read(16) == kMagic;
}

// "select * from <table>", the form whose rows can be written back.
QString PlainTable(const QString& statement) {
  static const QRegularExpression kPlain(
      QStringLiteral(R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_]*)\s*;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  auto m = kPlain.match(statement);
  return m.hasMatch() ? m.captured(1) : QString();
}

bool IsRowidName(const QString& column) {
  return column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
         column.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0 ||
         column.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0;
}

int ColumnIndex(const QStringList& columns, const QString& column) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// DatabaseField

namespace {

std::optional<std::int32_t> Int32(qlonglong v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// A whole number only.
std::optional<std::int32_t> Int32(double v) {
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 1e18) return std::nullopt;
  return Int32(static_cast<qlonglong>(v));
}

// A real as text: a whole number as its digits, as an income is written,
// others with 15 significant digits.
QString RealText(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
    return QString::number(static_cast<qlonglong>(v));
  return QString::number(v, 'g', 15);
}

}  // namespace

std::optional<std::int32_t> DatabaseField::IntegerValue() const {
  switch (kind_) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
      return Int32(value_.toLongLong());
    case Kind::Real:
      return Int32(value_.toDouble());
    case Kind::Text: {
      // A number in C notation, blanks around it allowed.
      const QString text = value_.toString().trimmed();
      bool ok = false;
      const qlonglong whole = text.toLongLong(&ok, 10);
      if (ok) return Int32(whole);
      const double number = text.toDouble(&ok);
      return ok ? Int32(number) : std::nullopt;
    }
    case Kind::Blob:
      break;
  }
  return std::nullopt;
}

std::optional<QString> DatabaseField::StringValue() const {
  switch (kind_) {
    case Kind::Null:
      return QString(QLatin1String(""));
    case Kind::Integer:
      return QString::number(value_.toLongLong());
    case Kind::Real:
      return RealText(value_.toDouble());
    case Kind::Text:
      return value_.toString();
    case Kind::Blob:
      break;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// RecordSet

std::optional<DatabaseField> RecordSet::Field(const QString& column) const {
  int i = ColumnIndex(columns_, column);
  if (!row_ || i < 0) return std::nullopt;
  return (*row_)[static_cast<std::size_t>(i)];
}

bool RecordSet::Edit() {
  edits_.clear();
  editing_ = false;
  if (!row_) {
    error_ = QStringLiteral("nessuna riga corrente");
    return false;
  }
  if (table_.isEmpty() || !connection_) {
    error_ = QStringLiteral("righe non modificabili");
    return false;
  }
  editing_ = true;
  error_.clear();
  return true;
}

bool RecordSet::SetField(const QString& column, const QVariant& value) {
  if (!editing_) {
    error_ = QStringLiteral("riga non in modifica");
    return false;
  }
  int i = ColumnIndex(columns_, column);
  if (i < 0) {
    error_ = QStringLiteral("colonna assente: ") + column;
    return false;
  }
  edits_.emplace_back(columns_[i], value);
  return true;
}

bool RecordSet::Update() {
  if (!editing_) {
    error_ = QStringLiteral("riga non in modifica");
    return false;
  }
  editing_ = false;
  if (edits_.empty()) return true;
  QStringList sets;
  for (const auto& [name, value] : edits_) sets << QuoteName(name) + QStringLiteral(" = ?");
  connection_->Arm();
  QSqlQuery q(connection_->db());
  bool ok = q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                          .arg(QuoteName(table_), sets.join(QStringLiteral(", "))));
  if (ok) {
    for (const auto& [name, value] : edits_) q.addBindValue(value);
    q.addBindValue(rowid_);
    ok = q.exec();
  }
  edits_.clear();
  if (!ok) {
    error_ = Reason(q.lastError());
    return false;
  }
  if (q.numRowsAffected() != 1) {
    error_ = QStringLiteral("righe aggiornate: %1").arg(q.numRowsAffected());
    return false;
  }
  error_.clear();
  return true;
}

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database() = default;

void Database::SetDatabaseFile(const QString& path) {
  connection_.reset();
  file_ = path;
}

bool Database::Fail(const QString& message) {
  error_ = message;
  return false;
}

bool Database::Open() {
  connection_.reset();
  if (file_.isEmpty()) return Fail(QStringLiteral("nessun file"));
  auto connection = std::make_shared<Connection>(NewConnectionName());
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
    // mode=rw: a missing file fails instead of being created.
    QString uri =
        QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath()).toString(QUrl::FullyEncoded);
    db.setDatabaseName(uri + QStringLiteral("?mode=rw"));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) return Fail(Reason(db.lastError()));
    if (!Guard(db, connection.get()))
      return Fail(QStringLiteral("il driver SQLite non consente di proteggere la connessione"));
  }
  connection_ = std::move(connection);
  return true;
}

bool Database::Connect() {
  connection_.reset();
  if (!QFileInfo(file_).isFile()) return Fail(QStringLiteral("il file non esiste: ") + file_);
  if (!IsSqliteHeader(file_)) return Fail(QStringLiteral("non è un database SQLite: ") + file_);
  if (!Open()) return false;
  // The header alone is not enough: the schema must read too.
  if (!ReadSchema()) {
    connection_.reset();
    return false;
  }
  return true;
}

bool Database::ReadSchema() {
  schema_.clear();
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  // Straight through SQLite: this runs on every open and save.
  sqlite3* h = connection_->handle;
  connection_->Arm();
  sqlite3_stmt* statement = nullptr;
  int rc =
      sqlite3_prepare_v2(h, "SELECT type, name, sql FROM sqlite_master", -1, &statement, nullptr);
  auto text = [&statement](int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
  };
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    QString type = text(0);
    if (type != QLatin1String("index")) schema_.push_back({std::move(type), text(1), text(2)});
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    schema_.clear();
    return Fail(QString::fromUtf8(sqlite3_errmsg(h)));
  }
  error_.clear();
  return true;
}

bool Database::CreateDatabaseFile() {
  connection_.reset();
  if (file_.isEmpty()) return Fail(QStringLiteral("nessun file"));
  QFile f(file_);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return Fail(QStringLiteral("impossibile creare %1: %2").arg(file_, f.errorString()));
  f.close();
  if (!Open()) {
    QString reason = error_;
    QFile::remove(file_);  // the empty file made just above
    return Fail(reason);
  }
  error_.clear();
  return true;
}

bool Database::SQLExecute(const QString& statement, const QVariantList& values) {
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  connection_->Arm();
  QSqlQuery q(connection_->db());
  if (!q.prepare(statement)) return Fail(Reason(q.lastError()));
  for (const auto& v : values) q.addBindValue(v);
  if (!q.exec()) return Fail(Reason(q.lastError()));
  error_.clear();
  return true;
}

std::unique_ptr<RecordSet> Database::SQLSelect(const QString& statement,
                                               const QVariantList& values) {
  if (!connection_) {
    Fail(QStringLiteral("database non connesso"));
    return nullptr;
  }
  auto run = [&](const QString& sql, QSqlQuery& q) {
    connection_->Arm();
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return false;
    for (const auto& v : values) q.addBindValue(v);
    return q.exec();
  };

  auto rs = std::make_unique<RecordSet>();
  rs->connection_ = connection_;
  QSqlQuery q(connection_->db());
  int first = 0;  // first column of the caller's own
  QString table = values.isEmpty() ? PlainTable(statement) : QString();
  if (!table.isEmpty()) {
    // The same rows with their key in front, so that the row can be written back.
    if (run(QStringLiteral("SELECT _rowid_, * FROM %1").arg(QuoteName(table)), q)) {
      first = 1;
      rs->table_ = table;
    } else {
      q = QSqlQuery(connection_->db());
    }
  }
  if (first == 0 && !run(statement, q)) {
    Fail(Reason(q.lastError()));
    return nullptr;
  }
  QSqlRecord record = q.record();
  for (int i = first; i < record.count(); ++i) rs->columns_ << record.fieldName(i);
  if (q.next()) {
    std::vector<DatabaseField> row;
    for (int i = first; i < record.count(); ++i) row.push_back(ToField(q.value(i)));
    rs->row_ = std::move(row);
    if (first == 1) rs->rowid_ = q.value(0);
  } else if (q.lastError().isValid()) {
    Fail(Reason(q.lastError()));
    return nullptr;
  }
  // A table whose own columns shadow the key cannot be written back safely.
  for (const auto& c : rs->columns_)
    if (IsRowidName(c)) rs->table_.clear();
  if (!rs->rowid_.isValid() || rs->rowid_.isNull()) rs->table_.clear();
  error_.clear();
  return rs;
}

bool Database::InsertRecord(const QString& table, const DatabaseRecord& record) {
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  QStringList names, marks;
  QVariantList values;
  for (const auto& [name, value] : record.columns()) {
    names << QuoteName(name);
    marks << QStringLiteral("?");
    values << value;
  }
  QString sql = names.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(table))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QuoteName(table), names.join(QStringLiteral(", ")),
                               marks.join(QStringLiteral(", ")));
  return SQLExecute(sql, values);
}

bool Database::BeginTransaction() { return SQLExecute(QStringLiteral("BEGIN IMMEDIATE")); }
bool Database::Commit() { return SQLExecute(QStringLiteral("COMMIT")); }
bool Database::Rollback() { return SQLExecute(QStringLiteral("ROLLBACK")); }

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace database
