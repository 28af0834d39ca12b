#pragma once

#include "core/database/function_ref.h"
#include "core/database/row_reader.h"
#include "core/database/sql_value.h"
#include "core/database/table.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvi {

template <class T>
class QueryStream;
class QueryStreamState;

/// SQL text as UTF-8: a literal, a std::string or a QString.
class SqlText {
public:
  SqlText(const char* sql) : view_(sql) {}
  SqlText(std::string_view sql) : view_(sql) {}
  SqlText(const std::string& sql) : view_(sql) {}
  SqlText(const QString& sql) : owned_(sql.toStdString()), owns_(true) {}
  [[nodiscard]] std::string_view view() const { return owns_ ? std::string_view(owned_) : view_; }

private:
  std::string owned_;
  std::string_view view_;
  bool owns_ = false;
};

/// One SQLite connection to one database file, used from one thread (the
/// thread of its first statement). It opens lazily: nothing touches the
/// disk until the first statement, which runs the set-up once; a failed
/// set-up fails that statement and every later one with the same error.
///
/// Statements are prepared once and cached. Every write that commits is
/// announced, by table, to the query streams of every connection of the same
/// file in this process (see watch()). SQLite errors are thrown as
/// SqliteException, refused companions as InvalidDataException: DAOs let
/// them through, repositories turn them into failures.
class DatabaseConnection {
public:
  struct Setup {
    /// Gives the file to open (":memory:" for a private in-memory database);
    /// runs at the first statement, before the file is opened.
    std::function<QString()> resolveFile;
    /// Runs on the raw connection before any other statement (its pragmas).
    std::function<void(DatabaseConnection&)> configure;
    /// Runs once after `configure`: creation, upgrade and opening steps.
    std::function<void(DatabaseConnection&)> open;
  };

  explicit DatabaseConnection(Setup setup);
  /// A private in-memory database, for tools and tests.
  [[nodiscard]] static std::unique_ptr<DatabaseConnection> inMemory();
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  /// Opens now if not yet open; throws the opening's error.
  void ensureOpen();
  [[nodiscard]] bool isOpen() const;
  /// Finalises the statements and closes the file; later statements fail.
  /// Query streams of this connection stop. Safe to call twice. Call it on
  /// the connection's thread (or once that thread has finished); a
  /// QueryStream must not be listened to after its connection is destroyed.
  void close();
  /// The opened file ("" before the opening).
  [[nodiscard]] QString filePath() const;
  /// A new connection to this one's file, with its pragmas (not its opening
  /// steps), for another thread to use and close; opened at its first
  /// statement. Null before this one is open and for a private in-memory
  /// database, which no other connection can see.
  [[nodiscard]] std::unique_ptr<DatabaseConnection> openSibling() const;

  // Plain statements. `args` bind to the ?-parameters in order.

  /// Runs one statement to its end; returns the rows it changed.
  qint64 execute(SqlText sql, const SqlArgs& args = {});
  /// Runs several statements separated by semicolons, without arguments.
  void executeScript(SqlText sql);
  [[nodiscard]] std::vector<SqlRow> query(SqlText sql, const SqlArgs& args = {});
  /// The first column of the first row, or none when there is no row.
  [[nodiscard]] std::optional<SqlValue> scalar(SqlText sql, const SqlArgs& args = {});
  /// Calls `onRow` for each result row (the reader is valid inside the call only).
  void forEachRow(SqlText sql, const SqlArgs& args, FunctionRef<void(const RowReader&)> onRow);

  [[nodiscard]] int userVersion();
  void setUserVersion(int version);
  [[nodiscard]] qint64 lastInsertRowId() const;

  /// Names the content of the file as this connection sees it: it changes
  /// with every write this connection commits and every commit of another
  /// connection to the file. Equal stamps mean nothing was written between
  /// them. None inside a transaction, where uncommitted writes may still be
  /// rolled back.
  struct ContentStamp {
    quint64 ownCommits = 0;
    qint64 otherCommits = 0;
    friend bool operator==(const ContentStamp&, const ContentStamp&) = default;
  };
  [[nodiscard]] std::optional<ContentStamp> contentStamp();

  // Typed reads and writes over a declared table.

  /// The rows of `sql` mapped through the table (columns by name, or as
  /// "prefix.column" when a prefix is given).
  template <class TableT>
  [[nodiscard]] std::vector<typename TableT::RowType> select(const TableT& table, SqlText sql,
                                                             const SqlArgs& args = {}, QStringView prefix = {}) {
    std::vector<typename TableT::RowType> rows;
    forEachRow(sql, args, [&](const RowReader& r) { rows.push_back(table.map(r, prefix)); });
    return rows;
  }

  /// The first mapped row, or none.
  template <class TableT>
  [[nodiscard]] std::optional<typename TableT::RowType> selectFirst(const TableT& table, SqlText sql,
                                                                    const SqlArgs& args = {}) {
    std::optional<typename TableT::RowType> row;
    forEachRow(sql, args, [&](const RowReader& r) {
      if (!row) row = table.map(r);
    });
    return row;
  }

  /// Inserts the present slots (and client defaults) after the integrity
  /// check; returns the new row's rowid.
  template <class TableT>
  qint64 insert(const TableT& table, const typename TableT::CompanionType& c, InsertMode mode = InsertMode::insert) {
    table.validateIntegrity(c, true);
    const ColumnMask mask = table.insertMask(c);
    runTypedWrite(table, static_cast<int>(mode), mask, {}, [&] { return table.insertSql(mask, mode); },
                  [&](sqlite3_stmt* s) { table.bind(s, c, mask, 1); });
    return lastInsertRowId();
  }

  /// Inserts, or on a conflict of `target` (the primary key when empty)
  /// replaces the stored row's columns with the present ones.
  template <class TableT>
  void insertOnConflictUpdate(const TableT& table, const typename TableT::CompanionType& c,
                              const QStringList& target = {}) {
    table.validateIntegrity(c, true);
    const ColumnMask mask = table.insertMask(c);
    const QStringList on = target.isEmpty() ? table.primaryKey() : target;
    runTypedWrite(table, kUpsertKind, mask, on.join(u',').toStdString(), [&] { return table.upsertSql(mask, on); },
                  [&](sqlite3_stmt* s) { table.bind(s, c, mask, 1); });
  }

  /// Updates the present slots of the rows matching `where` (SQL after
  /// WHERE, with its own ?-parameters after the slots'); returns the rows
  /// changed. A companion with nothing present runs no statement.
  template <class TableT>
  qint64 update(const TableT& table, const typename TableT::CompanionType& c, SqlText where,
                const SqlArgs& args = {}) {
    table.validateIntegrity(c, false);
    const ColumnMask mask = table.presentMask(c);
    if (mask.none()) return 0;
    const QString whereText = QString::fromUtf8(where.view().data(), static_cast<qsizetype>(where.view().size()));
    return runTypedWrite(table, kUpdateKind, mask, std::string(where.view()),
                         [&] { return table.updateSql(mask, whereText); },
                         [&](sqlite3_stmt* s) { bindArgs(s, args, table.bind(s, c, mask, 1)); });
  }

  // Transactions.

  /// Runs `body` in a transaction: the outermost as BEGIN IMMEDIATE …
  /// COMMIT, a nested one as a savepoint. An exception rolls the level back
  /// and propagates. Query streams hear of the writes once, after the
  /// outermost commit.
  template <class F>
  decltype(auto) transaction(F&& body);
  [[nodiscard]] bool inTransaction() const;
  /// Runs `action` once the outermost transaction has committed, after the
  /// actions queued before it; at once when no transaction is open. A
  /// rollback drops the actions its level queued (a savepoint's, and all of
  /// them with the outermost). An action that throws is logged and the
  /// others still run. For side effects that must not outlive a rolled-back
  /// write: change notices, backup marks.
  void runAfterCommit(std::function<void()> action);

  // Query streams.

  /// A stream of `query()`'s result: it runs once when listened to and again
  /// after every commit (from any connection of this file in the process)
  /// that touched a table the query read. The tables are found by running
  /// the query; `alsoTables` adds others. Delivered on this connection's
  /// thread through its event loop, in commit order.
  template <class F>
  [[nodiscard]] auto watch(F&& query, QStringList alsoTables = {})
      -> QueryStream<std::decay_t<std::invoke_result_t<F&>>>;

  /// The data-access object of type Dao over this connection, built on
  /// first use (`Dao(DatabaseConnection&)`) and kept.
  template <class Dao>
  [[nodiscard]] Dao& dao();

  /// The raw handle for the C API (backup, pragmas the wrapper lacks).
  /// Opens the connection first.
  [[nodiscard]] sqlite3* handle();

  // Used by the transaction guard, the query streams and the typed writes.
  void beginLevel();
  void commitLevel();
  void rollbackLevel() noexcept;
  [[nodiscard]] int transactionDepth() const;
  void attachStream(const std::shared_ptr<QueryStreamState>& stream);
  void pushReadScope(std::vector<std::string>* tables);
  void popReadScope();
  static void bindArgs(sqlite3_stmt* stmt, const SqlArgs& args, int first);

  struct Core;

private:
  static constexpr int kUpsertKind = 10;
  static constexpr int kUpdateKind = 11;

  qint64 runTypedWrite(const TableInfo& table, int kind, const ColumnMask& mask, std::string extraKey,
                       FunctionRef<QString()> makeSql, FunctionRef<void(sqlite3_stmt*)> bind);
  void runCommittedActions();
  static void runAfterCommitAction(const std::function<void()>& action) noexcept;
  void* findDao(std::type_index type) const;
  void storeDao(std::type_index type, std::shared_ptr<void> dao);

  std::shared_ptr<Core> core_;
};

/// Rolls back when it leaves its scope without commit(): the transaction of
/// every write path. Nested guards use savepoints.
class TransactionGuard {
public:
  explicit TransactionGuard(DatabaseConnection& db);
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  void commit();

private:
  DatabaseConnection& db_;
  int depth_;
  bool done_ = false;
};

template <class F>
decltype(auto) DatabaseConnection::transaction(F&& body) {
  TransactionGuard guard(*this);
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    body();
    guard.commit();
  } else {
    auto result = body();
    guard.commit();
    return result;
  }
}

template <class Dao>
Dao& DatabaseConnection::dao() {
  const std::type_index type(typeid(Dao));
  if (void* found = findDao(type)) return *static_cast<Dao*>(found);
  auto made = std::make_shared<Dao>(*this);
  Dao& ref = *made;
  storeDao(type, std::shared_ptr<void>(std::move(made)));
  return ref;
}

}  // namespace quorvi

#include "core/database/query_stream.h"
