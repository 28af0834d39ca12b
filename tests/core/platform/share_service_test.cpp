#include "core/platform/share_service.h"

#include "core/platform/app_directories.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quorvi {
namespace {

class ShareServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    QFile f(dir.filePath("report.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("workbook");
  }
  void TearDown() override { ShareService::resetSeams(); }

  void answer(std::optional<QString> target, bool open) {
    ShareService::setSeams({[this, target](QWidget*, const QString& suggested, const QString&) {
                              suggestedPath = suggested;
                              return target;
                            },
                            [open](QWidget*, const QString&) { return open; },
                            [this](const QString& path) {
                              opened = path;
                              return true;
                            }});
  }

  testing::TempDir dir;
  testing::TempDir elsewhere;
  ScopedDocumentsPath documents{dir.path()};
  QString suggestedPath;
  QString opened;
};

TEST_F(ShareServiceTest, SavesACopyWhereTheUserPicksReplacingAFileAndOpensItOnYes) {
  const QString target = elsewhere.filePath("chosen.xlsx");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents");
  old.close();
  answer(target, true);
  const auto outcome = ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "Group");
  ASSERT_TRUE(outcome.has_value()) << outcome.error().toStdString();
  EXPECT_EQ(*outcome, ShareService::Outcome::opened);
  EXPECT_TRUE(suggestedPath.endsWith("/Quorvi/report.xlsx")) << suggestedPath.toStdString();
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "workbook");
  EXPECT_EQ(opened, target);
}

TEST_F(ShareServiceTest, CancelAndNoAreNotFailuresAMissingFileIs) {
  answer(std::nullopt, true);
  EXPECT_EQ(ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "x"), ShareService::Outcome::cancelled);
  answer(elsewhere.filePath("a.xlsx"), false);
  EXPECT_EQ(ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "x"), ShareService::Outcome::saved);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_FALSE(ShareService::shareFile(nullptr, dir.filePath("missing.xlsx"), "x").has_value());
}

TEST_F(ShareServiceTest, TheSavedQuestionShowsThePathWholeAndLeftToRightInBothLanguages) {
  const QString path = QStringLiteral(u"/home/mona/Documents/Quorvi/إيصال 12.pdf");
  for (bool english : {true, false}) {
    const QString question = ShareService::savedQuestion(path, english);
    const QString isolated = QChar(0x2066) + path + QChar(0x2069);
    EXPECT_TRUE(question.contains(isolated)) << question.toStdString();
    EXPECT_EQ(question.count(QChar(0x2066)), 1);
  }
}

}  // namespace
}  // namespace quorvi
