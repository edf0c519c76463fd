#pragma once

// The embedded single-file SQL database: SQLite, spoken to through its own C
// interface.
//
//   Database db;
//   db.SetDatabaseFile(path);
//   if (!db.Connect()) ...                 // an existing SQLite file, never creates one
//   auto rs = db.SQLSelect("select * from T");   // null when the select fails
//   rs->Field("Name")->StringValue();
//   rs->Edit(); rs->SetField("Name", v); rs->Update();
//
// Each Database owns one SQLite connection, closed when the Database and
// every record set made from it are gone. Values always travel as bound
// parameters. Every operation answers whether it succeeded;
// ErrorMessage() tells why the last one failed, ErrorCode() SQLite's result
// code for it. Every file SQLite opens beside a database (its journal, log
// and the log's index) is checked on the descriptor SQLite gets.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace database {

namespace detail {
struct Connection;
}

// One value of a record set's current row.
class DatabaseField {
 public:
  enum class Kind { Null, Integer, Real, Text, Blob };

  DatabaseField() = default;
  explicit DatabaseField(qlonglong v) : value_(v) {}
  explicit DatabaseField(double v) : value_(v) {}
  explicit DatabaseField(QString v) : value_(std::move(v)) {}
  explicit DatabaseField(QByteArray v) : value_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  // The value as a 32-bit integer: NULL and an empty text (or blanks) read
  // as 0, a text or a real as the whole number it holds. None for a blob,
  // another text that is no whole number, a fraction, or a number beyond 32
  // bits.
  std::optional<std::int32_t> IntegerValue() const;
  // The value as text: NULL reads as empty text, a number as its digits. None
  // for a blob.
  std::optional<QString> StringValue() const;
  // The value of a real number; none for any other kind.
  std::optional<double> RealValue() const {
    if (kind() != Kind::Real) return std::nullopt;
    return std::get<double>(value_);
  }

  // The same kind and the same value, as stored.
  bool operator==(const DatabaseField&) const = default;

 private:
  // In the order of Kind.
  std::variant<std::monostate, qlonglong, double, QString, QByteArray> value_;
};

// Text as text: a null QString would be bound as SQL NULL, so it becomes "".
inline QString NonNullText(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// A new row for Database::InsertRecord: named columns, in the order set.
class DatabaseRecord {
 public:
  void IntegerColumn(const QString& name, std::int32_t value) {
    columns_.emplace_back(name, value);
  }
  // Text, also when empty (a null QString is stored as '', not NULL).
  void Column(const QString& name, const QString& value) {
    columns_.emplace_back(name, NonNullText(value));
  }
  const std::vector<std::pair<QString, QVariant>>& columns() const { return columns_; }

 private:
  std::vector<std::pair<QString, QVariant>> columns_;
};

// The first row of a select. Rows of a plain "select * from <table>" can be
// edited and written back; other selects are read-only.
class RecordSet {
 public:
  using Row = std::vector<DatabaseField>;

  bool AtEnd() const { return !row_; }
  // The named column of the current row; none when there is no such column or no row.
  std::optional<DatabaseField> Field(const QString& column) const;
  // Where the named column is (case ignored), or -1: for FieldAt.
  int ColumnIndex(QLatin1StringView column) const;
  // Column i of the current row; null when there is no such column or no row.
  const DatabaseField* FieldAt(int i) const;
  // The current row as stored, every column; null when there is none. After
  // an Update, the row as it was written.
  const Row* CurrentRow() const { return row_ ? &*row_ : nullptr; }

  // Starts editing the current row (false when the row cannot be written back).
  bool Edit();
  bool SetField(const QString& column, const QVariant& value);
  // Writes the edited fields; true only when exactly the current row changed.
  bool Update();

  QString ErrorMessage() const { return error_; }
  // SQLite's extended result code behind the last failure; 0 for one of our own.
  int ErrorCode() const { return code_; }

 private:
  friend class Database;
  void Succeeded() {
    error_.clear();
    code_ = 0;
  }

  std::shared_ptr<detail::Connection> connection_;
  QString table_;  // empty: read-only
  QStringList columns_;
  std::optional<Row> row_;
  QVariant rowid_;
  bool editing_ = false;
  std::vector<std::pair<QString, QVariant>> edits_;
  QString error_;
  int code_ = 0;
};

class Database {
 public:
  // How long a statement waits for a file locked by another connection.
  static constexpr int kBusyTimeoutMs = 250;
  // The most one value read, or one row written, may hold: 128 KiB, what a
  // text field shows within a second and then edits without a stall.
  static constexpr int kMaxValueBytes = 128 << 10;
  // How long the work on one connection may run, from its open: a
  // statement still running then is stopped. SetDeadline sets another end.
  static constexpr int kDeadlineMs = 1000;

  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void SetDatabaseFile(const QString& path);
  QString DatabaseFile() const { return file_; }
  // When the work on the connections made from now on must end (several
  // connections of one operation can share one end).
  void SetDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

  // True only when the file exists and reads as an SQLite database, its
  // schema read into Schema(). Never creates a file; an empty file does not
  // connect.
  bool Connect();
  // Creates a new, empty database file (refused when anything already
  // bears its name) and leaves this object connected to it.
  bool CreateDatabaseFile();

  // One statement, its ? placeholders bound in order to values.
  bool SQLExecute(const QString& statement, const QVariantList& values = {});
  // Null when the select fails; otherwise its first row is current (AtEnd() when none).
  std::unique_ptr<RecordSet> SQLSelect(const QString& statement, const QVariantList& values = {});
  // The same, for reading only: the statement runs as it stands, its rows
  // never editable (a plain select does not fetch the key that writing back needs).
  std::unique_ptr<RecordSet> SQLSelectReadOnly(const QString& statement,
                                               const QVariantList& values = {});
  bool InsertRecord(const QString& table, const DatabaseRecord& record);

  // A write transaction, taken at once so that a lock held elsewhere is met here.
  bool BeginTransaction();
  bool Commit();
  bool Rollback();

  // The file's tables, views and triggers, as read by Connect() or, again,
  // by ReadSchema() (inside a transaction, the schema the next write meets).
  struct SchemaEntry {
    QString type;  // "table", "view" or "trigger"
    QString name;
    QString sql;  // the statement that made it
  };
  const std::vector<SchemaEntry>& Schema() const { return schema_; }
  // How many indexes the schema read holds (they are not in Schema()).
  int IndexCount() const { return indexes_; }
  bool ReadSchema();

  // Whether reading or writing a row of table makes SQLite work out
  // something the schema holds: a generated column, an index on an
  // expression or with a WHERE. None when it cannot be told.
  std::optional<bool> TableComputes(const QString& table);

  QString ErrorMessage() const { return error_; }
  // SQLite's extended result code behind the last failure; 0 for one of our own.
  int ErrorCode() const { return code_; }

 private:
  std::unique_ptr<RecordSet> Select(const QString& statement, const QVariantList& values,
                                    bool editable);
  bool Open();
  bool Fail(const QString& message, int code = 0);
  void Succeeded() {
    error_.clear();
    code_ = 0;
  }

  QString file_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::shared_ptr<detail::Connection> connection_;
  std::vector<SchemaEntry> schema_;
  int indexes_ = 0;  // how many indexes the schema read holds
  QString error_;
  int code_ = 0;
};

// Called once at start-up: a write beyond the process's file-size limit
// (ulimit -f) then fails with an error the save reports, instead of SIGXFSZ
// ending the program.
void IgnoreFileSizeSignal();

}  // namespace database
