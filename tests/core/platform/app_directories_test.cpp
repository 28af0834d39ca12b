#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace
}  // namespace quorvi
