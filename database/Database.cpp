#include "database/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace database {

namespace detail {

// One SQLite connection, closed with its last holder (the database or a
// record set made from it).
struct Connection {
  Connection() = default;
  ~Connection() { sqlite3_close_v2(handle); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle = nullptr;
  // When every statement on it stops.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now();
};

}  // namespace detail

namespace {

using detail::Connection;

// Appends name to sql as a quoted SQL name.
void AppendName(QString& sql, QStringView name) {
  sql += u'"';
  if (!name.contains(u'"')) {
    sql += name;
  } else {
    for (QChar c : name) {
      sql += c;
      if (c == u'"') sql += c;
    }
  }
  sql += u'"';
}

// A statement on a connection's handle, prepared from text, finalized when it goes.
class Statement {
 public:
  Statement(Connection& connection, const QString& sql) : handle_(connection.handle) {
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement_, &tail) !=
        SQLITE_OK) {
      Failed();
    } else if (!statement_) {
      error_ = QStringLiteral("nessuna istruzione");
    } else if (!QByteArrayView(tail, text.constData() + text.size()).trimmed().isEmpty()) {
      error_ = QStringLiteral("più di un'istruzione");
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  bool Ok() const { return error_.isEmpty(); }
  QString Error() const { return error_; }
  int Code() const { return code_; }

  // Binds n values, value(i) the i-th, to the ? placeholders in order; there
  // must be as many.
  template <typename ValueAt>
  bool Bind(int n, const ValueAt& value) {
    if (!Ok()) return false;
    const int marks = sqlite3_bind_parameter_count(statement_);
    if (marks != n) {
      error_ = QStringLiteral("valori: %1, segnaposto: %2").arg(n).arg(marks);
      return false;
    }
    for (int i = 0; i < n; ++i)
      if (BindValue(i + 1, value(i)) != SQLITE_OK) return Failed();
    return true;
  }
  bool Bind(const QVariantList& values) {
    return Bind(int(values.size()), [&](int i) -> const QVariant& { return values[i]; });
  }

  // SQLITE_ROW or SQLITE_DONE; any other result is kept as the error.
  int Step() {
    if (!Ok()) return SQLITE_ERROR;
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Failed();
    return rc;
  }

  // Runs the statement to its end.
  bool Run() {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = Step();
    return rc == SQLITE_DONE;
  }

 private:
  bool Failed() {
    error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
    if (error_.isEmpty()) error_ = QStringLiteral("errore sconosciuto");
    code_ = sqlite3_extended_errcode(handle_);
    return false;
  }

  // A null text or byte array as NULL.
  int BindValue(int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(statement_, i);
    switch (v.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement_, i, v.toLongLong());
      case QMetaType::Double:
      case QMetaType::Float:
        return sqlite3_bind_double(statement_, i, v.toDouble());
      case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        if (bytes.isNull()) return sqlite3_bind_null(statement_, i);
        return sqlite3_bind_blob64(statement_, i, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
      }
      default: {
        const QString text = v.toString();
        if (text.isNull()) return sqlite3_bind_null(statement_, i);
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text64(statement_, i, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    }
  }

  sqlite3* handle_;
  sqlite3_stmt* statement_ = nullptr;
  QString error_;
  int code_ = 0;
};

// Column i of the statement's current row, in the kind it is stored with.
DatabaseField ColumnField(sqlite3_stmt* statement, int i) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      return DatabaseField(qlonglong(sqlite3_column_int64(statement, i)));
    case SQLITE_FLOAT:
      return DatabaseField(sqlite3_column_double(statement, i));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      return DatabaseField(QString::fromUtf8(text, sqlite3_column_bytes(statement, i)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
      return DatabaseField(QByteArray(bytes, sqlite3_column_bytes(statement, i)));
    }
    default:
      return DatabaseField();
  }
}

// The statement's current row from column first on, each value as stored.
RecordSet::Row RowOf(sqlite3_stmt* statement, int first = 0) {
  const int n = sqlite3_column_count(statement);
  RecordSet::Row row;
  row.reserve(static_cast<std::size_t>(std::max(n - first, 0)));
  for (int i = first; i < n; ++i) row.push_back(ColumnField(statement, i));
  return row;
}

// Called by SQLite while a statement runs: nonzero stops it.
int PastDeadline(void* connection) {
  return std::chrono::steady_clock::now() > static_cast<Connection*>(connection)->deadline;
}

// SQLite's own open(2), which every file it opens goes through once OpenChecked
// takes its place.
using OpenCall = int (*)(const char*, int, int);
OpenCall gOpen = nullptr;

// The owner of each database file as SQLite last opened it, by the name it
// opened it under.
std::mutex gOwnersMutex;
std::unordered_map<std::string, uid_t> gOwners;

// The database whose journal, log or log index path names, or none.
std::optional<std::string_view> CompanionOf(std::string_view path) {
  for (std::string_view suffix : {"-journal", "-wal", "-shm"})
    if (path.size() > suffix.size() && path.ends_with(suffix))
      return path.substr(0, path.size() - suffix.size());
  return std::nullopt;
}

// open(2) for SQLite. A journal, log or log index beside a database is
// rolled into it, or decides what is read from it: the file SQLite gets must
// be a regular file of one name, not reached through a link, and belong to
// us or to the database's owner. The check is made on the descriptor itself,
// so no file put in its place after any earlier look can pass.
int OpenChecked(const char* path, int flags, int mode) {
  std::optional<uid_t> owner;
  if (const auto database = CompanionOf(path)) {
    const std::lock_guard lock(gOwnersMutex);
    if (auto it = gOwners.find(std::string(*database)); it != gOwners.end()) owner = it->second;
  }
  if (!owner) {
    // A database itself (or a folder synced): its owner noted.
    const int fd = gOpen(path, flags, mode);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      const std::lock_guard lock(gOwnersMutex);
      gOwners.insert_or_assign(std::string(path), st.st_uid);
    }
    return fd;
  }
  const int fd = gOpen(path, flags | O_NOFOLLOW, mode);
  if (fd < 0) {
    if (errno == ELOOP) errno = EACCES;
    return fd;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      (st.st_uid != ::geteuid() && st.st_uid != *owner)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// Puts OpenChecked in the place of SQLite's open(2), once for the process,
// before its first connection. False when SQLite does not let it.
bool CheckEveryOpen() {
  static const bool checked = [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
    gOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    return gOpen &&
           vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenChecked)) ==
               SQLITE_OK;
  }();
  return checked;
}

// Whatever the file's schema holds runs nowhere: no trigger fires, no view
// is read, schema code gets no function with side effects, ordinary SQL
// cannot corrupt the file, and the connection is bounded in the size of what
// it reads and in time. Set before the first statement reads the schema.
bool Guard(Connection* connection) {
  sqlite3* h = connection->handle;
  static constexpr struct {
    int option;
    int value;
  } kOptions[] = {{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                  {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                  {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                  {SQLITE_DBCONFIG_DEFENSIVE, 1}};
  for (const auto& o : kOptions) {
    int now = -1;
    if (sqlite3_db_config(h, o.option, o.value, &now) != SQLITE_OK || now != o.value) return false;
  }
  sqlite3_limit(h, SQLITE_LIMIT_LENGTH, Database::kMaxValueBytes);
  sqlite3_progress_handler(h, 100, PastDeadline, connection);
  return sqlite3_busy_timeout(h, Database::kBusyTimeoutMs) == SQLITE_OK;
}

// Why path is not a regular file that starts as an SQLite database, or
// nothing when it is. Opened without waiting (a FIFO is refused, not read).
std::optional<QString> NotSqliteFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (QFileInfo(path).isFile()) return QStringLiteral("non è un database SQLite: ") + path;
    return QStringLiteral("il file non esiste: ") + path;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  static constexpr char kMagic[16] = "SQLite format 3";  // with its closing zero
  char head[sizeof kMagic];
  const bool sqlite = regular && ::read(fd, head, sizeof head) == ssize_t(sizeof head) &&
                      std::memcmp(head, kMagic, sizeof head) == 0;
  ::close(fd);
  if (!regular) return QStringLiteral("il file non esiste: ") + path;
  if (!sqlite) return QStringLiteral("non è un database SQLite: ") + path;
  return std::nullopt;
}

// path as a file: URI, every byte but the unreserved ones and '/' as %XX.
QByteArray FileUri(const QString& path) {
  const QString absolute = QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
  return "file:" + QFile::encodeName(absolute).toPercentEncoding("/");
}

// "select * from <table>" (any case, blanks between the words, an optional
// closing ';'), the form whose rows can be written back: the table's name.
QString PlainTable(QStringView statement) {
  auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  auto word = [](QChar c) { return c == u'_' || (c.isLetterOrNumber() && c.unicode() < 128); };
  qsizetype i = 0;
  const qsizetype n = statement.size();
  // Skips blanks; whether there were any.
  auto skip = [&] {
    const qsizetype from = i;
    while (i < n && blank(statement[i])) ++i;
    return i > from;
  };
  auto keyword = [&](QLatin1StringView k) {
    if (!statement.mid(i).startsWith(k, Qt::CaseInsensitive)) return false;
    i += k.size();
    return true;
  };
  skip();
  if (!keyword(QLatin1StringView("select")) || !skip() || !keyword(QLatin1StringView("*")) ||
      !skip() || !keyword(QLatin1StringView("from")) || !skip())
    return {};
  const qsizetype start = i;
  if (i < n && word(statement[i]) && !statement[i].isDigit())
    while (i < n && word(statement[i])) ++i;
  const QStringView table = statement.sliced(start, i - start);
  skip();
  if (i < n && statement[i] == u';') ++i;
  skip();
  return i == n ? table.toString() : QString();
}

bool IsRowidName(const QString& column) {
  if (column.size() != 3 && column.size() != 5 && column.size() != 7) return false;
  return column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
         column.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0 ||
         column.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0;
}

template <typename Name>
int ColumnIndex(const QStringList& columns, const Name& column) {
  // Mostly named as they are: a plain comparison first.
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i] == column) return i;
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
  switch (kind()) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
      return Int32(std::get<qlonglong>(value_));
    case Kind::Real:
      return Int32(std::get<double>(value_));
    case Kind::Text: {
      // A number in C notation, blanks around it allowed; nothing but
      // blanks reads as 0, as NULL does.
      const QString text = std::get<QString>(value_).trimmed();
      if (text.isEmpty()) return 0;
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
  switch (kind()) {
    case Kind::Null:
      return QString(QLatin1String(""));
    case Kind::Integer:
      return QString::number(std::get<qlonglong>(value_));
    case Kind::Real:
      return RealText(std::get<double>(value_));
    case Kind::Text:
      return std::get<QString>(value_);
    case Kind::Blob:
      break;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// RecordSet

std::optional<DatabaseField> RecordSet::Field(const QString& column) const {
  const DatabaseField* f = FieldAt(database::ColumnIndex(columns_, column));
  if (!f) return std::nullopt;
  return *f;
}

int RecordSet::ColumnIndex(QLatin1StringView column) const {
  return database::ColumnIndex(columns_, column);
}

const DatabaseField* RecordSet::FieldAt(int i) const {
  if (!row_ || i < 0 || i >= int(row_->size())) return nullptr;
  return &(*row_)[static_cast<std::size_t>(i)];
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
  Succeeded();
  return true;
}

bool RecordSet::SetField(const QString& column, const QVariant& value) {
  if (!editing_) {
    error_ = QStringLiteral("riga non in modifica");
    return false;
  }
  int i = database::ColumnIndex(columns_, column);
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
  const int n = int(edits_.size());
  QString sql = QStringLiteral("UPDATE ");
  sql.reserve(48 + 24 * n);
  AppendName(sql, table_);
  sql += QLatin1String(" SET ");
  for (int i = 0; i < n; ++i) {
    if (i > 0) sql += QLatin1String(", ");
    AppendName(sql, edits_[i].first);
    sql += QLatin1String(" = ?");
  }
  // The row comes back as stored, each value in the kind its column gave it.
  sql += QLatin1String(" WHERE _rowid_ = ? RETURNING *");
  Statement q(*connection_, sql);
  const bool bound =
      q.Bind(n + 1, [&](int i) -> const QVariant& { return i < n ? edits_[i].second : rowid_; });
  edits_.clear();
  int rc = bound ? q.Step() : SQLITE_ERROR;
  std::optional<Row> written;
  for (; rc == SQLITE_ROW; rc = q.Step()) written = RowOf(q.get());
  if (rc != SQLITE_DONE) {
    error_ = q.Error();
    code_ = q.Code();
    return false;
  }
  const int changed = sqlite3_changes(connection_->handle);
  if (changed != 1 || !written || written->size() != row_->size()) {
    error_ = QStringLiteral("righe aggiornate: %1").arg(changed);
    code_ = 0;
    return false;
  }
  row_ = std::move(written);
  Succeeded();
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

bool Database::Fail(const QString& message, int code) {
  error_ = message;
  code_ = code;
  return false;
}

bool Database::Open() {
  connection_.reset();
  if (file_.isEmpty()) return Fail(QStringLiteral("nessun file"));
  if (!CheckEveryOpen())
    return Fail(QStringLiteral("SQLite non consente di controllare i file che apre"));
  auto connection = std::make_shared<Connection>();
  connection->deadline =
      deadline_.value_or(std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs));
  // mode=rw: a missing file fails instead of being created.
  const QByteArray uri = FileUri(file_) + "?mode=rw";
  const int rc =
      sqlite3_open_v2(uri.constData(), &connection->handle,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  // The handle, made even when the open fails, goes with the connection.
  if (rc != SQLITE_OK)
    return Fail(connection->handle ? QString::fromUtf8(sqlite3_errmsg(connection->handle))
                                   : QString::fromUtf8(sqlite3_errstr(rc)),
                connection->handle ? sqlite3_extended_errcode(connection->handle) : rc);
  if (!Guard(connection.get()))
    return Fail(QStringLiteral("SQLite non consente di proteggere la connessione"));
  connection_ = std::move(connection);
  return true;
}

bool Database::Connect() {
  connection_.reset();
  if (auto reason = NotSqliteFile(file_)) return Fail(*reason);
  if (!Open()) return false;
  // The header alone is not enough: the schema must read too. SQLite's own
  // reading of the schema and ours share one read of the file: a statement
  // that needs no schema (its version), held at its row, keeps the read open
  // meanwhile.
  bool read = false;
  {
    Statement version(*connection_, QStringLiteral("PRAGMA schema_version"));
    if (version.Step() != SQLITE_ROW)
      Fail(version.Error(), version.Code());
    else
      read = ReadSchema();
  }
  if (!read) connection_.reset();
  return read;
}

bool Database::ReadSchema() {
  schema_.clear();
  indexes_ = 0;
  int indexes = 0;
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  Statement q(*connection_, QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
  // Whatever is stored, as text (a blob's bytes too).
  auto text = [&q](int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), column));
    return QByteArrayView(bytes, bytes ? sqlite3_column_bytes(q.get(), column) : 0);
  };
  int rc = q.Step();
  for (; rc == SQLITE_ROW; rc = q.Step()) {
    const QByteArrayView type = text(0);
    if (type == "index")
      ++indexes;
    else
      schema_.push_back(
          {QString::fromUtf8(type), QString::fromUtf8(text(1)), QString::fromUtf8(text(2))});
  }
  if (rc != SQLITE_DONE) {
    schema_.clear();
    return Fail(q.Error(), q.Code());
  }
  indexes_ = indexes;
  Succeeded();
  return true;
}

std::optional<bool> Database::TableComputes(const QString& table) {
  if (!connection_) {
    Fail(QStringLiteral("database non connesso"));
    return std::nullopt;
  }
  // A generated column: table_xinfo's hidden is 2 (virtual) or 3 (stored).
  {
    QString sql = QStringLiteral("PRAGMA table_xinfo(");
    AppendName(sql, table);
    sql += u')';
    Statement q(*connection_, sql);
    int rc = q.Step();
    for (; rc == SQLITE_ROW; rc = q.Step()) {
      const int hidden = sqlite3_column_int(q.get(), 6);
      if (hidden == 2 || hidden == 3) return true;
    }
    if (rc != SQLITE_DONE) {
      Fail(q.Error(), q.Code());
      return std::nullopt;
    }
  }
  if (indexes_ > 0) {
    // All the indexes in one statement, however many: one with a WHERE, or
    // one made by CREATE INDEX (origin "c") on an expression (cid -2).
    static const QString kIndexes = QStringLiteral(
        "SELECT 1 FROM pragma_index_list(?1) WHERE partial UNION ALL "
        "SELECT 1 FROM pragma_index_list(?1) AS l, pragma_index_xinfo(l.name) AS x "
        "WHERE l.origin = 'c' AND x.cid = -2 LIMIT 1");
    Statement q(*connection_, kIndexes);
    const int rc = q.Bind({table}) ? q.Step() : SQLITE_ERROR;
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      Fail(q.Error(), q.Code());
      return std::nullopt;
    }
  }
  Succeeded();
  return false;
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
  Succeeded();
  return true;
}

bool Database::SQLExecute(const QString& statement, const QVariantList& values) {
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  Statement q(*connection_, statement);
  if (!q.Bind(values) || !q.Run()) return Fail(q.Error(), q.Code());
  Succeeded();
  return true;
}

std::unique_ptr<RecordSet> Database::SQLSelect(const QString& statement,
                                               const QVariantList& values) {
  return Select(statement, values, true);
}

std::unique_ptr<RecordSet> Database::SQLSelectReadOnly(const QString& statement,
                                                       const QVariantList& values) {
  return Select(statement, values, false);
}

std::unique_ptr<RecordSet> Database::Select(const QString& statement, const QVariantList& values,
                                            bool editable) {
  if (!connection_) {
    Fail(QStringLiteral("database non connesso"));
    return nullptr;
  }
  auto rs = std::make_unique<RecordSet>();
  rs->connection_ = connection_;
  int first = 0;  // first column of the caller's own
  std::optional<Statement> q;
  int rc = SQLITE_ERROR;
  const QString table = editable && values.isEmpty() ? PlainTable(statement) : QString();
  if (!table.isEmpty()) {
    // The same rows with their key in front, so that the row can be written back.
    QString sql = QStringLiteral("SELECT _rowid_, * FROM ");
    AppendName(sql, table);
    q.emplace(*connection_, sql);
    rc = q->Step();
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      first = 1;
      rs->table_ = table;
    }
  }
  if (first == 0) {
    q.emplace(*connection_, statement);
    rc = q->Bind(values) ? q->Step() : SQLITE_ERROR;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Fail(q->Error(), q->Code());
    return nullptr;
  }
  sqlite3_stmt* st = q->get();
  const int n = sqlite3_column_count(st);
  rs->columns_.reserve(n - first);
  for (int i = first; i < n; ++i) rs->columns_ << QString::fromUtf8(sqlite3_column_name(st, i));
  if (rc == SQLITE_ROW) {
    rs->row_ = RowOf(st, first);
    if (first == 1 && sqlite3_column_type(st, 0) == SQLITE_INTEGER)
      rs->rowid_ = qlonglong(sqlite3_column_int64(st, 0));
  }
  // A table whose own columns shadow the key cannot be written back safely.
  for (const auto& c : rs->columns_)
    if (IsRowidName(c)) rs->table_.clear();
  if (!rs->rowid_.isValid()) rs->table_.clear();
  Succeeded();
  return rs;
}

bool Database::InsertRecord(const QString& table, const DatabaseRecord& record) {
  if (!connection_) return Fail(QStringLiteral("database non connesso"));
  const auto& columns = record.columns();
  const int n = int(columns.size());
  QString sql = QStringLiteral("INSERT INTO ");
  sql.reserve(48 + 24 * n);
  AppendName(sql, table);
  if (n == 0) {
    sql += QLatin1String(" DEFAULT VALUES");
  } else {
    sql += QLatin1String(" (");
    for (int i = 0; i < n; ++i) {
      if (i > 0) sql += QLatin1String(", ");
      AppendName(sql, columns[i].first);
    }
    sql += QLatin1String(") VALUES (?");
    for (int i = 1; i < n; ++i) sql += QLatin1String(", ?");
    sql += u')';
  }
  Statement q(*connection_, sql);
  if (!q.Bind(n, [&](int i) -> const QVariant& { return columns[i].second; }) || !q.Run())
    return Fail(q.Error(), q.Code());
  Succeeded();
  return true;
}

bool Database::BeginTransaction() { return SQLExecute(QStringLiteral("BEGIN IMMEDIATE")); }
bool Database::Commit() { return SQLExecute(QStringLiteral("COMMIT")); }
bool Database::Rollback() { return SQLExecute(QStringLiteral("ROLLBACK")); }

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace database
