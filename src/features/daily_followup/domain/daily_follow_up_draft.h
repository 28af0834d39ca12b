#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace quorvi {

/// The editable values of one student's follow-up in a lesson.
struct DailyFollowUpValues {
  std::optional<QString> memorization;
  std::optional<QString> homework;
  std::optional<QString> interaction;
  std::optional<QString> note;
  /// Custom field id to its value.
  QMap<QString, QString> customValues;

  friend bool operator==(const DailyFollowUpValues&, const DailyFollowUpValues&) = default;
};

/// One student's follow-up as the attendance editor holds it: the current
/// values and the values they were loaded with.
struct DailyFollowUpDraft {
  QString studentId;
  DailyFollowUpValues current;
  DailyFollowUpValues loaded;

  /// A current value differs from its loaded value.
  [[nodiscard]] bool isChanged() const { return current != loaded; }
  /// The draft with every current value set back to its loaded value.
  [[nodiscard]] DailyFollowUpDraft reverted() const { return {studentId, loaded, loaded}; }

  friend bool operator==(const DailyFollowUpDraft&, const DailyFollowUpDraft&) = default;
};

/// An editable follow-up field of the account.
struct DailyFollowUpField {
  QString id;
  QString key;
  QString name;
  QString valueType;

  friend bool operator==(const DailyFollowUpField&, const DailyFollowUpField&) = default;
};

}  // namespace quorvi
