#pragma once

#include "core/database/daos/exams_dao.h"
#include "core/database/tables/scheduling_tables.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct AppColorScheme;

/// The rules that pick and order a student report's rows and label them.
/// Pure: the current moment is a parameter, inputs are never changed.
class StudentReportViewData final {
public:
  StudentReportViewData() = delete;
  using Clock = std::function<QDateTime()>;

  /// Live lessons already due whose status is attended, late, absent or
  /// excused; newest first.
  [[nodiscard]] static std::vector<SessionData> recordedSessions(const std::vector<SessionData>& sessions,
                                                                 const Clock& clock = defaultClock());
  /// Live lessons with a homework text; newest first.
  [[nodiscard]] static std::vector<SessionData> homeworkSessions(const std::vector<SessionData>& sessions);
  /// Live lessons with a rating or notes; newest first.
  [[nodiscard]] static std::vector<SessionData> evaluatedSessions(const std::vector<SessionData>& sessions);
  /// By exam date, newest first.
  [[nodiscard]] static std::vector<StudentExamResult> sortedExams(const std::vector<StudentExamResult>& results);

  [[nodiscard]] static QString attendanceStatusLabel(const QString& status, const AppLocalizations& l10n);
  [[nodiscard]] static QColor attendanceStatusColor(const QString& status, const AppColorScheme& scheme);
  /// "d MMM yyyy" in the language ("ar" or "en").
  [[nodiscard]] static QString formatDate(QStringView languageCode, const QDateTime& date);
  /// "Study session" for a private lesson, the group's name, else "Group session".
  [[nodiscard]] static QString sessionLabel(const SessionData& session, const QMap<QString, QString>& groupNames,
                                            const AppLocalizations& l10n);

  static inline const QColor kGreen{0x1C, 0x9A, 0x66};
  static inline const QColor kAmber{0xE0, 0x8E, 0x0B};

private:
  static const Clock& defaultClock();
};

struct StudentHomeworkStats {
  int total = 0;
  int done = 0;
  int notDone = 0;
  /// Percent; set by the academic card.
  std::optional<double> completionRate;

  /// Over the rows that homeworkSessions gives.
  [[nodiscard]] static StudentHomeworkStats from(const std::vector<SessionData>& rows);
  friend bool operator==(const StudentHomeworkStats&, const StudentHomeworkStats&) = default;
};

struct StudentExamsStats {
  int count = 0;
  /// Percent; none without a graded result.
  std::optional<double> average;
  std::optional<double> highest;

  /// Each graded exam weighs the same, whatever its maximum.
  [[nodiscard]] static StudentExamsStats from(const std::vector<StudentExamResult>& results);
  friend bool operator==(const StudentExamsStats&, const StudentExamsStats&) = default;
};

}  // namespace quorvi
