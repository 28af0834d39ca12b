#pragma once

// Offered for reuse by other features.

#include "core/utils/session_time_window.h"
#include "features/groups/domain/student_group.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFrame>
#include <QFuture>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class BillingCycleProgressLabel;
class SessionLiveStatusIndicator;
struct LessonBillingImpact;
struct SessionData;

/// The live part of a lesson card: its state at `now` (a countdown before
/// the start, "Live now", "Ended") and, when given both, the view button.
class SessionLiveCardSection final : public QWidget {
  Q_OBJECT
public:
  SessionLiveCardSection(SessionTimeWindow window, QDateTime now, std::function<void()> onView = {},
                         std::optional<QString> viewLabel = std::nullopt, QWidget* parent = nullptr);

  void setNow(const QDateTime& now);
  void setView(std::function<void()> onView, std::optional<QString> viewLabel);
  /// Takes the current theme's colours again.
  void restyle();

  /// The countdown text for a lesson starting at `start`.
  [[nodiscard]] static QString upcomingLabel(QStringView languageCode, const QDateTime& start, const QDateTime& now);

  [[nodiscard]] SessionLiveStatus status() const { return window_.statusAt(now_); }
  [[nodiscard]] QString label() const;
  [[nodiscard]] QPushButton* viewButton() const { return viewButton_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  SessionTimeWindow window_;
  QDateTime now_;
  std::function<void()> onView_;
  std::optional<QString> viewLabel_;
  SessionLiveStatusIndicator* indicator_ = nullptr;
  QPushButton* viewButton_ = nullptr;
};

/// Where a card finds the names of its student and group, and how it opens
/// their pages and the add form.
struct SessionCardEnvironment {
  /// The loaded student of an id; none while not loaded or not found.
  std::function<std::optional<Student>(const QString& id)> student;
  /// The loaded group of an id; none while not loaded or not found.
  std::function<std::optional<StudentGroup>(const QString& id)> group;
  /// Opens a route on top of the page with an extra value.
  std::function<void(const QString& location, std::any extra)> push;
  /// The lesson dues' preview; empty: the container's.
  std::function<LessonBillingImpact(const QString&, const std::optional<QString>&, bool,
                                          const std::optional<QString>&)>
      preview;
  /// Reads of the billing-cycle label; empty: the container's.
  std::function<std::vector<SessionData>(const Session&)> ownerSessions;
  /// A click on the card of a lesson of no group: records that lesson for
  /// its student; empty: the click does nothing.
  std::function<void(const Session&, const Student&)> recordPrivate;
};

/// One lesson of the day as a card: who it is for, when, how long, its live
/// state and a menu that changes its status. The card writes nothing: it
/// hands the confirmed status to `onStatusChanged`; its owner tells it back
/// through `statusWritten` once the write succeeded.
class SessionCardWidget final : public QFrame {
  Q_OBJECT
public:
  using StatusChanged = std::function<void(const QString& status)>;

  SessionCardWidget(Session session, StatusChanged onStatusChanged, QDateTime now, SessionCardEnvironment environment,
                    QWidget* parent = nullptr);

  [[nodiscard]] const Session& session() const { return session_; }
  [[nodiscard]] const QDateTime& now() const { return now_; }
  void setNow(const QDateTime& now);
  void setSession(Session session);
  /// The names may have changed: title and view action again.
  void refreshLookups();

  [[nodiscard]] QString title() const;
  /// The view action's label; none without a group or student found.
  [[nodiscard]] std::optional<QString> viewLabel() const;
  [[nodiscard]] QString durationText() const;
  [[nodiscard]] bool isLiveAt(const QDateTime& now) const;
  [[nodiscard]] SessionLiveCardSection* liveSection() const { return live_; }
  [[nodiscard]] BillingCycleProgressLabel* cycleLabel() const { return cycleLabel_; }
  [[nodiscard]] AppIconButton* menuButton() const { return menu_; }

  /// The colour of a status on the card's side bar.
  [[nodiscard]] static QColor statusColor(const QString& status);

  /// Opens the status menu.
  void showStatusSheet();
  /// What choosing `newStatus` does: nothing for the current one, an error
  /// before the start for an attendance status, otherwise the billing
  /// question and then the callback. Completes with whether the callback ran.
  QFuture<bool> applyStatus(const QString& newStatus);
  /// The owner wrote `status`: a postponement offers its make-up.
  void statusWritten(const QString& status);
  /// The snack bar that offers to schedule the make-up of `sessionId`.
  static void promptMakeupShortcut(QWidget* context, const QString& sessionId,
                                   const std::function<void(const QString&, std::any)>& push);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  /// The student of a lesson of no group, when the card may record it.
  [[nodiscard]] std::optional<Student> privateRecordStudent() const;
  void rebuildTexts();
  /// The texts' colours from the current theme.
  void applyColours();
  void applyBarMargins();
  void updateCycleLabel();

  Session session_;
  StatusChanged onStatusChanged_;
  QDateTime now_;
  SessionCardEnvironment env_;

  QLabel* time_ = nullptr;
  QLabel* period_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* badges_ = nullptr;
  /// The name and the badges, which go under it when both do not fit.
  QWidget* titleLine_ = nullptr;
  QLabel* duration_ = nullptr;
  QLabel* durationIcon_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  BillingCycleProgressLabel* cycleLabel_ = nullptr;
  SessionLiveCardSection* live_ = nullptr;
  AppIconButton* menu_ = nullptr;
};

/// The status menu of a lesson card: six options; tapping one closes the
/// sheet with its status value.
class SessionStatusSheet final : public QWidget {
  Q_OBJECT
public:
  explicit SessionStatusSheet(QString currentStatus, std::function<void(const QString&)> onChosen,
                              QWidget* parent = nullptr);
  /// The status values in the menu's order.
  [[nodiscard]] static QStringList statusValues();
  void choose(const QString& status);

private:
  QString current_;
  std::function<void(const QString&)> onChosen_;
};

}  // namespace quorvi
