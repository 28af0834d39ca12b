#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AppDirectoriesTest, OverrideIsUsedAndCreatedThenCleared) {
  testing::TempDir dir;
  const QString nested = dir.filePath(QStringLiteral("docs/inner"));
  {
    ScopedDocumentsPath scoped(nested);
    EXPECT_EQ(AppDirectories::documentsPath(), QDir(nested).absolutePath());
    EXPECT_TRUE(QFileInfo(nested).isDir());
  }
  EXPECT_NE(AppDirectories::documentsPath(), QDir(nested).absolutePath());
}

TEST(AppDirectoriesTest, TheAccountFolderIsNotTheUsersDocumentsAndExportsGoToDocumentsQuorvi) {
  // The platform's folders (in Qt's test locations): the app's own data
  // folder for what it keeps, Documents/Quorvi for what the teacher takes away.
  QStandardPaths::setTestModeEnabled(true);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) {
    EXPECT_NE(QDir(AppDirectories::documentsPath()).absolutePath(), QDir(documents).absolutePath());
    EXPECT_EQ(AppDirectories::exportsPath(), QDir(QDir(documents).filePath(QStringLiteral("Quorvi"))).absolutePath());
    EXPECT_EQ(AppDirectories::legacyDocumentsPath(), QDir(documents).absolutePath());
  }
  EXPECT_EQ(QDir(AppDirectories::documentsPath()).absolutePath(),
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
  QStandardPaths::setTestModeEnabled(false);

  // Under a documents override: exports beside it, no legacy folder to look
  // in, unless each is given.
  testing::TempDir dir;
  ScopedDocumentsPath scoped(dir.filePath(QStringLiteral("app")));
  EXPECT_EQ(AppDirectories::exportsPath(), QDir(dir.filePath(QStringLiteral("app"))).absolutePath());
  EXPECT_TRUE(AppDirectories::legacyDocumentsPath().isEmpty());
  AppDirectories::setExportsPathOverride(dir.filePath(QStringLiteral("exports")));
  AppDirectories::setLegacyDocumentsPathOverride(dir.filePath(QStringLiteral("old")));
  EXPECT_EQ(AppDirectories::exportsPath(), QDir(dir.filePath(QStringLiteral("exports"))).absolutePath());
  EXPECT_EQ(AppDirectories::legacyDocumentsPath(), QDir(dir.filePath(QStringLiteral("old"))).absolutePath());
  AppDirectories::setExportsPathOverride({});
  AppDirectories::setLegacyDocumentsPathOverride({});
}

}  // namespace
}  // namespace quorvi
