#pragma once

#include "core/database/database_accessor.h"
#include "core/database/migration/seed_data.h"
#include "core/database/tables/follow_up_field_tables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi {

/// One option of a choice field: the stored value and the display text.
struct FollowUpFieldOption {
  QString value;
  QString label;
  friend bool operator==(const FollowUpFieldOption&, const FollowUpFieldOption&) = default;
};

/// A value write of one custom field for one student in one lesson; a null
/// value clears it (the row stays).
struct FollowUpFieldValueUpsert {
  QString fieldId;
  QString sessionId;
  QString studentId;
  std::optional<QString> value;
};

/// Options JSON that is not valid JSON.
class FollowUpOptionsFormatError : public std::runtime_error {
public:
  explicit FollowUpOptionsFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Options JSON of the wrong shape: not an array, an element that is not an
/// object, or a "value" or "label" that is missing or not a text.
class FollowUpOptionsTypeError : public std::runtime_error {
public:
  explicit FollowUpOptionsTypeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// The data-access object of the follow-up fields: the seven built-in ones
/// (seeded at every opening) and the teacher's custom fields with their
/// values. Updates select their row by id alone and answer the rows
/// changed; an id that names no row changes nothing.
class FollowUpFieldDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  /// The built-in list, in seeding order (position = sort order).
  [[nodiscard]] static const std::vector<BuiltInFollowUpField>& builtInFields() { return builtInFollowUpFields(); }

  /// Inserts the built-in fields whose key no row holds; existing rows are
  /// never touched.
  void ensureBuiltInFieldsSeeded();
  /// Non-archived fields, disabled ones included, by sort order.
  [[nodiscard]] std::vector<FollowUpFieldDefinitionData> getActiveDefinitions();
  /// A custom field placed after every other row (archived ones included).
  /// `valueType` is "select" or "text"; anything else throws
  /// LessonArgumentError. Returns the new id.
  QString addCustomField(const QString& key, const QString& name, const std::vector<FollowUpFieldOption>& options,
                         const QString& valueType);
  /// Name and options; an empty option list clears the options.
  qint64 updateCustomField(const QString& fieldId, const QString& name,
                           const std::vector<FollowUpFieldOption>& options);
  qint64 setEnabled(const QString& fieldId, bool enabled);
  qint64 setIncludeInReport(const QString& fieldId, bool include);
  /// Hides the field for good: disabled, out of reports, archived.
  qint64 archive(const QString& fieldId);
  /// Gives the i-th id sort order i, in one transaction; other rows keep theirs.
  void reorder(const QStringList& fieldIds);

  /// Live values of the lesson, every field and student (archived and
  /// disabled fields included).
  [[nodiscard]] std::vector<FollowUpFieldValueData> getValuesForSession(const QString& sessionId);
  /// One transaction, in list order; a failing element rolls back all.
  void upsertValuesBulk(const std::vector<FollowUpFieldValueUpsert>& upserts);

  /// Empty for none or "". Throws FollowUpOptionsFormatError or
  /// FollowUpOptionsTypeError; nothing is repaired or skipped.
  [[nodiscard]] static std::vector<FollowUpFieldOption> parseOptions(const std::optional<QString>& json);
  /// A compact JSON array of {"value", "label"} objects, in order.
  [[nodiscard]] static QString encodeOptions(const std::vector<FollowUpFieldOption>& options);

private:
  qint64 updateById(const QString& fieldId, FollowUpFieldDefinitionsCompanion changes);
  void upsertValue(const FollowUpFieldValueUpsert& upsert);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
