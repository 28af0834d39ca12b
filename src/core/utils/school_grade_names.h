#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

/// What a stored grade reads as on screen. Grades are stored as their Arabic
/// names in both languages; an English screen shows the English name of each
/// known grade and stage, and anything else (a grade the teacher typed) as
/// stored.
[[nodiscard]] QString schoolGradeLabel(const QString& stored, bool english);

}  // namespace quorvi
