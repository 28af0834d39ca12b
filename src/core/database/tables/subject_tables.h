#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// subjects: the subjects a teacher teaches, with a display colour and an
// optional default price and length. Nothing in the app writes these rows;
// the companion exists only because every table of the family has one.
// clang-format off
#define QUORVI_SUBJECTS_COLUMNS(X)                                                                            \
  X(QString,                   id,              column().primaryKey().uuidV4Default())                       \
  X(QString,                   teacherId,       column().references("teachers", "id", OnDelete::cascade))    \
  X(QString,                   name,            column())                                                    \
  X(QString,                   color,           column().defaultValue(u"#5C6BC0"))                           \
  X(std::optional<qint64>,     defaultPrice,    column())                                                    \
  X(std::optional<qint64>,     defaultDuration, column())                                                    \
  X(bool,                      isDeleted,       column().defaultValue(false))                                \
  X(std::optional<QDateTime>,  deletedAt,       column())                                                    \
  X(QDateTime,                 updatedAt,       column().defaultNow())                                       \
  X(bool,                      isSynced,        column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(SubjectsTable, Subject, SubjectsCompanion, QUORVI_SUBJECTS_COLUMNS)

}  // namespace quorvi
