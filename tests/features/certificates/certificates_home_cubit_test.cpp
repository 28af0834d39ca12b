/*
 * Drives the certificate history page's state holder against a real repository and database.
 * Records are issued through the repository, the event loop is pumped, and the cubit's state is
 * compared with what should be listed. The cubit gets its rows in two ways: from the repository's
 * live stream on this thread, or through reads handed to a database worker. The last test runs
 * both side by side and expects equal states. Since results arrive through the event loop, a check
 * is meaningful only after settle() or waitFor().
 */
#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

#include "features/certificates/data/repositories/certificates_repository_impl.h"

#include "core/database/daos/certificates_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"

#include "certificate_test_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class CertificatesHomeCubitTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    // The base opens the account that the inserts and the DAO below rely on, so it must run first.
    CertificateDatabaseFixture::SetUp();
    for (const auto& [id, name] : {std::pair{u"s1"_s, u"Sara"_s}, {u"s2"_s, u"Omar"_s}}) {
      c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
    }
    // The repository borrows the DAO from db. It belongs to the derived class, so it is released
    // before the database.
    repo = std::make_shared<CertificatesRepositoryImpl>(
        CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()});
  }
  std::vector<CertificateRecord> issue(const QString& id, const QString& name, const QString& reason,
                                       CertificateType type = CertificateType::appreciation) {
    CertificateDraft d = testing::certDraft({testing::certRecipient(id, name)}, reason);
    d.type = type;
    auto r = repo->issue(u"d"_s, d, false, {});
    EXPECT_TRUE(r);
    return r.value_or(std::vector<CertificateRecord>{});
  }
  static void settle() {
    // Several rounds, because handling one event may queue another. This does not wait for other
    // threads; the worker test uses waitFor() for that.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static QStringList names(const CertificatesHomeCubit& c) {
    QStringList out;
    for (const auto& r : c.state().certificates) out << r.studentNameSnapshot;
    return out;
  }
  std::shared_ptr<CertificatesRepositoryImpl> repo;
};

TEST_F(CertificatesHomeCubitTest, LiveListAfterIssueAndDelete) {
  CertificatesHomeCubit cubit(repo);
  // Loaded once only: the later issue and delete must reach the state through the live stream.
  cubit.load();
  settle();
  EXPECT_EQ(cubit.state().status, CertificatesHomeStatus::ready);
  EXPECT_TRUE(cubit.state().isEmpty());
  const auto sara = issue(u"s1"_s, u"Sara"_s, u"Kind to others"_s);
  issue(u"s2"_s, u"Omar"_s, u"Top of the class"_s, CertificateType::excellence);
  settle();
  EXPECT_EQ(cubit.state().certificates.size(), 2u);
  EXPECT_TRUE(cubit.deleteCertificate(sara.front().id));
  settle();
  EXPECT_EQ(names(cubit), QStringList{u"Omar"_s});
}

TEST_F(CertificatesHomeCubitTest, Filters) {
  issue(u"s1"_s, u"Sara"_s, u"Kind to others"_s);
  issue(u"s2"_s, u"Omar"_s, u"Top of the class"_s, CertificateType::excellence);
  CertificatesHomeCubit cubit(repo);
  cubit.load();
  settle();
  // The rows run in order on one cubit, and each starts from the filter the row before it left.
  // "clear" thus undoes "zzz", and "type replaced" shows that a new type takes the place of the
  // old one instead of adding to it.
  const struct {
    const char* name;
    std::function<void()> act;
    QStringList want;
    bool filteredEmpty;
  } cases[] = {
      {"blank query is no query", [&] { cubit.search(u"   "_s); }, {u"Sara"_s, u"Omar"_s}, false},
      {"reason text matches", [&] { cubit.search(u"class"_s); }, {u"Omar"_s}, false},
      {"no match", [&] { cubit.search(u"zzz"_s); }, {}, true},
      {"clear", [&] { cubit.clearFilters(); }, {u"Sara"_s, u"Omar"_s}, false},
      {"type", [&] { cubit.filterByType(CertificateType::excellence); }, {u"Omar"_s}, false},
      {"type replaced", [&] { cubit.filterByType(CertificateType::appreciation); }, {u"Sara"_s}, false},
      {"type cleared", [&] { cubit.filterByType(std::nullopt); }, {u"Sara"_s, u"Omar"_s}, false},
  };
  for (const auto& c : cases) {
    c.act();
    settle();
    QStringList got = names(cubit);
    // Both lists are sorted because only membership matters here; the two certificates are issued
    // moments apart.
    got.sort();
    QStringList want = c.want;
    want.sort();
    EXPECT_EQ(got, want) << c.name;
    // A list emptied by a filter is told apart from a history with no certificates at all.
    EXPECT_EQ(cubit.state().isFilteredEmpty(), c.filteredEmpty) << c.name;
  }
  EXPECT_TRUE(cubit.state().filter.isEmpty());
}

// On the read worker: the same lists as the stream gives, read off this
// thread, again after each write and filter; a failed read is the page's
// error and keeps the rows shown.
TEST_F(CertificatesHomeCubitTest, OnTheReadWorkerTheHistoryIsReadOffThisThreadAndFollowsWrites) {
  issue(u"s1"_s, u"Sara"_s, u"Kind to others"_s);
  issue(u"s2"_s, u"Omar"_s, u"Top of the class"_s, CertificateType::excellence);
  // The worker gets its own connection to the same file, set up like the account's. The path is
  // captured by value, so building it does not touch the fixture's connection.
  auto worker = std::make_shared<DatabaseReadWorker>([file = c().filePath()] {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  });
  // Atomic because the read callback uses them on the worker's thread while the test sets and
  // checks them here.
  std::atomic<int> readsOnThisThread = 0;
  std::atomic<bool> failReads = false;
  QThread* const ui = QThread::currentThread();
  CertificatesHomeCubit::WorkerReads reads;
  reads.worker = worker;
  reads.writes = [this] { return db->certificatesDao().watchCertificateWrites(); };
  reads.read = [&](DatabaseConnection& on, const CertificateHistoryFilter& filter) {
    if (QThread::currentThread() == ui) ++readsOnThisThread;
    // Querying a table that does not exist forces a real SQL error inside the read.
    if (failReads) on.execute("SELECT * FROM no_such_table");
    return CertificatesRepositoryImpl::readCertificates(on.dao<CertificatesDao>(), filter);
  };
  // Pumps events until the condition holds or ten seconds pass, then evaluates it once more so
  // that a timeout is reported as false.
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  };
  CertificatesHomeCubit cubit(repo, std::move(reads));
  // The reference cubit has no worker reads and uses the repository's stream; both must show the
  // same thing.
  CertificatesHomeCubit onThisThread(repo);
  cubit.load();
  onThisThread.load();
  // No event has been processed since load(), so the worker's rows cannot be showing yet.
  EXPECT_EQ(cubit.state().status, CertificatesHomeStatus::loading);
  ASSERT_TRUE(waitFor([&] { return cubit.state().status == CertificatesHomeStatus::ready; }));
  settle();
  EXPECT_EQ(names(cubit), names(onThisThread));
  EXPECT_EQ(cubit.state(), onThisThread.state());
  EXPECT_EQ(names(cubit).size(), 2);

  issue(u"s1"_s, u"Sara"_s, u"Helpful"_s);
  // No reload is asked for: the write stream alone must trigger the new read.
  ASSERT_TRUE(waitFor([&] { return cubit.state().certificates.size() == 3u; }));
  cubit.search(u"class"_s);
  ASSERT_TRUE(waitFor([&] { return names(cubit) == QStringList{u"Omar"_s}; }));

  // Set before the filter changes, so that the read started by clearFilters() is the one that
  // fails.
  failReads = true;
  cubit.clearFilters();
  ASSERT_TRUE(waitFor([&] { return cubit.state().status == CertificatesHomeStatus::error; }));
  EXPECT_TRUE(cubit.state().errorMessage);
  EXPECT_EQ(names(cubit), QStringList{u"Omar"_s});  // the rows shown stay
  // Covers every worker-backed read above, including those after writes, filters and the failure.
  EXPECT_EQ(readsOnThisThread.load(), 0);

  // Closed with a read in flight: nothing lands.
  failReads = false;
  // Had this read landed after close(), the list would show Sara instead of Omar.
  cubit.search(u"Sara"_s);
  cubit.close();
  // Gives the abandoned read time to finish and deliver, so the unchanged list is not just the
  // result of checking too early.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(names(cubit), QStringList{u"Omar"_s});
}

}  // namespace
}  // namespace quorvi
