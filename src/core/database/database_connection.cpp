/*
 * Runs SQL on one lazily opened SQLite handle, caches the prepared statements and tells query
 * streams which tables a commit changed. A call opens the connection if needed, leases a
 * statement, binds it and steps it in Core::run. Names of written tables gather in `pending`, move
 * to `committed` at the commit and are published to the file's channel once no transaction is
 * open. The channel calls back into Core::deliver, which reruns the started streams that read one
 * of those tables. Transaction levels keep marks into the pending names and queued actions, so a
 * rolled-back savepoint can cut off what it added.
 */
#include "core/database/database_connection.h"

#include "core/database/database_exceptions.h"
#include "core/database/statement_io.h"
#include "core/database/table_change_channel.h"
#include "core/utils/log.h"
#include "core/utils/search_text.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace quorvi {

namespace {

// Checked before a new text is cached: with 400 entries present, the next unknown text first
// clears out every statement not in use.
constexpr size_t kStatementCacheLimit = 400;

}  // namespace

// Named: the connection's core, a type of the header, holds them.
namespace database_connection_detail {

struct PreparedStatement {
  sqlite3_stmt* stmt = nullptr;
  std::string sql;
  std::vector<std::string> reads;   // tables the statement reads
  std::vector<std::string> writes;  // tables its own SQL writes (not its triggers)
  ResultColumnCache columns;
  bool readonly = true;
  bool inUse = false;

  ~PreparedStatement() { sqlite3_finalize(stmt); }
};

// Together with std::equal_to<> this lets the statement map be searched by string_view, without
// building a std::string for each lookup.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Identifies a typed write without building its SQL. `extra` holds the part of the text that the
// mask does not determine: the conflict columns of an upsert or the WHERE text of an update.
// Tables compare by address, so a TableInfo passed here must outlive the cache entries made for
// it.
struct WriteKey {
  const TableInfo* table;
  int kind;
  ColumnMask mask;
  std::string extra;
  bool operator==(const WriteKey&) const = default;
};

struct WriteKeyHash {
  size_t operator()(const WriteKey& k) const {
    size_t h = std::hash<const void*>{}(k.table);
    h ^= std::hash<int>{}(k.kind) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<ColumnMask>{}(k.mask) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<std::string>{}(k.extra) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
  }
};

}  // namespace database_connection_detail

namespace {

using database_connection_detail::PreparedStatement;
using database_connection_detail::StringHash;
using database_connection_detail::WriteKey;
using database_connection_detail::WriteKeyHash;

std::string lowerAscii(const char* name) {
  std::string s(name != nullptr ? name : "");
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Adds a name in lower case unless it is present. The search starts at the back because the update
// hook calls this for each row, usually with the table added last. Names are only appended, which
// is what allows a savepoint to undo its additions by cutting the list to an earlier length.
void addName(std::vector<std::string>& names, const char* name) {
  if (name == nullptr || *name == '\0') return;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (sqlite3_stricmp(it->c_str(), name) == 0) return;
  }
  names.push_back(lowerAscii(name));
}

void addNames(std::vector<std::string>& into, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    if (std::find(into.begin(), into.end(), n) == into.end()) into.push_back(n);
  }
}

// Accepts what may follow the first statement: "SELECT 1; " passes, while "SELECT 1; SELECT 2"
// does not. A comment after the semicolon is refused too.
bool onlyBlanks(const char* tail) {
  for (; tail != nullptr && *tail != '\0'; ++tail) {
    if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') return false;
  }
  return true;
}

}  // namespace

struct DatabaseConnection::Core {
  // Nothing leads back to `fresh`: a failed connection keeps rethrowing its first error until it
  // is closed, and a closed one stays closed.
  enum class State { fresh, opening, open, failed, closed };

  explicit Core(Setup s) : setup(std::move(s)) {}

  Setup setup;
  State state = State::fresh;
  std::exception_ptr failure;
  std::unique_ptr<SQLite::Database> database;
  sqlite3* db = nullptr;
  QThread* thread = nullptr;
  QString path;

  // Owns the statements through pointers, so a rehash does not move them and the raw pointers in
  // `writeStatements` and in leases stay valid.
  std::unordered_map<std::string, std::unique_ptr<PreparedStatement>, StringHash, std::equal_to<>> statements;
  std::unordered_map<WriteKey, PreparedStatement*, WriteKeyHash> writeStatements;
  PreparedStatement* capturing = nullptr;

  int depth = 0;
  quint64 commits = 0;
  // One entry per open level: the length of `pending` when the level began. If the outer level
  // wrote two tables and a savepoint adds a third, rolling back the savepoint cuts the list from 3
  // to 2. `afterCommitMarks` does the same for queued actions.
  std::vector<size_t> savepointMarks;
  std::vector<std::function<void()>> afterCommit;
  std::vector<size_t> afterCommitMarks;
  ChangedTables pending;
  ChangedTables committed;
  std::vector<std::vector<std::string>*> readScopes;

  std::vector<std::weak_ptr<QueryStreamState>> streams;
  std::unique_ptr<QObject> dispatcher;
  std::shared_ptr<TableChangeChannel> channel;
  int listenerId = 0;

  // Teardown leaves these alone, so a reference handed out by dao() stays valid after close().
  // Growth of the vector moves the shared pointers, not the objects.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> daos;

  // --- SQLite callbacks -------------------------------------------------

  static void onUpdate(void* ctx, int, const char*, const char* table, sqlite3_int64) {
    addName(static_cast<Core*>(ctx)->pending, table);
  }
  static int onCommit(void* ctx) {
    auto* core = static_cast<Core*>(ctx);
    ++core->commits;
    addNames(core->committed, core->pending);
    core->pending.clear();
    return 0;
  }
  static void onRollback(void* ctx) { static_cast<Core*>(ctx)->pending.clear(); }
  // search_fold(text): the folded form searches compare (SearchText), so a
  // LIKE over folded column and folded pattern finds the ways Arabic is typed.
  // Only queries use it; no index, view or trigger may, since other tools
  // opening the file do not have it.
  static void onSearchFold(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
    // The text is fetched before its size, because this call may convert the value to UTF-16 and
    // the byte count must describe the converted form. Six bytes are three char16_t units, hence
    // the division by 2 below.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    if (text == nullptr) {
      sqlite3_result_null(ctx);
      return;
    }
    const QString folded = SearchText::normalize(QStringView(text, bytes / 2));
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `folded` dies when the
    // function returns.
    sqlite3_result_text16(ctx, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
  }
  // Records the tables a statement touches while prepareNew() compiles it, and denies nothing. At
  // other times `capturing` is null, so scripts and SQLite's own re-preparation after a schema
  // change add no names.
  static int onAuthorize(void* ctx, int action, const char* a, const char*, const char*, const char* trigger) {
    auto* core = static_cast<Core*>(ctx);
    PreparedStatement* p = core->capturing;
    if (p == nullptr || a == nullptr) return SQLITE_OK;
    if (sqlite3_strnicmp(a, "sqlite_", 7) == 0) return SQLITE_OK;
    switch (action) {
      case SQLITE_READ: addName(p->reads, a); break;
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
        // Rows written by triggers and cascades reach the update hook; the
        // statement's own target is also noted here because a DELETE
        // without WHERE empties a table without calling that hook.
        if (trigger == nullptr) addName(p->writes, a);
        break;
      default: break;
    }
    return SQLITE_OK;
  }

  // --- opening and closing ----------------------------------------------

  void checkThread() {
    QThread* current = QThread::currentThread();
    if (thread == nullptr) thread = current;
    else if (thread != current) {
      throw DatabaseException(QStringLiteral("a database connection was used from a thread other than its own"));
    }
  }

  void ensureOpen(DatabaseConnection& self) {
    checkThread();
    switch (state) {
      case State::open:
      case State::opening: return;
      case State::failed: std::rethrow_exception(failure);
      case State::closed: throw DatabaseException(QStringLiteral("the database connection is closed"));
      case State::fresh: break;
    }
    // Set before the set-up callbacks run: their own statements come back through ensureOpen() and
    // must pass instead of opening again.
    state = State::opening;
    try {
      path = setup.resolveFile ? setup.resolveFile() : QStringLiteral(":memory:");
      try {
        database = std::make_unique<SQLite::Database>(
            path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
      } catch (const SQLite::Exception& e) {
        throw SqliteException(e.getExtendedErrorCode(), QString::fromUtf8(e.what()));
      }
      db = database->getHandle();
      sqlite3_extended_result_codes(db, 1);
      sqlite3_update_hook(db, &Core::onUpdate, this);
      sqlite3_commit_hook(db, &Core::onCommit, this);
      sqlite3_rollback_hook(db, &Core::onRollback, this);
      sqlite3_set_authorizer(db, &Core::onAuthorize, this);
      sqlite3_create_function_v2(db, "search_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                 nullptr, &Core::onSearchFold, nullptr, nullptr, nullptr);
      const bool memory = path == u":memory:" || path.isEmpty();
      // An in-memory database gets a key of its own, while different spellings of one file's path
      // share a channel. The canonical path is taken after the opening because Qt returns an empty
      // string for a file that does not exist.
      const QString key = memory ? QStringLiteral("memory:%1").arg(reinterpret_cast<quintptr>(this))
                                 : QFileInfo(path).canonicalFilePath();
      channel = TableChangeChannel::forKey(key);
      if (dispatcher) listen();
      if (setup.configure) setup.configure(self);
      if (setup.open) setup.open(self);
      state = State::open;
    } catch (...) {
      failure = std::current_exception();
      teardown();
      state = State::failed;
      throw;
    }
  }

  // Called from both the opening and attachStream(), because either may come first: it does
  // nothing until the channel exists, and an id other than 0 prevents a second registration. The
  // callback holds the core weakly, so a late notice does not keep it alive.
  void listen() {
    if (!channel || listenerId != 0) return;
    std::weak_ptr<Core> weak = self.lock();
    listenerId = channel->addListener(dispatcher.get(), [weak](const ChangedTables& tables) {
      if (auto core = weak.lock()) core->deliver(tables);
    });
  }

  void teardown() {
    if (channel && listenerId != 0) channel->removeListener(listenerId);
    listenerId = 0;
    dispatcher.reset();
    channel.reset();
    // The raw pointers go before the statements they point to, and the statements before the
    // database, since sqlite3_close refuses a handle that still has unfinalised statements.
    writeStatements.clear();
    statements.clear();
    streams.clear();
    if (db != nullptr) {
      sqlite3_update_hook(db, nullptr, nullptr);
      sqlite3_commit_hook(db, nullptr, nullptr);
      sqlite3_rollback_hook(db, nullptr, nullptr);
      sqlite3_set_authorizer(db, nullptr, nullptr);
    }
    database.reset();
    db = nullptr;
    depth = 0;
    savepointMarks.clear();
    afterCommit.clear();
    afterCommitMarks.clear();
    pending.clear();
    committed.clear();
  }

  // --- statements -------------------------------------------------------

  std::unique_ptr<PreparedStatement> prepareNew(std::string_view sql) {
    auto p = std::make_unique<PreparedStatement>();
    p->sql.assign(sql);
    const char* tail = nullptr;
    // The authorizer runs inside the prepare call, so `capturing` is set just around it. The text
    // compiled is the copy in `p`, whose terminating null also ends the scan of `tail`.
    capturing = p.get();
    const int rc = sqlite3_prepare_v3(db, p->sql.data(), static_cast<int>(p->sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &p->stmt, &tail);
    capturing = nullptr;
    if (rc != SQLITE_OK) throw SqliteException::fromConnection(db, rc, QString::fromStdString(p->sql));
    if (!onlyBlanks(tail)) {
      throw DatabaseException(QStringLiteral("one statement per call; use executeScript for several"));
    }
    p->readonly = p->stmt == nullptr || sqlite3_stmt_readonly(p->stmt) != 0;
    return p;
  }

  void trimCache() {
    if (statements.size() < kStatementCacheLimit) return;
    // Cleared whole because its raw pointers may refer to statements erased on the next line.
    // Statements in use survive, and typed writes register theirs again at their next run.
    writeStatements.clear();
    std::erase_if(statements, [](const auto& entry) { return !entry.second->inUse; });
  }

  /// The cached statement of this text, or a private one while it is in use.
  struct Lease {
    PreparedStatement* p = nullptr;
    std::unique_ptr<PreparedStatement> own;
    Lease() = default;
    // Empties the source's pointer, so that the destructor of a moved-from lease does not reset a
    // statement the new lease is using.
    Lease(Lease&& o) noexcept : p(std::exchange(o.p, nullptr)), own(std::move(o.own)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (p == nullptr || p->stmt == nullptr) return;
      sqlite3_reset(p->stmt);
      sqlite3_clear_bindings(p->stmt);
      p->inUse = false;
    }
  };

  // A row callback may run the same SQL again while the outer statement is still stepping. Sharing
  // it would reset the outer loop, so the inner call gets a private statement that is finalised
  // with its lease.
  Lease acquire(std::string_view sql) {
    Lease lease;
    if (auto it = statements.find(sql); it != statements.end()) {
      if (!it->second->inUse) {
        lease.p = it->second.get();
      } else {
        lease.own = prepareNew(sql);
        lease.p = lease.own.get();
      }
    } else {
      trimCache();
      auto made = prepareNew(sql);
      lease.p = made.get();
      statements.emplace(std::string(sql), std::move(made));
    }
    lease.p->inUse = true;
    return lease;
  }

  /// Steps to the end; returns the rows changed.
  qint64 run(Lease& lease, FunctionRef<void(const RowReader&)>* onRow) {
    PreparedStatement& p = *lease.p;
    if (p.stmt == nullptr) return 0;  // only blanks or a comment
    if (!readScopes.empty()) addNames(*readScopes.back(), p.reads);
    bool first = true;
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
      if (onRow == nullptr) continue;
      if (first) {
        // Done after the first step, not before, because that step may re-prepare the statement
        // after a schema change and so alter its columns.
        p.columns.refresh(p.stmt);
        first = false;
      }
      (*onRow)(RowReader(p.stmt, &p.columns));
    }
    if (rc != SQLITE_DONE) throw SqliteException::fromConnection(db, rc, QString::fromStdString(p.sql));
    qint64 changes = 0;
    if (!p.readonly && !p.writes.empty()) {
      changes = sqlite3_changes64(db);
      if (changes > 0) {
        // Outside a transaction the commit hook has already run when the step ends, so the names
        // go straight to `committed`. Inside one they wait in `pending` for the commit or
        // rollback.
        auto& into = sqlite3_get_autocommit(db) != 0 ? committed : pending;
        addNames(into, p.writes);
      }
    }
    afterStatement();
    return changes;
  }

  void exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) throw SqliteException::fromConnection(db, rc, QString::fromStdString(sql));
  }

  /// Announces what the last commit changed, once no transaction is open.
  void afterStatement() {
    if (committed.empty() || sqlite3_get_autocommit(db) == 0) return;
    // Swapped out before publishing, so a statement run as a consequence finds the list empty and
    // does not announce the same tables again.
    ChangedTables tables;
    tables.swap(committed);
    if (channel) channel->publish(tables);
  }

  // --- streams ----------------------------------------------------------

  void deliver(const ChangedTables& tables) {
    if (state != State::open) return;
    // Strong references are collected first because a rerun may attach or release streams and so
    // change `streams` during the loop. Streams not yet started are skipped; their first run,
    // queued by attachStream(), reads the new data anyway.
    std::vector<std::shared_ptr<QueryStreamState>> live;
    std::erase_if(streams, [](const auto& w) { return w.expired(); });
    for (const auto& w : streams) {
      if (auto s = w.lock()) live.push_back(std::move(s));
    }
    for (const auto& s : live) {
      if (!s->cancelled() && s->started() && s->concerns(tables)) s->run();
    }
  }

  std::weak_ptr<Core> self;
};

// --- DatabaseConnection ---------------------------------------------------

DatabaseConnection::DatabaseConnection(Setup setup) : core_(std::make_shared<Core>(std::move(setup))) {
  core_->self = core_;
}

std::unique_ptr<DatabaseConnection> DatabaseConnection::inMemory() {
  return std::make_unique<DatabaseConnection>(Setup{[] { return QStringLiteral(":memory:"); }, {}, {}});
}

DatabaseConnection::~DatabaseConnection() { close(); }

void DatabaseConnection::ensureOpen() { core_->ensureOpen(*this); }

bool DatabaseConnection::isOpen() const { return core_->state == Core::State::open; }

void DatabaseConnection::close() {
  if (core_->state == Core::State::closed) return;
  // SQLite rolls back a transaction left open by the close.
  core_->teardown();
  core_->state = Core::State::closed;
}

QString DatabaseConnection::filePath() const { return core_->db != nullptr ? core_->path : QString(); }

std::unique_ptr<DatabaseConnection> DatabaseConnection::openSibling() const {
  const QString file = filePath();
  if (file.isEmpty() || file == u":memory:") return nullptr;
  // The path is captured by value, so the sibling neither asks `resolveFile` again nor depends on
  // this object's lifetime. The copied `configure` runs on the thread that uses the sibling.
  return std::make_unique<DatabaseConnection>(Setup{[file] { return file; }, core_->setup.configure, {}});
}

void DatabaseConnection::bindArgs(sqlite3_stmt* stmt, const SqlArgs& args, int first) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  // `first` counts from 1. When an update's slots took parameters 1 and 2, `first` is 3, and one
  // WHERE argument gives 3 - 1 + 1 = 3. Without the check, SQLite would treat a parameter left
  // unbound as NULL.
  const int given = first - 1 + static_cast<int>(args.size());
  if (given != expected) {
    throw DatabaseException(QStringLiteral("the statement takes %1 arguments, %2 were given").arg(expected).arg(given));
  }
  int index = first;
  for (const auto& a : args) detail::bindValue(stmt, index++, a);
}

std::optional<DatabaseConnection::ContentStamp> DatabaseConnection::contentStamp() {
  ensureOpen();
  // The autocommit test also catches a transaction begun by plain SQL, which `depth` does not
  // count.
  if (inTransaction() || sqlite3_get_autocommit(core_->db) == 0) return std::nullopt;
  // data_version moves when another connection commits to the file.
  const std::optional<SqlValue> others = scalar("PRAGMA data_version");
  return ContentStamp{core_->commits, others ? others->toInt64() : 0};
}

qint64 DatabaseConnection::execute(SqlText sql, const SqlArgs& args) {
  ensureOpen();
  auto lease = core_->acquire(sql.view());
  if (lease.p->stmt != nullptr) bindArgs(lease.p->stmt, args, 1);
  return core_->run(lease, nullptr);
}

void DatabaseConnection::executeScript(SqlText sql) {
  ensureOpen();
  core_->exec(std::string(sql.view()));
  core_->afterStatement();
}

void DatabaseConnection::forEachRow(SqlText sql, const SqlArgs& args, FunctionRef<void(const RowReader&)> onRow) {
  ensureOpen();
  auto lease = core_->acquire(sql.view());
  if (lease.p->stmt != nullptr) bindArgs(lease.p->stmt, args, 1);
  core_->run(lease, &onRow);
}

std::vector<SqlRow> DatabaseConnection::query(SqlText sql, const SqlArgs& args) {
  std::vector<SqlRow> rows;
  forEachRow(sql, args, [&](const RowReader& r) { rows.push_back(SqlRow::from(r)); });
  return rows;
}

std::optional<SqlValue> DatabaseConnection::scalar(SqlText sql, const SqlArgs& args) {
  std::optional<SqlValue> value;
  // Later rows are still stepped through but ignored. A first value of SQL NULL fills the
  // optional, which keeps it distinct from no row.
  forEachRow(sql, args, [&](const RowReader& r) {
    if (!value && r.columnCount() > 0) value = r.value(0);
  });
  return value;
}

int DatabaseConnection::userVersion() {
  const auto v = scalar("PRAGMA user_version");
  return v ? static_cast<int>(v->toInt64()) : 0;
}

void DatabaseConnection::setUserVersion(int version) {
  execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 DatabaseConnection::lastInsertRowId() const {
  return core_->db != nullptr ? sqlite3_last_insert_rowid(core_->db) : 0;
}

qint64 DatabaseConnection::runTypedWrite(const TableInfo& table, int kind, const ColumnMask& mask,
                                         std::string extraKey, FunctionRef<QString()> makeSql,
                                         FunctionRef<void(sqlite3_stmt*)> bind) {
  ensureOpen();
  WriteKey key{&table, kind, mask, std::move(extraKey)};
  auto it = core_->writeStatements.find(key);
  // A hit skips both the building of the SQL and the lookup by text. If the cached statement is in
  // use, acquire() supplies a private one, which is not stored below because it dies with the
  // lease.
  const bool cached = it != core_->writeStatements.end() && !it->second->inUse;
  Core::Lease lease = cached ? Core::Lease() : core_->acquire(makeSql().toStdString());
  if (cached) {
    lease.p = it->second;
    lease.p->inUse = true;
  } else if (!lease.own) {
    core_->writeStatements[key] = lease.p;
  }
  bind(lease.p->stmt);
  return core_->run(lease, nullptr);
}

bool DatabaseConnection::inTransaction() const { return core_->depth > 0; }

int DatabaseConnection::transactionDepth() const { return core_->depth; }

void DatabaseConnection::beginLevel() {
  ensureOpen();
  Core& c = *core_;
  if (c.depth == 0) {
    // IMMEDIATE takes the write lock at the start, so a body that reads before it writes cannot
    // fail later when upgrading a read lock.
    c.exec("BEGIN IMMEDIATE");
  } else {
    // Numbered by the depth before the increment: the first nested level is quorvi_sp_1 and runs
    // at depth 2, which is why commit and rollback use depth - 1.
    c.exec("SAVEPOINT quorvi_sp_" + std::to_string(c.depth));
  }
  c.savepointMarks.push_back(c.pending.size());
  c.afterCommitMarks.push_back(c.afterCommit.size());
  ++c.depth;
}

void DatabaseConnection::commitLevel() {
  Core& c = *core_;
  if (c.depth == 0) throw DatabaseException(QStringLiteral("no transaction to commit"));
  // Some errors make SQLite roll back the whole transaction by itself. The throw leaves `depth`
  // unchanged, so the guard's rollback still removes this level's bookkeeping.
  if (sqlite3_get_autocommit(c.db) != 0) {
    throw DatabaseException(QStringLiteral("the transaction was already rolled back after an error"));
  }
  if (c.depth == 1) {
    c.exec("COMMIT");
  } else {
    c.exec("RELEASE quorvi_sp_" + std::to_string(c.depth - 1));
  }
  --c.depth;
  c.savepointMarks.pop_back();
  c.afterCommitMarks.pop_back();
  c.afterStatement();
  // Comes after the depth has dropped, so an action that starts a transaction gets a real one and
  // not a savepoint.
  if (c.depth == 0) runCommittedActions();
}

void DatabaseConnection::rollbackLevel() noexcept {
  Core& c = *core_;
  if (c.depth == 0 || c.db == nullptr) return;
  const bool open = sqlite3_get_autocommit(c.db) == 0;
  try {
    // std::min keeps resize() from growing the list with empty entries when it is already shorter
    // than the mark.
    c.afterCommit.resize(std::min(c.afterCommit.size(), c.afterCommitMarks.back()));
    if (c.depth == 1) {
      if (open) c.exec("ROLLBACK");
      c.pending.clear();
    } else if (open) {
      const std::string name = "quorvi_sp_" + std::to_string(c.depth - 1);
      c.exec("ROLLBACK TO " + name);
      // ROLLBACK TO undoes the writes but leaves the savepoint on SQLite's stack; RELEASE removes
      // it. The rollback hook is not called for a savepoint, so `pending` is cut here.
      c.exec("RELEASE " + name);
      c.pending.resize(std::min(c.pending.size(), c.savepointMarks.back()));
    }
  } catch (const std::exception& e) {
    logEvent(u"DB", {{u"event", QStringLiteral("rollback_failed")}, {u"error", QString::fromUtf8(e.what())}});
  }
  --c.depth;
  c.savepointMarks.pop_back();
  c.afterCommitMarks.pop_back();
}

void DatabaseConnection::runAfterCommit(std::function<void()> action) {
  if (!action) return;
  if (core_->depth > 0) {
    core_->afterCommit.push_back(std::move(action));
    return;
  }
  runAfterCommitAction(action);
}

void DatabaseConnection::runCommittedActions() {
  // Taken first: an action may open and commit transactions of its own.
  std::vector<std::function<void()>> actions;
  actions.swap(core_->afterCommit);
  for (const auto& action : actions) runAfterCommitAction(action);
}

// The commit is already final when an action runs, so its exception is logged and not passed to a
// caller who might take the write for failed.
void DatabaseConnection::runAfterCommitAction(const std::function<void()>& action) noexcept {
  QString error;
  try {
    action();
    return;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = QStringLiteral("unknown error");
  }
  logEvent(u"DB", {{u"event", QStringLiteral("after_commit_failed")}, {u"error", error}});
}

void DatabaseConnection::attachStream(const std::shared_ptr<QueryStreamState>& stream) {
  Core& c = *core_;
  c.checkThread();
  if (c.state == Core::State::closed) throw DatabaseException(QStringLiteral("the database connection is closed"));
  if (!c.dispatcher) {
    c.dispatcher = std::make_unique<QObject>();
    c.listen();
  }
  c.streams.push_back(stream);
  std::weak_ptr<QueryStreamState> weak = stream;
  std::weak_ptr<Core> core = core_;
  // The first run is queued, so it happens from the thread's event loop after the caller has
  // returned. The test is for "not closed" rather than "open" because a stream may be attached
  // before the first statement opens the connection.
  QMetaObject::invokeMethod(
      c.dispatcher.get(),
      [weak, core] {
        auto s = weak.lock();
        auto k = core.lock();
        if (s && k && k->state != Core::State::closed && !s->cancelled()) s->run();
      },
      Qt::QueuedConnection);
}

void DatabaseConnection::pushReadScope(std::vector<std::string>* tables) { core_->readScopes.push_back(tables); }

void DatabaseConnection::popReadScope() {
  if (!core_->readScopes.empty()) core_->readScopes.pop_back();
}

sqlite3* DatabaseConnection::handle() {
  ensureOpen();
  return core_->db;
}

void* DatabaseConnection::findDao(std::type_index type) const {
  for (const auto& [t, dao] : core_->daos) {
    if (t == type) return dao.get();
  }
  return nullptr;
}

void DatabaseConnection::storeDao(std::type_index type, std::shared_ptr<void> dao) {
  core_->daos.emplace_back(type, std::move(dao));
}

// --- TransactionGuard -----------------------------------------------------

TransactionGuard::TransactionGuard(DatabaseConnection& db) : db_(db) {
  db_.beginLevel();
  depth_ = db_.transactionDepth();
}

TransactionGuard::~TransactionGuard() {
  // The depth differs if this level has already ended or an inner one is still open; rolling back
  // then would hit a level this guard does not own.
  if (!done_ && db_.transactionDepth() == depth_) db_.rollbackLevel();
}

void TransactionGuard::commit() {
  if (done_) return;
  if (db_.transactionDepth() != depth_) {
    throw DatabaseException(QStringLiteral("transactions must end in the reverse order they began"));
  }
  db_.commitLevel();
  done_ = true;
}

// --- QueryStreamState -----------------------------------------------------

QueryStreamState::QueryStreamState(QStringList alsoTables) {
  // Lower case, because concerns() compares exactly and the announced names are stored in lower
  // case.
  for (const auto& t : alsoTables) also_.push_back(t.toLower().toStdString());
}

bool QueryStreamState::concerns(const ChangedTables& tables) const {
  for (const auto& t : tables) {
    if (std::find(tables_.begin(), tables_.end(), t) != tables_.end()) return true;
  }
  return false;
}

void QueryStreamState::setReadTables(const std::vector<std::string>& read) {
  // Rebuilt from `also_` at each call, so tables that only an earlier run read are dropped.
  tables_ = also_;
  addNames(tables_, read);
  started_ = true;
}

void QueryStreamState::logUnhandled(const std::exception_ptr& error) {
  QString text = QStringLiteral("unknown error");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
  }
  logEvent(u"DB", {{u"event", QStringLiteral("stream_error")}, {u"error", text}});
}

}  // namespace quorvi
