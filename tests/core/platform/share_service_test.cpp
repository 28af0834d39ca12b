/*
 * Covers the way a file leaves the app: a target is picked, the file is copied or moved there, and
 * the user is asked whether to open it. Most tests replace these dialogs and the opener through
 * setSeams, while one leaves the picker empty and drives the real file dialog with a timer.
 * shareFile keeps its source, whereas shareNewFile takes a staged file that must be gone
 * afterwards, even on a cancel. The seams are static, so the fixture resets them after each test,
 * and the documents path points into a temporary folder.
 */
#include "core/platform/share_service.h"

#include "core/platform/app_directories.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace quorvi {
namespace {

class ShareServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    QFile f(dir.filePath("report.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("workbook");
  }
  // Without the reset, the seams would keep lambdas holding a pointer to a fixture that no longer
  // exists.
  void TearDown() override { ShareService::resetSeams(); }

  // Scripts the user's replies: std::nullopt stands for a cancelled picker, and `open` answers the
  // question after saving. The suggested path and the opened path are recorded for the checks.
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
  // A second folder, so that a picked target lies outside the exports folder.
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
  // Closed so that the old contents are on disk before the share replaces them.
  old.close();
  answer(target, true);
  const auto outcome = ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "Group");
  ASSERT_TRUE(outcome.has_value()) << outcome.error().toStdString();
  EXPECT_EQ(*outcome, ShareService::Outcome::opened);
  // The suggestion is in the exports folder under the source's name, although the user then picks
  // another place.
  EXPECT_EQ(suggestedPath, QDir(AppDirectories::exportsPath()).filePath("report.xlsx"));
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "workbook");
  EXPECT_EQ(opened, target);
}

TEST_F(ShareServiceTest, CancelAndNoAreNotFailuresAMissingFileIs) {
  // `open` is true here, yet a cancel must end the share before anything is opened.
  answer(std::nullopt, true);
  EXPECT_EQ(ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "x"), ShareService::Outcome::cancelled);
  answer(elsewhere.filePath("a.xlsx"), false);
  EXPECT_EQ(ShareService::shareFile(nullptr, dir.filePath("report.xlsx"), "x"), ShareService::Outcome::saved);
  EXPECT_TRUE(opened.isEmpty());
  // A cancel and a "No" are outcomes with a value; only a real failure comes back without one.
  EXPECT_FALSE(ShareService::shareFile(nullptr, dir.filePath("missing.xlsx"), "x").has_value());
}

TEST_F(ShareServiceTest, ANewFileIsMovedWhereTheUserPicksAndACancelLeavesNoFileAnywhere) {
  const auto stage = [](const QString& name) {
    const QString path = QDir(ShareService::stagingFolder()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("receipt");
    return path;
  };
  const QString exports = AppDirectories::exportsPath();
  // Listed beforehand, so that a file left behind by the cancelled share shows as a difference.
  const QStringList before = QDir(exports).entryList(QDir::Files);

  // Cancelled: neither the staged copy nor any other file stays.
  QString staged = stage("receipt_AB12_1.pdf");
  answer(std::nullopt, false);
  EXPECT_EQ(ShareService::shareNewFile(nullptr, staged, "Receipt", "Receipt_Mona_2026-12-28.pdf"),
            ShareService::Outcome::cancelled);
  EXPECT_FALSE(QFile::exists(staged));
  EXPECT_EQ(QDir(exports).entryList(QDir::Files), before);

  // Saved where suggested: the file carries the name that says what it holds.
  staged = stage("receipt_AB12_2.pdf");
  answer(QString(), false);
  // This picker accepts whatever is suggested, so the file lands under the name the service
  // proposed. The opener can stay empty because the question is answered with no.
  ShareService::setSeams({[this](QWidget*, const QString& suggested, const QString&) {
                            suggestedPath = suggested;
                            return std::optional<QString>(suggested);
                          },
                          [](QWidget*, const QString&) { return false; }, {}});
  EXPECT_EQ(ShareService::shareNewFile(nullptr, staged, "Receipt", "Receipt_Mona_2026-12-28.pdf"),
            ShareService::Outcome::saved);
  // The name comes from the last argument, not from the staged file receipt_AB12_2.pdf.
  EXPECT_EQ(suggestedPath, QDir(exports).filePath("Receipt_Mona_2026-12-28.pdf"));
  EXPECT_FALSE(QFile::exists(staged));
  QFile first(suggestedPath);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), "receipt");
  first.close();

  // The same export again: a free name is suggested, the first file stays.
  staged = stage("receipt_AB12_3.pdf");
  EXPECT_EQ(ShareService::shareNewFile(nullptr, staged, "Receipt", "Receipt_Mona_2026-12-28.pdf"),
            ShareService::Outcome::saved);
  // The number goes before the extension, so the file keeps its type.
  EXPECT_EQ(suggestedPath, QDir(exports).filePath("Receipt_Mona_2026-12-28 (2).pdf"));
  EXPECT_TRUE(QFile::exists(QDir(exports).filePath("Receipt_Mona_2026-12-28.pdf")));
  EXPECT_TRUE(QFile::exists(suggestedPath));
}

// The save dialog offers an export the app has just written where the user
// saves (Documents/Quorvi): saving on the offered name keeps that file and
// asks nothing, while another file of the chosen name still asks first.
TEST_F(ShareServiceTest, SavingAWrittenExportOnTheOfferedNameAsksNothingAndAnotherFileStillAsks) {
  const QString exports = AppDirectories::exportsPath();
  const QString written = QDir(exports).filePath("students_1798544379013.pdf");
  const QString older = QDir(exports).filePath("students_1798544300000.pdf");
  // Both files exist before the dialog opens, so either name would normally raise the question
  // about replacing.
  for (const auto& [path, bytes] : {std::pair{written, QByteArray("new list")}, std::pair{older, QByteArray("older")}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  const struct {
    const char* name;
    QString chosen;
    bool asks;
    ShareService::Outcome outcome;
  } cases[] = {
      {"the offered file itself", written, false, ShareService::Outcome::saved},
      // Answered "No", then the dialog is closed.
      {"another file", older, true, ShareService::Outcome::cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The real dialog, answered as a person would; the question after it is not.
    ShareService::setSeams({{}, [](QWidget*, const QString&) { return false; }, {}});
    QString offered;
    QStringList questions;
    bool saved = false;
    // A QPointer turns null when its box is destroyed, so a later box at the same address would
    // not be taken for the one already answered.
    QPointer<QMessageBox> answered;
    QTimer person;
    // The modal dialogs run event loops of their own, in which this timer keeps firing. Each tick
    // looks at the modal widget now active and acts on it.
    QObject::connect(&person, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(shown)) {
        // A tick may find the same box again before the queued click has closed it, and must not
        // count its question twice.
        if (box == answered) return;
        answered = box;
        questions << box->text();
        QMetaObject::invokeMethod(box->button(QMessageBox::No), &QAbstractButton::click, Qt::QueuedConnection);
      } else if (auto* dialog = qobject_cast<QFileDialog*>(shown); dialog && dialog->isVisible()) {
        // The dialog is still open after the "No", so it is closed here, which makes the outcome
        // cancelled.
        if (saved) {
          dialog->reject();
          return;
        }
        saved = true;
        // Read before the name field is changed, so it holds what the service offered.
        offered = dialog->selectedFiles().value(0);
        // Typed into the name field, as a person picks another file.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(c.chosen).fileName());
        // Clicked once this turn is over: a question it asks waits in a loop
        // of its own, in which this timer must run again to answer it.
        QMetaObject::invokeMethod(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save),
                                  &QAbstractButton::click, Qt::QueuedConnection);
      }
    });
    person.start(10);
    // Blocks until the dialogs are done, while the timer answers them from inside their loops.
    const auto outcome = ShareService::shareFile(nullptr, written, "Students");
    person.stop();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().toStdString();
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(QFileInfo(offered).absoluteFilePath(), QFileInfo(written).absoluteFilePath());
    EXPECT_EQ(questions.size(), c.asks ? 1 : 0) << questions.join(" | ").toStdString();
    if (c.asks && !questions.isEmpty()) {
      // The question has to name the file that would be replaced.
      EXPECT_TRUE(questions.first().contains("students_1798544300000.pdf")) << questions.first().toStdString();
    }
    // Neither case may change a file. In the first one source and target are the same file, which
    // a plain replace-and-copy would destroy.
    for (const auto& [path, bytes] : {std::pair{written, QByteArray("new list")}, std::pair{older, QByteArray("older")}}) {
      QFile kept(path);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << path.toStdString();
      EXPECT_EQ(kept.readAll(), bytes);
    }
  }
}

// Parts are cleaned one by one, empty ones are dropped and the rest joined with underscores. The
// nine forbidden characters between a and j each become an underscore, "  spaced   out  " shrinks
// to "spaced out", "dots..." loses its final dots, and when no part is left the name is "export".
TEST_F(ShareServiceTest, ADescriptiveNameKeepsWhatItSaysAndDropsWhatAFileNameCannotHold) {
  struct Case {
    QStringList parts;
    QString name;
  };
  const std::vector<Case> cases{
      {{"Receipt", QStringLiteral(u"منى علي"), "2026-12-28"}, QStringLiteral(u"Receipt_منى علي_2026-12-28.pdf")},
      {{"Report", "a/b\\c:d*e?f\"g<h>i|j", ""}, "Report_a_b_c_d_e_f_g_h_i_j.pdf"},
      {{"  spaced   out  ", "dots..."}, "spaced out_dots.pdf"},
      {{"", " "}, "export.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareService::descriptiveFileName(c.parts, ".pdf"), c.name);
}

TEST_F(ShareServiceTest, TheSavedQuestionShowsThePathWholeAndLeftToRightInBothLanguages) {
  // Mixes Latin and Arabic letters, which bidirectional display could otherwise put in a confusing
  // order.
  const QString path = QStringLiteral(u"/home/mona/Documents/Quorvi/إيصال 12.pdf");
  for (bool english : {true, false}) {
    const QString question = ShareService::savedQuestion(path, english);
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the path reads as one unit
    // inside a right-to-left sentence.
    const QString isolated = QChar(0x2066) + path + QChar(0x2069);
    EXPECT_TRUE(question.contains(isolated)) << question.toStdString();
    EXPECT_EQ(question.count(QChar(0x2066)), 1);
  }
}

}  // namespace
}  // namespace quorvi
