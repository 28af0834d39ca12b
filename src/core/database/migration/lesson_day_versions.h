#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

class DatabaseConnection;

/// A version per day of lessons, kept by triggers stored in the file: any
/// write to a lesson, or to the attendance, follow-up, custom field, exam or
/// exam score rows of a lesson, raises the version of the lesson's day (both
/// days when a lesson moves); a write to students, memberships, groups or
/// follow-up field definitions raises the version every day shares. Versions
/// come from one counter, so a day's version is never given twice.
///
/// Lets a reader of many days keep what it summed over days that nothing
/// was written to since. Writes a read makes itself to complete a lesson's
/// roster from the group's members do not count (they store what the read
/// already took the roster to be); the roster writes that do change it call
/// touchLesson().
class LessonDayVersions final {
public:
  LessonDayVersions() = delete;

  /// Creates the tables, the counter and the triggers that are missing.
  /// Run in one transaction; a counter made anew gets a new token.
  static void ensure(DatabaseConnection& db);

  /// Raises the version of the lesson's day, in the caller's transaction.
  static void touchLesson(DatabaseConnection& db, const QString& sessionId);

  /// What the versions of the lessons scheduled from..to (inclusive) are.
  struct Fingerprint {
    QString token;
    qint64 days = 0;
    qint64 everyDay = 0;
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
  };
  /// None when the file keeps no versions (a file from before them, not
  /// opened by this program yet): nothing read from it may then be kept.
  [[nodiscard]] static std::optional<Fingerprint> fingerprint(DatabaseConnection& db, const QDateTime& from,
                                                              const QDateTime& to);
};

}  // namespace quorvi
