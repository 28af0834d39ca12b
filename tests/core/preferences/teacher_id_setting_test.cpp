/*
 * Checks that the teacher id read from the settings falls back to 1 when the key is unset or
 * empty.
 */
#include "core/preferences/teacher_id_setting.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(StoredTeacherIdTest, TheFirstTeacherUnlessASettingNamesOne) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  EXPECT_EQ(storedTeacherId(settings), QStringLiteral("1")) << "unset";
  settings.setValue(QStringLiteral("teacher_id"), QString());
  EXPECT_EQ(storedTeacherId(settings), QStringLiteral("1")) << "empty";
  // Ids are text, not numbers: a stored t-7 comes back as it was written.
  settings.setValue(QStringLiteral("teacher_id"), QStringLiteral("t-7"));
  EXPECT_EQ(storedTeacherId(settings), QStringLiteral("t-7"));
}

}  // namespace
}  // namespace quorvi
