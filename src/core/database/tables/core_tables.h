#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// teachers: the profile of the teacher who owns the account database. One
// row per database; creation makes it with id "1".
// clang-format off
#define QUORVI_TEACHERS_COLUMNS(X)                                                              \
  X(QString,                id,                     column().primaryKey().uuidV4Default())      \
  X(QString,                name,                   column().length(2, 100))                    \
  X(std::optional<QString>, phone,                  column())                                   \
  X(std::optional<QString>, email,                  column())                                   \
  X(std::optional<QString>, avatarPath,             column())                                   \
  X(qint64,                 defaultSessionPrice,    column().defaultValue(0))                   \
  X(qint64,                 defaultSessionDuration, column().defaultValue(60))                  \
  X(QString,                currency,               column().defaultValue(u"EGP"))              \
  X(bool,                   darkMode,               column().defaultValue(false))               \
  X(QString,                language,               column().defaultValue(u"ar"))               \
  X(QDateTime,              createdAt,              column().defaultNow())                      \
  X(QDateTime,              updatedAt,              column().defaultNow())                      \
  X(bool,                   isDeleted,              column().defaultValue(false))               \
  X(std::optional<QDateTime>, deletedAt,            column())                                   \
  X(bool,                   isSynced,               column().defaultValue(false))               \
  X(std::optional<QString>, specialization,         column())                                   \
  X(std::optional<QString>, educationLevel,         column())                                   \
  X(std::optional<QString>, bio,                    column())                                   \
  X(std::optional<qint64>,  yearsOfExperience,      column())                                   \
  X(std::optional<QString>, centerName,             column())                                   \
  X(std::optional<QString>, address,                column())
// clang-format on

QUORVI_DECLARE_TABLE(TeachersTable, TeacherData, TeachersCompanion, QUORVI_TEACHERS_COLUMNS,
                     /// `name` is required; every other column may follow as a slot.
                     [[nodiscard]] static TeachersCompanion insert(QString name);)

}  // namespace quorvi
