#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"
#include "features/attendance/domain/homework_status.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace quorvi {

class AppButton;

/// The bottom sheet over the scanner after a scan or a pick: who the
/// student is, this month's payment status, the previous lesson, the lesson
/// the scan belongs to and the one action that fits. Holds no state; the
/// screen rebuilds it from the state holder's state.
class AttendanceResolutionSheet final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    AttendanceScanResolution resolution;
    std::optional<AttendanceScanSession> selectedSession;
    std::optional<PaymentStatus> paymentStatus;
    std::optional<HomeworkStatus> homeworkStatus;
    bool recording = false;
    /// "Now" at drawing time.
    QDateTime now = QDateTime::currentDateTime();
  };
  struct Callbacks {
    std::function<void()> close;
    std::function<void(const AttendanceScanSession&)> selectSession;
    std::function<void(const AttendanceScanSession&)> markPresent;
    std::function<void(HomeworkStatus)> setHomeworkStatus;
    std::function<void()> viewSessions;
    std::function<void()> openProfile;
  };

  AttendanceResolutionSheet(Inputs inputs, Callbacks callbacks, QWidget* parent = nullptr);

  /// The action button; null when the content offers none.
  [[nodiscard]] AppButton* actionButton() const { return action_; }
  /// Null unless the homework selector is shown.
  [[nodiscard]] QWidget* homeworkSelector() const { return homework_; }
  /// Null when there is no badge line.
  [[nodiscard]] QWidget* badgeLine() const { return badges_; }
  [[nodiscard]] QAbstractButton* closeButton() const { return close_; }
  [[nodiscard]] AppButton* sessionsButton() const { return sessions_; }
  [[nodiscard]] AppButton* profileButton() const { return profile_; }
  /// Every text the sheet shows, in order (for tests and accessibility).
  [[nodiscard]] QStringList texts() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void buildHeader(QVBoxLayout* column);
  void buildContent(QVBoxLayout* column);
  void buildAction(QVBoxLayout* column, const AttendanceScanSession& session);
  void buildHomework(QVBoxLayout* column);
  void buildNoSession(QVBoxLayout* column);
  void addNotice(QVBoxLayout* column, const QString& text, int tone);
  void addTile(QVBoxLayout* column, const AttendanceScanSession& session, std::optional<QString> status = {},
               bool selectable = false);

  Inputs in_;
  Callbacks cb_;
  AppButton* action_ = nullptr;
  QWidget* homework_ = nullptr;
  QWidget* badges_ = nullptr;
  QAbstractButton* close_ = nullptr;
  AppButton* sessions_ = nullptr;
  AppButton* profile_ = nullptr;
};

}  // namespace quorvi
