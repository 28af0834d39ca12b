#include "features/students/data/services/parent_portal_sync_coordinator.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/row_reader.h"
#include "core/database/tables/student_tables.h"
#include "core/platform/future_support.h"
#include "features/students/data/services/portal_sync_exception.h"
#include "features/students/domain/parent_portal_data_sync.h"

#include <QDebug>
#include <QPromise>

#include <exception>

namespace quorvi {

namespace {

QString coordinatorErrorText(const std::exception_ptr& error) {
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

void coordinatorLog(const QString& line) { qDebug().noquote() << line; }

}  // namespace

/// One pass over the ids that were waiting when the timer fired.
struct ParentPortalSyncCoordinatorImpl::Flush {
  QStringList ids;
  qsizetype next = 0;
  std::shared_ptr<QPromise<void>> done = std::make_shared<QPromise<void>>();
};

ParentPortalSyncCoordinatorImpl::ParentPortalSyncCoordinatorImpl(Dependencies deps)
    : deps_(std::move(deps)), context_(std::make_unique<QObject>()) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, context_.get(), [this] { startFlush(); });
}

ParentPortalSyncCoordinatorImpl::~ParentPortalSyncCoordinatorImpl() = default;

void ParentPortalSyncCoordinatorImpl::notifyStudent(const QString& studentId) { notifyStudents({studentId}); }

void ParentPortalSyncCoordinatorImpl::notifyStudents(const QStringList& studentIds) {
  for (const QString& id : studentIds) {
    if (!id.trimmed().isEmpty() && !pending_.contains(id)) pending_.append(id);
  }
  if (pending_.isEmpty()) return;
  timer_.start(deps_.debounce);
}

void ParentPortalSyncCoordinatorImpl::notifyGroup(const QString& groupId) {
  if (groupId.trimmed().isEmpty()) return;
  try {
    QStringList ids;
    deps_.database->connection().forEachRow("SELECT id FROM students WHERE group_id = ? AND is_deleted = 0", {groupId},
                                            [&](const RowReader& r) { ids.append(r.get<QString>(0)); });
    notifyStudents(ids);
  } catch (...) {
    coordinatorLog(QStringLiteral("ParentPortalSyncCoordinator.notifyGroup failed: ") +
                   coordinatorErrorText(std::current_exception()));
  }
}

QFuture<void> ParentPortalSyncCoordinatorImpl::retryUnsyncedLinks() {
  try {
    QStringList ids;
    for (const ParentPortalLinkData& link : deps_.database->parentPortalLinksDao().getUnsyncedActiveLinks()) {
      ids.append(link.studentId);
    }
    notifyStudents(ids);
  } catch (...) {
    coordinatorLog(QStringLiteral("ParentPortalSyncCoordinator.retryUnsyncedLinks failed: ") +
                   coordinatorErrorText(std::current_exception()));
  }
  return QtFuture::makeReadyFuture();
}

void ParentPortalSyncCoordinatorImpl::startFlush() {
  auto flush = std::make_shared<Flush>();
  flush->ids = std::exchange(pending_, {});
  flush->done->start();
  inFlight_ = flush;
  uploadNext(flush);
}

void ParentPortalSyncCoordinatorImpl::uploadNext(const std::shared_ptr<Flush>& flush) {
  if (disposed_ || flush->next >= flush->ids.size()) {
    flush->done->finish();
    if (inFlight_ == flush) inFlight_.reset();
    return;
  }
  const QString id = flush->ids.at(flush->next++);
  QFuture<void> upload;
  try {
    upload = deps_.sync->syncPortalData(id);
  } catch (...) {
    upload = exceptionalFuture<void>(std::current_exception());
  }
  onFinished(upload, context_.get(), [this, flush, id](const QFuture<void>& finished) {
    if (const std::exception_ptr error = futureException(finished)) {
      coordinatorLog(QStringLiteral("ParentPortalSyncCoordinator: portal sync failed for ") + id + QStringLiteral(": ") +
                     coordinatorErrorText(error));
    }
    uploadNext(flush);
  });
}

QFuture<void> ParentPortalSyncCoordinatorImpl::dispose() {
  disposed_ = true;
  timer_.stop();
  pending_.clear();
  if (!inFlight_) return QtFuture::makeReadyFuture();
  auto result = std::make_shared<QPromise<void>>();
  result->start();
  auto settled = std::make_shared<bool>(false);
  onFinished(inFlight_->done->future(), context_.get(), [result, settled](const QFuture<void>&) {
    if (std::exchange(*settled, true)) return;
    result->finish();
  });
  const qint64 limitMs = deps_.disposeLimit.count();
  QTimer::singleShot(deps_.disposeLimit, context_.get(), [result, settled, limitMs] {
    if (std::exchange(*settled, true)) return;
    coordinatorLog(QStringLiteral("ParentPortalSyncCoordinator.dispose: in-flight sync did not finish within ") +
                   QString::number(limitMs) + QStringLiteral(" ms; proceeding without it."));
    result->finish();
  });
  return result->future();
}

}  // namespace quorvi
