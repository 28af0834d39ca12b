/*
 * Works in two steps: prepare sorts out which students still lack an active link, and createLinks
 * then creates links for those candidates strictly one at a time. The state of a run sits in a
 * shared BulkLinkRun that each continuation hands on to the next step. A failed creation is
 * recorded and the run goes on, while a database error ends it.
 */
#include "features/students/data/services/parent_portal_bulk_link_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/tables/student_tables.h"
#include "core/platform/future_support.h"
#include "features/students/data/services/parent_portal_sync_service.h"
#include "features/students/data/services/portal_sync_exception.h"

#include <QObject>
#include <QPromise>
#include <QSet>

#include <exception>
#include <memory>
#include <optional>

namespace quorvi {

namespace {

// Needs a non-null error, as rethrowing a null one is undefined. Handlers are tried in order, so a
// portal error gives its own message before what() is considered.
QString bulkLinkFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const PortalSyncException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

/// One createLinks run: the candidates, where it stands and what it found.
struct BulkLinkRun {
  // Borrowed, like sync and context: the run owns none of them.
  AppDatabase* database = nullptr;
  ParentPortalSyncService* sync = nullptr;
  QStringList permissions;
  QStringList candidates;
  // Moved past a candidate before it is handled, so the continuation resumes at the following one.
  qsizetype next = 0;
  ParentPortalBulkCreateResult result;
  std::shared_ptr<QPromise<ParentPortalBulkCreateResult>> promise;
  QObject* context = nullptr;
};

// Loops over candidates that need no request and returns once a request is started; its
// continuation calls this again. With A, B, C and B already active, A is created, the next call
// counts B and creates C, and the last call delivers the result.
void runNextBulkLink(const std::shared_ptr<BulkLinkRun>& run) {
  while (run->next < run->candidates.size()) {
    const QString studentId = run->candidates.at(run->next++);
    try {
      // Read again because a link may have become active since prepare ran.
      const std::optional<ParentPortalLinkData> link =
          run->database->parentPortalLinksDao().getLinkForStudent(studentId);
      if (link && link->isActive) {
        ++run->result.alreadyActiveCount;
        continue;
      }
    } catch (...) {
      // The exception replaces the result, so the counts gathered so far are not delivered.
      run->promise->setException(std::current_exception());
      run->promise->finish();
      return;
    }
    QFuture<QString> created;
    try {
      created = run->sync->createOrUpdateLink(run->permissions, studentId);
    } catch (...) {
      // A throw before a future exists becomes a failed future, so both kinds of failure are
      // recorded by the same continuation.
      created = exceptionalFuture<QString>(std::current_exception());
    }
    onFinished(created, run->context, [run, studentId](const QFuture<QString>& done) {
      if (const std::exception_ptr error = futureException(done)) {
        run->result.failures.append({studentId, bulkLinkFailureText(error)});
      } else {
        ++run->result.createdCount;
      }
      runNextBulkLink(run);
    });
    return;
  }
  run->promise->addResult(run->result);
  run->promise->finish();
}

}  // namespace

ParentPortalBulkLinkService::ParentPortalBulkLinkService(AppDatabase& database, ParentPortalSyncService& sync)
    : database_(database), sync_(sync) {}

QFuture<ParentPortalBulkPreparation> ParentPortalBulkLinkService::prepare(const QStringList& studentIds) {
  ParentPortalBulkPreparation preparation;
  try {
    for (const QString& id : studentIds) {
      // Drops repeated ids and keeps first-seen order; a, b, a becomes a, b, so the count below is
      // of distinct students.
      if (!preparation.studentIds.contains(id)) preparation.studentIds << id;
    }
    QSet<QString> linked;
    for (const ParentPortalLinkData& link : database_.parentPortalLinksDao().getLinksForStudents(preparation.studentIds)) {
      if (link.isActive) linked.insert(link.studentId);
    }
    for (const QString& id : preparation.studentIds) {
      if (!linked.contains(id)) preparation.candidateIds << id;
    }
    preparation.alreadyActiveCount = int(preparation.studentIds.size() - preparation.candidateIds.size());
  } catch (...) {
    return exceptionalFuture<ParentPortalBulkPreparation>(std::current_exception());
  }
  return QtFuture::makeReadyFuture(preparation);
}

QFuture<ParentPortalBulkCreateResult> ParentPortalBulkLinkService::createLinks(
    const QStringList& permissions, const ParentPortalBulkPreparation& preparation) {
  auto run = std::make_shared<BulkLinkRun>();
  run->database = &database_;
  run->sync = &sync_;
  run->permissions = permissions;
  run->candidates = preparation.candidateIds;
  run->result.alreadyActiveCount = preparation.alreadyActiveCount;
  run->promise = std::make_shared<QPromise<ParentPortalBulkCreateResult>>();
  run->context = context_.get();
  // Started before the first step, since that step finishes the promise at once when there are no
  // candidates.
  run->promise->start();
  const auto future = run->promise->future();
  runNextBulkLink(run);
  return future;
}

}  // namespace quorvi
