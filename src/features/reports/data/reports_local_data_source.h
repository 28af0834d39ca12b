/*
 * Puts the reads of the reports behind an abstract interface, with one implementation that
 * forwards each call to a ReportsDao. The repository works against the interface, so another
 * source can stand in for the database. Nothing is cached, converted or caught on the way: results
 * and exceptions of the data-access object reach the caller as they are. The object behind it can
 * also be reached directly through dao().
 */
#pragma once

#include "core/database/daos/reports_dao.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// The reads of the reports, one for one those of ReportsDao.
class ReportsLocalDataSource {
public:
  // Virtual so that an implementation can be destroyed through a pointer to this interface.
  virtual ~ReportsLocalDataSource() = default;

  [[nodiscard]] virtual std::vector<StudentGroupData> getAllGroups() = 0;
  /// Soft-deleted students included.
  [[nodiscard]] virtual std::vector<StudentData> getAllStudents() = 0;
  // The repository turns these rows into a lookup from id to name and keeps the first row if an id
  // repeats.
  [[nodiscard]] virtual std::vector<Subject> getAllSubjects() = 0;
  // One entry per category; the repository adds them up itself when it needs the total of a
  // period.
  [[nodiscard]] virtual std::vector<ExpenseCategoryTotal> getExpensesByCategory(const QDateTime& start,
                                                                                const QDateTime& end) = 0;
  // The exam and its scores come back together, so the caller needs no second read to match them.
  [[nodiscard]] virtual LatestExamWithScores getLatestExamWithScores(const QDateTime& start, const QDateTime& end,
                                                                     const std::optional<QString>& groupId) = 0;
  // The student comes before the group here, but getDetailedAttendanceLogs takes the group first.
  // Both have the same type, so swapped arguments compile without a warning.
  [[nodiscard]] virtual std::vector<SessionData> getSessionsInPeriod(const QDateTime& start, const QDateTime& end,
                                                                     const std::optional<QString>& studentId,
                                                                     bool includeGroupSessions,
                                                                     const std::optional<QString>& groupId) = 0;
  // Group first, then student: the reverse of getSessionsInPeriod.
  [[nodiscard]] virtual std::vector<AttendanceLogEntry> getDetailedAttendanceLogs(
      const QDateTime& start, const QDateTime& end, const std::optional<QString>& groupId,
      const std::optional<QString>& studentId) = 0;
  // Takes no dates, so the caller cannot limit the streak to the period of its report.
  [[nodiscard]] virtual int getLongestAttendanceStreak(const std::optional<QString>& groupId,
                                                       bool includeGroupSessions,
                                                       const std::optional<QString>& studentId) = 0;
  // A QMap iterates by ascending key, so the caller gets the days in calendar order without
  // sorting.
  [[nodiscard]] virtual QMap<QDate, int> getSessionsGroupedByDay(const QDateTime& start, const QDateTime& end,
                                                                 bool includeGroupSessions,
                                                                 const std::optional<QString>& studentId) = 0;
  // Unlike the counts by day and by weekday, this one also takes a group.
  [[nodiscard]] virtual QMap<int, int> getSessionsByHour(const QDateTime& start, const QDateTime& end,
                                                         const std::optional<QString>& groupId,
                                                         bool includeGroupSessions,
                                                         const std::optional<QString>& studentId) = 0;
  // A list of pairs instead of a map, so the order chosen by the data-access object survives; the
  // repository passes it on unchanged.
  [[nodiscard]] virtual std::vector<std::pair<QString, int>> getSessionsByDayOfWeek(
      const QDateTime& start, const QDateTime& end, bool includeGroupSessions,
      const std::optional<QString>& studentId) = 0;

  /// The data-access object behind it; the students report reads its
  /// per-student counts there.
  [[nodiscard]] virtual ReportsDao& dao() = 0;
};

// Keep each override a plain forward with the arguments in the order of the interface. The
// parameter order differs between methods, so a call copied from one to another can mix up student
// and group.
class ReportsLocalDataSourceImpl final : public ReportsLocalDataSource {
public:
  // Stores a reference only: the data-access object is not owned and must outlive this source.
  explicit ReportsLocalDataSourceImpl(ReportsDao& dao) : dao_(dao) {}

  std::vector<StudentGroupData> getAllGroups() override { return dao_.getAllGroups(); }
  std::vector<StudentData> getAllStudents() override { return dao_.getAllStudents(); }
  std::vector<Subject> getAllSubjects() override { return dao_.getAllSubjects(); }
  std::vector<ExpenseCategoryTotal> getExpensesByCategory(const QDateTime& start, const QDateTime& end) override {
    return dao_.getExpensesByCategory(start, end);
  }
  LatestExamWithScores getLatestExamWithScores(const QDateTime& start, const QDateTime& end,
                                               const std::optional<QString>& groupId) override {
    return dao_.getLatestExamWithScores(start, end, groupId);
  }
  std::vector<SessionData> getSessionsInPeriod(const QDateTime& start, const QDateTime& end,
                                               const std::optional<QString>& studentId, bool includeGroupSessions,
                                               const std::optional<QString>& groupId) override {
    return dao_.getSessionsInPeriod(start, end, studentId, includeGroupSessions, groupId);
  }
  std::vector<AttendanceLogEntry> getDetailedAttendanceLogs(const QDateTime& start, const QDateTime& end,
                                                            const std::optional<QString>& groupId,
                                                            const std::optional<QString>& studentId) override {
    return dao_.getDetailedAttendanceLogs(start, end, groupId, studentId);
  }
  int getLongestAttendanceStreak(const std::optional<QString>& groupId, bool includeGroupSessions,
                                 const std::optional<QString>& studentId) override {
    return dao_.getLongestAttendanceStreak(groupId, includeGroupSessions, studentId);
  }
  QMap<QDate, int> getSessionsGroupedByDay(const QDateTime& start, const QDateTime& end, bool includeGroupSessions,
                                           const std::optional<QString>& studentId) override {
    return dao_.getSessionsGroupedByDay(start, end, includeGroupSessions, studentId);
  }
  QMap<int, int> getSessionsByHour(const QDateTime& start, const QDateTime& end,
                                   const std::optional<QString>& groupId, bool includeGroupSessions,
                                   const std::optional<QString>& studentId) override {
    return dao_.getSessionsByHour(start, end, groupId, includeGroupSessions, studentId);
  }
  std::vector<std::pair<QString, int>> getSessionsByDayOfWeek(const QDateTime& start, const QDateTime& end,
                                                              bool includeGroupSessions,
                                                              const std::optional<QString>& studentId) override {
    return dao_.getSessionsByDayOfWeek(start, end, includeGroupSessions, studentId);
  }
  // Calls made through this reference bypass the interface, so a substitute source has to supply a
  // working ReportsDao as well.
  ReportsDao& dao() override { return dao_; }

private:
  // Being a reference, it cannot be reseated, and it also rules out assigning one source to
  // another.
  ReportsDao& dao_;
};

}  // namespace quorvi
