// WorkspaceSyncEngine's pull over any reply of the backend: the reply is
// decoded by the remote source the app uses (the hosted tables through the
// hosted backend client's own decoding, or the sync service's replies), and
// the engine hands each row to the real adapter of one synced table of an
// account database. Whatever the rows hold, the run ends within its bound,
// never throws, and moves the table's cursor only to a stamp the server sent.
//
// Input: byte 0 picks the table, byte 1 the remote (even: hosted tables,
// odd: sync service), byte 2 the HTTP status; the rest is the reply body.
#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/platform/app_directories.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/finance_table_sync_adapter.h"
#include "core/workspace_sync/quorvi_api_workspace_remote_data_source.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/attendance/data/group_session_attendance_workspace_adapter.h"
#include "features/daily_followup/data/daily_follow_up_workspace_adapter.h"
#include "features/groups/data/group_member_workspace_adapter.h"
#include "features/groups/data/services/exam_score_workspace_adapter.h"
#include "features/groups/data/services/exam_workspace_adapter.h"
#include "features/groups/data/student_group_workspace_adapter.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/session_workspace_adapter.h"
#include "features/students/data/student_workspace_adapter.h"
#include "fuzz_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QTimeZone>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace quorvi;
using namespace std::chrono_literals;

// The status byte is taken modulo twelve: byte 9 gives 409, byte 13 wraps to index 1 and gives
// 200. Repeating 200 makes it the most likely pick, so more inputs get past the status to the
// body. Adding or reordering entries changes what existing inputs mean.
constexpr std::array<int, 12> kStatuses{200, 200, 200, 200, 201, 206, 400, 401, 404, 409, 500, 503};

// The reply the fuzzer wrote, for the first request of a run; the requests
// after it (a next page) find nothing more.
struct Reply {
  HttpResponse response;
  // Set by the first next() and cleared only when a whole new Reply is assigned.
  bool served = false;
  // std::exchange hands back the old flag while setting it, so the first call sees false and
  // returns the fuzzed response. Later calls get a 200 with an empty body, which keeps one crafted
  // page from being served again and again.
  HttpResponse next() {
    if (std::exchange(served, true)) return HttpResponse{200, QByteArray(), {}};
    return response;
  }
};

// The hosted backend as the hosted tables' source sees it: each select is
// answered by the client's own decoding of the reply. Nothing is written.
class ReplyingBackend final : public HostedBackendClient {
public:
  // Keeps a reference, not a copy: a reply assigned into the same object later is what the next
  // request reads.
  explicit ReplyingBackend(Reply& reply) : reply_(reply) {}
  // The table, rpc and function calls share decoded(), so whichever comes first in a run uses up
  // the fuzzed reply, a write included. Their arguments are ignored.
  QFuture<BackendJson> select(const TableQuery&) override { return decoded(); }
  QFuture<BackendJson> insert(const QString&, const BackendJson&, BackendReturning) override { return decoded(); }
  QFuture<BackendJson> upsert(const QString&, const BackendJson&, const BackendUpsertOptions&) override {
    return decoded();
  }
  QFuture<BackendJson> update(const TableQuery&, const BackendJson&, BackendReturning) override { return decoded(); }
  QFuture<BackendJson> remove(const TableQuery&, BackendReturning) override { return decoded(); }
  QFuture<BackendJson> rpc(const QString&, const BackendJson&) override { return decoded(); }
  QFuture<BackendJson> invokeFunction(const QString&, const std::optional<BackendJson>&) override { return decoded(); }
  // The storage calls finish at once with nothing or an empty result, and leave the reply
  // untouched.
  QFuture<void> uploadObject(const QString&, const QString&, const QByteArray&, const BackendObjectUpload&) override {
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> uploadObjectFile(const QString&, const QString&, const QString&, const BackendObjectUpload&) override {
    return QtFuture::makeReadyFuture();
  }
  QFuture<QByteArray> downloadObject(const QString&, const QString&) override {
    return QtFuture::makeReadyFuture(QByteArray());
  }
  QFuture<QStringList> listObjects(const QString&, const QString&) override {
    return QtFuture::makeReadyFuture(QStringList());
  }
  QFuture<void> removeObjects(const QString&, const QStringList&) override { return QtFuture::makeReadyFuture(); }

private:
  // Whatever the decoding throws is stored in the returned future. The caller meets a bad body or
  // status as a failed request, not as an exception out of select() itself.
  QFuture<BackendJson> decoded() {
    try {
      return QtFuture::makeReadyFuture(HttpHostedBackendClient::decodeTableReply(reply_.next()));
    } catch (...) {
      return QtFuture::makeExceptionalFuture<BackendJson>(std::current_exception());
    }
  }
  Reply& reply_;
};

// The sync service's table as its remote source reads it: the reply and
// its page decoded by that source's own functions.
class ReplyingSyncService final : public WorkspaceTableRemoteDataSource {
public:
  explicit ReplyingSyncService(Reply& reply) : reply_(reply) {}
  // Ignores the cursor it is asked to read from, so the rows may be older than the cursor or
  // repeat it. Both decoding steps run inside the try, and a throw from either becomes a failed
  // future.
  QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>&, const QString&) override {
    try {
      return QtFuture::makeReadyFuture(
          QuorviApiWorkspaceRemoteDataSource::decodePage(QuorviApiWorkspaceRemoteDataSource::decodeReply(reply_.next()))
              .rows);
    } catch (...) {
      return QtFuture::makeExceptionalFuture<std::vector<RemoteRow>>(std::current_exception());
    }
  }
  QFuture<void> upsert(const RemoteRow&) override { return QtFuture::makeReadyFuture(); }
  // Reports that the server has no such row, without consuming the reply.
  QFuture<std::optional<RemoteRow>> fetchById(const QString&) override {
    return QtFuture::makeReadyFuture(std::optional<RemoteRow>());
  }
  // Answers with a default-constructed result whatever revision was expected.
  QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow&, const std::optional<QString>&) override {
    return QtFuture::makeReadyFuture(ConditionalUpsertResult{});
  }

private:
  Reply& reply_;
};

// One signed-in account shared by every input of the process. The adapters are built from the
// database, settings and session declared above them, so those have to outlive the adapters;
// members are destroyed in reverse order of declaration.
struct Account {
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<QSettings> settings;
  WorkspaceSessionService session;
  std::vector<std::unique_ptr<WorkspaceSyncAdapterBase>> adapters;
  Reply reply;
  // Bound to the reply member declared just above, which therefore has to come first. Assigning a
  // new value to that member keeps this reference valid.
  ReplyingBackend backend{reply};
};

// A constant time, so that an input gives the same result whenever it is replayed. It lies after
// the dates of the base records below.
QDateTime fixedClock() { return QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone::utc()); }

// Builds the account on the first call and returns the same one afterwards, since opening a
// database for each input would be slow. The object is deliberately reached through a static
// pointer and not deleted, so no destructor of it runs at process exit.
Account& account() {
  static Account* a = [] {
    fuzz::ensureApplication();
    const QString folder = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("sync"));
    QDir().mkpath(folder);
    // Set before the database is constructed, so that a documents path asked for from here on is
    // the scratch folder.
    AppDirectories::setDocumentsPathOverride(folder);
    auto* acc = new Account;
    acc->db = std::make_unique<AppDatabase>(QStringLiteral("fuzzsync"), AppDatabaseOptions{});
    acc->db->connection().ensureOpen();
    acc->settings = std::make_unique<QSettings>(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    // The workspace id has to agree with the workspace_id of the base rows and with the id used
    // for the cursor key in the fuzz entry point.
    WorkspaceContext context;
    context.workspaceId = QStringLiteral("ws-1");
    context.membershipId = QStringLiteral("m-1");
    context.role = WorkspaceRole::owner;
    context.status = WorkspaceMemberStatus::active;
    acc->session.setCurrentContext(context);
    DatabaseConnection& c = acc->db->connection();
    // The position in this list is what byte 0 selects: 0 is students, 1 student groups, and the
    // finance tables start at 10 after the ten adapters named here. Inserting one in the middle,
    // or changing the total, makes existing inputs pick other tables.
    auto& list = acc->adapters;
    list.push_back(std::make_unique<StudentWorkspaceAdapter>(acc->db->studentDao(), acc->session));
    list.push_back(std::make_unique<StudentGroupWorkspaceAdapter>(c, *acc->settings));
    list.push_back(std::make_unique<GroupMemberWorkspaceAdapter>(c));
    SessionWorkspaceAdapter::Dependencies sessions;
    sessions.db = &c;
    sessions.settings = acc->settings.get();
    sessions.clock = fixedClock;
    list.push_back(std::make_unique<SessionWorkspaceAdapter>(sessions));
    list.push_back(std::make_unique<RecurringScheduleWorkspaceAdapter>(c, *acc->settings, fixedClock));
    list.push_back(std::make_unique<ExamWorkspaceAdapter>(c, fixedClock));
    list.push_back(std::make_unique<ExamScoreWorkspaceAdapter>(c, fixedClock));
    list.push_back(std::make_unique<GroupSessionRosterWorkspaceAdapter>(c, fixedClock));
    list.push_back(std::make_unique<GroupSessionAttendanceWorkspaceAdapter>(c, fixedClock));
    list.push_back(std::make_unique<DailyFollowUpWorkspaceAdapter>(c, &acc->session, fixedClock));
    for (const FinanceSyncTable& table : financeSyncTables()) {
      // The table's own description decides which adapter class handles it, so a finance table
      // added to that list is fuzzed without a change here.
      if (table.conditional) list.push_back(std::make_unique<ConditionalFinanceTableSyncAdapter>(c, table));
      else list.push_back(std::make_unique<FinanceTableSyncAdapter>(c, table));
    }
    // The records the seeds' rows refer to, so a row of a lesson or a
    // score can apply; each input's own writes are rolled back.
    const char* base[][2] = {
        {"students", R"({"id":"s1","workspace_id":"ws-1","name":"Laila","status":"active","is_deleted":false,
                         "created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"student_groups", R"({"id":"g1","workspace_id":"ws-1","name":"Saturday","group_type":"center","is_active":true,
                               "is_deleted":false,"created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"sessions", R"({"id":"l1","workspace_id":"ws-1","student_id":"s1","group_id":null,
                         "scheduled_at":"2026-03-02T15:00:00Z","duration_minutes":60,"status":"scheduled","is_deleted":false,
                         "created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"exams", R"({"id":"e1","workspace_id":"ws-1","group_id":"g1","name":"March","max_score":20,
                      "exam_date":"2026-03-05T00:00:00Z","is_deleted":false,
                      "created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"billing_obligations", R"({"id":"o1","workspace_id":"ws-1","student_id":"s1","session_id":"l1",
                                    "billing_cycle_index":1,"category":"session","billing_mode":"per_session",
                                    "source_type":"session","source_id":"l1","description":"March","original_amount":15000,
                                    "adjusted_amount":15000,"currency":"EGP","target_month":3,"target_year":2026,
                                    "exemption_snapshot":false,"lifecycle":"due","is_deleted":false,
                                    "created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"payments", R"({"id":"p1","workspace_id":"ws-1","payment_operation_id":"op1","student_id":"s1",
                         "amount":15000,"currency":"EGP","amount_in_base_currency":15000,"exchange_rate_used":1.0,
                         "category":"session","paid_at":"2026-03-02T16:00:00.000Z","method":"cash",
                         "is_deleted":false,"created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
        {"additional_due_types", R"({"id":"adt1","workspace_id":"ws-1","name":"Books","default_amount":5000,
                                     "currency":"EGP","is_active":true,"is_deleted":false,
                                     "created_at":"2026-02-01T08:30:00Z","updated_at":"2026-02-01T08:30:00Z"})"},
    };
    // Rows go in by the order of the array, which puts a record before those that name it: student
    // s1 and group g1 come first, then lesson l1 and exam e1, then obligation o1, which names both
    // s1 and l1. This happens outside the per-input transaction, so the records stay for every
    // input.
    for (const auto& [table, row] : base) {
      for (const auto& adapter : list) {
        if (adapter->targetTable() != QLatin1String(table)) continue;
        try {
          adapter->applyRemoteRow(RemoteRow::parse(row));
        } catch (const std::exception& e) {
          std::fprintf(stderr, "fuzz: base row of %s not applied: %s\n", table, e.what());
        }
      }
    }
    return acc;
  }();
  return *a;
}

// Rolls the account's database back to where the input found it.
struct InputRolledBack {};

// Collects the updated_at texts straight from the raw body, apart from the decoding under test, so
// the cursor check has its own source. The body may be a bare array or an object holding one:
// {"rows":[{"updated_at":"A"},{"id":"x"}]} gives the set {A}. Text that is not JSON, or has no
// array there, gives an empty set.
QSet<QString> stampsOf(const QByteArray& body) {
  QSet<QString> stamps;
  // The last argument turns parse exceptions off; a malformed body comes back as a value that is
  // neither object nor array.
  const RemoteRow parsed = RemoteRow::parse(body.constBegin(), body.constEnd(), nullptr, false);
  const RemoteRow* rows = &parsed;
  // contains() has to come first, because indexing a const object by a missing key is not allowed.
  if (parsed.is_object() && parsed.contains("rows")) rows = &parsed["rows"];
  if (!rows->is_array()) return stamps;
  for (const RemoteRow& row : *rows) {
    if (auto stamp = remoteRowText(row, "updated_at")) stamps.insert(*stamp);
  }
  return stamps;
}

}  // namespace

// Installs the fuzzed reply, builds an engine around the chosen adapter and source, and runs one
// manual sync inside a transaction that is always abandoned. The checks are made before the
// rollback, while the run's effects are still there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The three selector bytes are required; an input of exactly three is a reply with an empty
  // body.
  if (size < 3) return 0;
  Account& acc = account();
  WorkspaceSyncAdapterBase* adapter = acc.adapters[data[0] % acc.adapters.size()].get();
  const bool syncService = (data[1] & 1) != 0;
  // Assigning a whole Reply also resets its served flag. Without that, every input after the first
  // would be answered with the empty page.
  acc.reply = Reply{HttpResponse{kStatuses[data[2] % kStatuses.size()], fuzz::bytes(data + 3, size - 3), {}}};

  SupabaseWorkspaceTableRemoteDataSource hostedTable(acc.backend, QStringLiteral("fuzz_table"), 2s);
  ReplyingSyncService serviceTable(acc.reply);
  WorkspaceSyncEngine::Dependencies deps;
  deps.adapter = adapter;
  deps.outbox = &acc.db->workspaceOutboxDao();
  deps.settings = acc.settings.get();
  // The two sources are siblings, so one is cast to the shared base to give the conditional a
  // common type.
  deps.remote = syncService ? static_cast<WorkspaceTableRemoteDataSource*>(&serviceTable) : &hostedTable;
  deps.session = &acc.session;
  deps.revisions = &acc.db->workspaceServerRevisionDao();
  deps.clock = fixedClock;
  deps.requestLimit = 2s;
  // Both engine limits are well under the 15 seconds allowed below, so a slow run should be ended
  // by the engine before the harness gives up on it.
  deps.pullLimit = 5s;
  // Declared after the sources and the dependencies it points to, so it is destroyed before them.
  WorkspaceSyncEngine engine(deps);

  const QString cursorKey = WorkspaceSyncEngine::cursorKey(adapter->targetTable(), QStringLiteral("ws-1"));
  try {
    // The run has to start and finish inside this callback for its writes to belong to the
    // transaction.
    acc.db->connection().transaction([&] {
      QFuture<void> run = engine.syncNow(WorkspaceSyncRun::manual);
      // The loop keeps this thread's event loop turning in slices of up to 5 ms, so timers and
      // queued continuations can run; blocking on the future here would hold them up.
      const QDeadlineTimer deadline(15000);
      while (!run.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      fuzz::require(run.isFinished(), "a sync run ends within its bound");
      fuzz::require(!engine.isRunning(), "the engine is idle once its run has ended");
      bool failed = false;
      try {
        // The future is already finished, so this does not wait: it rethrows an exception the run
        // stored, which is how a failed run is noticed.
        run.waitForFinished();
      } catch (...) {
        failed = true;
      }
      fuzz::require(!failed, "a sync run never fails");
      // An invalid value means no cursor was stored, which is fine for an empty or refused reply.
      // The settings are emptied after each input, so a cursor found here was written by this run.
      const QVariant cursor = acc.settings->value(cursorKey);
      fuzz::require(!cursor.isValid() || stampsOf(acc.reply.response.body).contains(cursor.toString()),
                    "the cursor moves only to a stamp the server sent");
      // Thrown on success too: leaving the callback by an exception makes the transaction roll
      // back, so the next input finds only the base records.
      throw InputRolledBack{};
    });
  } catch (const InputRolledBack&) {
  }
  // Settings are outside the database transaction and have to be emptied by hand. A cursor left
  // behind would be compared with the next input's stamps and fail the check above.
  acc.settings->clear();
  return 0;
}
