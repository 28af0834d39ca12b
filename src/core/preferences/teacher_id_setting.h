#pragma once

#include <QString>

class QSettings;

namespace quorvi {

/// The account's teacher row as the settings store names it under
/// "teacher_id"; "1" (the first teacher row) while it is unset or empty, so
/// no writer stores an empty teacher id and every filter reads the same one.
[[nodiscard]] QString storedTeacherId(const QSettings& settings);

}  // namespace quorvi
