#pragma once

#ifndef Q_MOC_RUN
#include "core/database/tables/student_tables.h"
#endif
#include "features/students/domain/student.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace quorvi {

class AppButton;
class StyledText;

/// What the portal card asks of the account: the stored link and the sync
/// service's three operations, each resolved when used.
struct ParentPortalCardServices {
  std::function<std::optional<ParentPortalLinkData>(const QString& studentId)> loadLink;
  std::function<QFuture<QString>(const QStringList& permissions, const QString& studentId)> createOrUpdateLink;
  std::function<QFuture<void>(const QString& studentId)> syncPortalData;
  std::function<QFuture<void>(const QString& studentId)> revokeLink;
  /// The hosted portal page's public address; empty when not configured.
  std::function<QUrl()> portalAddress;

  /// The account scope's database and sync service, taken at each use, and
  /// the deployment's link settings.
  [[nodiscard]] static ParentPortalCardServices fromServiceLocator();
};

/// The guardian tab's section for the student's portal link: its status,
/// creating it with chosen permissions, sharing, uploading it again and
/// revoking it.
class ParentPortalCard final : public QWidget {
  Q_OBJECT
public:
  enum class Status { active, unsynced, inactive };

  ParentPortalCard(Student student, ParentPortalCardServices services, QWidget* parent = nullptr);

  void setStudent(const Student& student);
  [[nodiscard]] const Student& student() const { return student_; }

  /// The link as last loaded; a revoked one is held as none.
  [[nodiscard]] const std::optional<ParentPortalLinkData>& link() const { return link_; }
  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] Status status() const;

  /// The address shared with the parent: "<portal address>/p/<token>";
  /// empty without a link or a configured address.
  [[nodiscard]] static QString linkAddress(const QUrl& portalAddress, const QString& token);
  /// The share text without a parent phone, and the WhatsApp message with one.
  [[nodiscard]] static QString shareMessage(const QString& studentName, const QString& address);
  [[nodiscard]] static QString whatsAppMessage(const QString& studentName, const QString& address);

  /// Null when not shown.
  [[nodiscard]] QLabel* statusPill() const { return pill_; }
  [[nodiscard]] AppButton* createButton() const { return create_; }
  [[nodiscard]] AppButton* shareButton() const { return share_; }
  [[nodiscard]] AppButton* resyncButton() const { return resync_; }
  [[nodiscard]] AppButton* revokeButton() const { return revoke_; }
  [[nodiscard]] StyledText* lastVisitText() const { return lastVisit_; }

  /// Reads the link again, as the first show does.
  void loadLink();

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void setBusy(bool busy);
  void createLink();
  void revokeLink();
  void retrySync();
  void shareWhatsApp();
  /// Runs `start`, then loads the link again; `onSuccess` after that; an
  /// error gives `errorPrefix` and its text. Busy throughout.
  void runBusy(const std::function<QFuture<void>()>& start, const QString& errorPrefix,
               std::function<void()> onSuccess = {});
  [[nodiscard]] QWidget* buildPill();

  Student student_;
  ParentPortalCardServices services_;
  std::optional<ParentPortalLinkData> link_;
  bool loading_ = true;
  bool busy_ = false;

  QWidget* content_ = nullptr;
  QLabel* pill_ = nullptr;
  AppButton* create_ = nullptr;
  AppButton* share_ = nullptr;
  AppButton* resync_ = nullptr;
  AppButton* revoke_ = nullptr;
  StyledText* lastVisit_ = nullptr;
};

}  // namespace quorvi
