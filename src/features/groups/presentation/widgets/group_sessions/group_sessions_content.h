#pragma once

// moc cannot read the database headers; the compiler needs them.
#ifndef Q_MOC_RUN
#include "core/database/daos/group_session_attendance_dao.h"
#include "features/groups/presentation/bloc/group_sessions_state.h"
#endif
#include "core/database/tables/scheduling_tables.h"
#include "features/groups/domain/student_group.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace quorvi {

class AppLocalizations;
class SessionTransitionBuilder;

enum class GroupSessionBucket { today, upcoming, past };

/// The month with its previous and next buttons, and the month's counts.
class GroupSessionsMonthHeader final : public QWidget {
  Q_OBJECT
public:
  struct Counts {
    int total = 0;
    int recorded = 0;
    int needsAttendance = 0;
  };
  GroupSessionsMonthHeader(const QDateTime& month, Counts counts, std::function<void()> onPrevious,
                           std::function<void()> onNext, QWidget* parent = nullptr);

  [[nodiscard]] QAbstractButton* previousButton() const { return previous_; }
  [[nodiscard]] QAbstractButton* nextButton() const { return next_; }
  [[nodiscard]] QLabel* monthLabel() const { return month_; }
  [[nodiscard]] QLabel* needsAttendanceLabel() const { return needs_; }
  /// The three count texts, in order.
  [[nodiscard]] QStringList countTexts() const;

private:
  QAbstractButton* previous_ = nullptr;
  QAbstractButton* next_ = nullptr;
  QLabel* month_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* recorded_ = nullptr;
  QLabel* needs_ = nullptr;
};

/// One lesson of the month: date, Today and type badges, time range, live
/// status line and a chevron; a click anywhere calls `onTap`.
class GroupSessionCard final : public QWidget {
  Q_OBJECT
public:
  GroupSessionCard(SessionData session, GroupSessionBucket bucket, std::optional<AttendanceSessionSummary> summary,
                   std::function<void()> onTap, const QDateTime& now, std::optional<SessionData> makeup,
                   QWidget* parent = nullptr);

  /// The status line: the first rule that applies decides.
  struct StatusLine {
    enum class Tone { grey, green, muted, outline };
    QString pill;
    Tone tone = Tone::grey;
    /// The text beside the pill; empty for none.
    QString beside;
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
  };
  [[nodiscard]] static StatusLine statusLine(const SessionData& session,
                                             const std::optional<AttendanceSessionSummary>& summary, bool hasMakeup,
                                             const QDateTime& now, const AppLocalizations& l10n);
  [[nodiscard]] static QColor toneColor(StatusLine::Tone tone);

  [[nodiscard]] const SessionData& session() const { return session_; }
  [[nodiscard]] const StatusLine& line() const { return line_; }
  [[nodiscard]] bool isHighlighted() const { return highlighted_; }
  [[nodiscard]] bool showsTodayBadge() const { return bucket_ == GroupSessionBucket::today; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  SessionData session_;
  GroupSessionBucket bucket_;
  std::function<void()> onTap_;
  StatusLine line_;
  bool highlighted_ = false;
};

/// The month of a loaded group: header, then the month's lessons as cards
/// that follow the clock (rebuilt at each start and end of a lesson).
class GroupSessionsContent final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void()> previousMonth;
    std::function<void()> nextMonth;
    /// A tapped lesson, with the list's now.
    std::function<void(const SessionData& session, const QDateTime& now)> open;
  };
  GroupSessionsContent(StudentGroup group, GroupSessionsLoaded state, Actions actions,
                       std::function<QDateTime()> clock, QWidget* parent = nullptr);

  /// The lessons of the state's month, earliest first.
  [[nodiscard]] static std::vector<SessionData> sessionsOfMonth(const GroupSessionsLoaded& state);
  [[nodiscard]] static GroupSessionBucket bucketFor(const QDateTime& scheduledAt, const QDateTime& now);
  [[nodiscard]] static GroupSessionsMonthHeader::Counts countsFor(const std::vector<SessionData>& sessions,
                                                                  const GroupSessionsLoaded& state,
                                                                  const QDateTime& now);
  [[nodiscard]] static bool hasAttendance(const std::optional<AttendanceSessionSummary>& summary);
  [[nodiscard]] static bool isRecordable(const SessionData& session);

  [[nodiscard]] SessionTransitionBuilder* transitions() const { return transitions_; }
  [[nodiscard]] GroupSessionsMonthHeader* header() const;
  [[nodiscard]] std::vector<GroupSessionCard*> cards() const;

private:
  QWidget* buildContent(const QDateTime& now);

  StudentGroup group_;
  GroupSessionsLoaded state_;
  Actions actions_;
  std::vector<SessionData> month_;
  SessionTransitionBuilder* transitions_ = nullptr;
};

}  // namespace quorvi
