#include "features/students/data/services/parent_portal_sync_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/platform/future_support.h"
#include "core/platform/identity_service.h"
#include "features/students/data/services/parent_portal_document_builder.h"
#include "features/students/data/services/portal_sync_error_text.h"
#include "features/students/data/services/portal_sync_exception.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>

#include <exception>
#include <memory>
#include <optional>

namespace quorvi {

namespace {

constexpr auto kPortalLinksRemoteTable = "parent_portal_links";
constexpr auto kPortalDataRemoteTable = "student_portal_data";

QString redactedPortalErrorText(const std::exception_ptr& error, const QString& token) {
  QString text = portalSyncErrorText(error);
  // A backend refusal may quote the row it refused; the token stays out of logs.
  if (!token.isEmpty()) text.replace(token, QStringLiteral("<token>"));
  return text;
}

QString portalPermissionsText(const QStringList& permissions) {
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(permissions)).toJson(QJsonDocument::Compact));
}

BackendJson portalPermissionsArray(const QString& text) {
  BackendJson keys = BackendJson::array();
  for (const QJsonValue& key : QJsonDocument::fromJson(text.toUtf8()).array()) {
    if (key.isString()) keys.push_back(key.toString().toStdString());
  }
  return keys;
}

std::string portalJsonText(const QString& text) { return text.toStdString(); }

/// Calls `next` with the finished future's error (null on success) on the
/// context's thread.
template <class T, class F>
void afterPortalStep(const QFuture<T>& future, QObject* context, F&& next) {
  onFinished(future, context, [next = std::forward<F>(next)](const QFuture<T>& done) mutable {
    next(futureException(done));
  });
}

}  // namespace

ParentPortalSyncService::ParentPortalSyncService(Dependencies deps)
    : deps_(std::move(deps)), context_(std::make_unique<QObject>()) {}

ParentPortalSyncService::~ParentPortalSyncService() = default;

QFuture<QString> ParentPortalSyncService::createOrUpdateLink(const QStringList& permissions,
                                                             const QString& studentId) {
  QString token;
  try {
    ParentPortalLinksDao& links = deps_.database->parentPortalLinksDao();
    const std::optional<ParentPortalLinkData> existing = links.getLinkForStudent(studentId);
    ParentPortalLinksCompanion row;
    if (existing) row.id = existing->id;
    row.studentId = studentId;
    // Whoever holds the link reads the child's data: the token is the
    // store's 256-bit one, not a short guessable code.
    row.token = existing && !existing->token.isEmpty() ? existing->token : ParentPortalLinksDao::newToken();
    row.permissions = portalPermissionsText(permissions);
    row.isActive = true;
    row.updatedAt = deps_.clock();
    row.isSynced = false;
    links.createOrUpdateLink(row);
    // The store hands a revoked link a fresh token when it comes back.
    const std::optional<ParentPortalLinkData> stored = links.getLinkForStudent(studentId);
    token = stored ? stored->token : row.token.value();
  } catch (...) {
    return exceptionalFuture<QString>(std::current_exception());
  }
  auto promise = std::make_shared<QPromise<QString>>();
  promise->start();
  afterPortalStep(syncPortalData(studentId), context_.get(), [promise, token](std::exception_ptr error) {
    if (error) {
      promise->setException(error);
    } else {
      promise->addResult(token);
    }
    promise->finish();
  });
  return promise->future();
}

QFuture<void> ParentPortalSyncService::syncPortalData(const QString& studentId) {
  std::optional<ParentPortalLinkData> link;
  QString teacherUid;
  BackendJson document;
  try {
    link = deps_.database->parentPortalLinksDao().getLinkForStudent(studentId);
    if (!link || !link->isActive) return QtFuture::makeReadyFuture();
    const std::optional<TeacherData> teacher = deps_.database->teacherDao().getTeacher();
    if (!teacher) return QtFuture::makeReadyFuture();
    const std::optional<IdentityUser> user = deps_.identity ? deps_.identity->currentUser() : std::nullopt;
    if (!user || user->uid.isEmpty()) {
      throw PortalSyncException(QStringLiteral("يجب تسجيل الدخول بحساب Google لتفعيل بوابة ولي الأمر"));
    }
    teacherUid = user->uid;
    const std::optional<StudentData> student = deps_.database->studentDao().getStudentById(studentId);
    if (!student) return QtFuture::makeReadyFuture();
    QStringList granted;
    for (const BackendJson& key : portalPermissionsArray(link->permissions)) {
      granted << QString::fromStdString(key.get<std::string>());
    }
    document = deps_.documents->build(*student, *teacher, ParentPortalGrants::fromKeys(granted));
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }

  BackendJson linkRow = BackendJson::object();
  linkRow["token"] = portalJsonText(link->token);
  linkRow["teacher_id"] = portalJsonText(teacherUid);
  linkRow["student_id"] = portalJsonText(studentId);
  linkRow["permissions"] = portalPermissionsArray(link->permissions);
  linkRow["is_active"] = link->isActive;
  BackendJson dataRow = BackendJson::object();
  dataRow["student_id"] = portalJsonText(studentId);
  dataRow["teacher_id"] = portalJsonText(teacherUid);
  dataRow["data"] = std::move(document);
  dataRow["updated_at"] = portalJsonText(deps_.clock().toUTC().toString(Qt::ISODateWithMs));

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  const QString token = link->token;
  auto fail = [promise, token](const std::exception_ptr& error) {
    const QString text = redactedPortalErrorText(error, token);
    qDebug().noquote() << QStringLiteral("ParentPortalSyncService.syncPortalData: upsert failed: ") + text;
    promise->setException(
        std::make_exception_ptr(PortalSyncException(QStringLiteral("تعذر رفع بيانات البوابة إلى الخادم: ") + text)));
    promise->finish();
  };
  auto markSynced = [this, promise, fail, read = *link] {
    try {
      ParentPortalLinksDao& links = deps_.database->parentPortalLinksDao();
      // A change made while the upload ran stays unsynced for its own upload.
      const std::optional<ParentPortalLinkData> now = links.getLinkForStudent(read.studentId);
      if (now && *now == read) {
        ParentPortalLinksCompanion row;
        row.id = read.id;
        row.studentId = read.studentId;
        row.token = read.token;
        row.permissions = read.permissions;
        row.isActive = read.isActive;
        row.lastVisitedAt = read.lastVisitedAt;
        row.createdAt = read.createdAt;
        row.updatedAt = read.updatedAt;
        row.isSynced = true;
        links.createOrUpdateLink(row);
      }
    } catch (...) {
      return fail(std::current_exception());
    }
    promise->finish();
  };
  QFuture<BackendJson> first;
  try {
    first = deps_.backend->upsert(QString::fromLatin1(kPortalLinksRemoteTable), linkRow,
                                  BackendUpsertOptions{.onConflict = QStringLiteral("token")});
  } catch (...) {
    fail(std::current_exception());
    return promise->future();
  }
  afterPortalStep(first, context_.get(), [this, fail, markSynced, dataRow](std::exception_ptr error) {
    if (error) return fail(error);
    QFuture<BackendJson> second;
    try {
      second = deps_.backend->upsert(QString::fromLatin1(kPortalDataRemoteTable), dataRow,
                                     BackendUpsertOptions{.onConflict = QStringLiteral("student_id")});
    } catch (...) {
      return fail(std::current_exception());
    }
    afterPortalStep(second, context_.get(), [fail, markSynced](std::exception_ptr secondError) {
      if (secondError) return fail(secondError);
      markSynced();
    });
  });
  return promise->future();
}

QFuture<void> ParentPortalSyncService::revokeLink(const QString& studentId) {
  QString token;
  try {
    ParentPortalLinksDao& links = deps_.database->parentPortalLinksDao();
    links.revokeLinkForStudent(studentId);
    const std::optional<ParentPortalLinkData> link = links.getLinkForStudent(studentId);
    if (!link) return QtFuture::makeReadyFuture();
    if (!deps_.database->teacherDao().getTeacher()) return QtFuture::makeReadyFuture();
    token = link->token;
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto logFailure = [token](const std::exception_ptr& error) {
    qDebug().noquote() << QStringLiteral("ParentPortalSyncService.revokeLink: failed to sync revocation: ") +
                              redactedPortalErrorText(error, token);
  };
  QFuture<BackendJson> update;
  try {
    BackendJson values = BackendJson::object();
    values["is_active"] = false;
    update = deps_.backend->update(TableQuery(QString::fromLatin1(kPortalLinksRemoteTable)).eq("token", token), values);
  } catch (...) {
    logFailure(std::current_exception());
    promise->finish();
    return promise->future();
  }
  afterPortalStep(update, context_.get(), [promise, logFailure](std::exception_ptr error) {
    if (error) logFailure(error);
    promise->finish();
  });
  return promise->future();
}

}  // namespace quorvi
