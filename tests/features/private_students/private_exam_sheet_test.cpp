/*
 * Drives the exam sheet and the exams section of a private student against an exam service over
 * the fixture's database. The sheet's fields are typed into by object name, save or deleteExam is
 * called directly, and the outcome is mostly read back through the service, so a check covers what
 * was kept and not only what the widget shows. The section is watched through its load counter,
 * which moves when an exam is saved through the same service. The last test draws both widgets in
 * each look.
 */
#include "features/private_students/presentation/widgets/private_exam_sheet.h"
#include "features/private_students/presentation/widgets/private_exams_section.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "features/private_students/data/private_exam_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class PrivateExamSheetTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    // The service keeps the addresses it is given here. The session member is declared before the
    // service, so it is destroyed after it.
    service = std::make_unique<PrivateExamService>(
        PrivateExamService::Dependencies{.database = db.get(), .session = &session});
    // The tests save under this id and stored() asks for it; with another id here, exams saved by
    // the sheet would not show up in stored().
    student.id = u"s1"_s;
    student.name = u"Ali"_s;
  }
  // Without an exam the sheet adds a new one; with one it edits that exam.
  std::unique_ptr<PrivateExamSheet> sheet(std::optional<StudentExamResult> existing = std::nullopt) {
    PrivateExamSheet::Dependencies d;
    d.service = service.get();
    // No test here opens the date picker, so it stays empty.
    d.pickDate = {};
    // Answers within the call, so a test can check the database right after deleteExam(). The flag
    // is read when the question is asked, not when the sheet is built.
    d.confirmDelete = [this](QWidget*, std::function<void(bool)> answer) { answer(confirmAnswer); };
    auto s = std::make_unique<PrivateExamSheet>(student, std::move(existing), std::move(d));
    // The expected error text is English, so the locale is fixed whatever the machine uses.
    s->setLocale(QLocale(QLocale::English));
    return s;
  }
  static void fill(PrivateExamSheet& s, const QString& name, const QString& max, const QString& score) {
    s.findChild<QLineEdit*>(u"private-exam-name"_s)->setText(name);
    s.findChild<QLineEdit*>(u"private-exam-max"_s)->setText(max);
    s.findChild<QLineEdit*>(u"private-exam-score"_s)->setText(score);
  }
  // Reads the database afresh on each call. A failed read makes value() throw, which fails the
  // test instead of passing for an empty list.
  std::vector<StudentExamResult> stored() { return service->examsFor(u"s1"_s).value(); }

  WorkspaceSessionService session;
  std::unique_ptr<PrivateExamService> service;
  Student student;
  bool confirmAnswer = true;
};

TEST_F(PrivateExamSheetTest, ReadsEasternDigitsAndRoundsTheTotal) {
  auto s = sheet();
  // Eastern digits with the Arabic decimal separator: the total reads as 20 and the score as 12.5.
  fill(*s, u"Unit 1"_s, u"٢٠"_s, u"١٢٫٥"_s);
  s->save();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].score.score, std::optional<double>(12.5));
  EXPECT_EQ(stored()[0].exam.maxScore, 20);

  // The total is kept as a whole number: 1.4 goes down to 1, and the half in 2.5 goes up to 3, not
  // to the even 2.
  const std::vector<std::pair<QString, qint64>> totals = {{u"1.4"_s, 1}, {u"2.5"_s, 3}};
  for (const auto& [typed, kept] : totals) {
    auto t = sheet();
    // The typed total is part of the name because exams from earlier rounds stay in the database;
    // the search below needs a name that fits one exam.
    fill(*t, u"Total "_s + typed, typed, u""_s);
    t->save();
    // One copy of the list is held so that both iterators belong to the same vector; two calls to
    // stored() would give two.
    const auto all = stored();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.exam.name == u"Total "_s + typed; });
    ASSERT_NE(it, all.end()) << typed.toStdString();
    EXPECT_EQ(it->exam.maxScore, kept);
  }
}

TEST_F(PrivateExamSheetTest, RefusesATotalBelowOneAndKeepsTheInputWhenTheServiceRefuses) {
  auto s = sheet();
  // 0.6 would round to 1, so the refusal shows that the typed number is checked before it is
  // rounded.
  fill(*s, u"Quiz"_s, u"0.6"_s, u""_s);
  s->save();
  EXPECT_EQ(s->totalError(), u"Please enter a valid total score");
  EXPECT_TRUE(stored().empty());

  // 10.3 passes against the typed 10.4; the stored total is 10, so the
  // service refuses it and the sheet stays open, ready for another try.
  fill(*s, u"Quiz"_s, u"10.4"_s, u"10.3"_s);
  s->save();
  // The first attempt's total error is cleared, and the service's refusal is not put on either
  // field.
  EXPECT_TRUE(s->totalError().isEmpty());
  EXPECT_TRUE(s->scoreError().isEmpty());
  EXPECT_FALSE(s->isSaving());
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(s->findChild<QLineEdit*>(u"private-exam-score"_s)->text(), u"10.3");
}

TEST_F(PrivateExamSheetTest, EditsAndDeletesTheExistingExam) {
  // The empty second argument makes a new exam; the last one is the absent flag.
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Unit 1"_s, 20, QDateTime::currentDateTime(), 17.5, false));
  const auto existing = stored().front();
  auto s = sheet(existing);
  EXPECT_EQ(s->findChild<QLineEdit*>(u"private-exam-score"_s)->text(), u"17.5");
  EXPECT_EQ(s->findChild<QLineEdit*>(u"private-exam-max"_s)->text(), u"20");
  s->findChild<QCheckBox*>(u"private-exam-absent"_s)->setChecked(true);
  s->save();
  // Still one exam: saving a sheet opened on an exam changes that exam and adds none.
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_TRUE(stored()[0].score.isAbsent);
  EXPECT_FALSE(stored()[0].score.score.has_value()) << "the typed score goes when absent";

  confirmAnswer = false;
  // Built from a new read, since the save above changed the stored exam.
  auto kept = sheet(stored().front());
  kept->deleteExam();
  EXPECT_EQ(stored().size(), 1u);
  confirmAnswer = true;
  auto gone = sheet(stored().front());
  gone->deleteExam();
  EXPECT_TRUE(stored().empty());
}

TEST_F(PrivateExamSheetTest, SectionReloadsOnChangesAndNewLessonLists) {
  int opened = 0;
  auto lessons = std::make_shared<const std::vector<Session>>();
  PrivateExamsSection section(student, lessons, service.get(),
                              [&](QWidget*, const Student&, std::optional<StudentExamResult>) { ++opened; });
  section.setLocale(QLocale(QLocale::English));
  ASSERT_TRUE(section.results().has_value());
  EXPECT_TRUE(section.results()->empty());
  // Later counts are measured from here, so the test does not depend on how many loads building
  // the section takes.
  const int first = section.loadCount();
  // The section reloads during the save itself: no event loop runs before the count is checked.
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Unit 1"_s, 20, QDateTime::currentDateTime(), 10, false));
  EXPECT_EQ(section.loadCount(), first + 1);
  EXPECT_TRUE(section.averageText().isEmpty()) << "one percentage gives no average";
  // 10 of 20 is 50% and 15 of 20 is 75%; their mean of 62.5% is shown as 63%.
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Unit 2"_s, 20, QDateTime::currentDateTime().addDays(-1), 15, false));
  EXPECT_EQ(section.results()->size(), 2u);
  EXPECT_EQ(section.averageText(), u"Exam average 63%");

  section.setLessons(lessons);
  EXPECT_EQ(section.loadCount(), first + 2) << "the same list object is no signal";
  // Just as empty as the old list but another object: the pointer decides, not the contents.
  section.setLessons(std::make_shared<const std::vector<Session>>());
  EXPECT_EQ(section.loadCount(), first + 3);
}

TEST_F(PrivateExamSheetTest, SheetAndSectionRenderInBothLanguages) {
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Unit 1 test"_s, 20, QDateTime::currentDateTime(), 17.5, false));
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Oral"_s, 20, QDateTime::currentDateTime().addDays(-3), 9, false));
  ASSERT_TRUE(service->save(u"s1"_s, std::nullopt, u"Quiz"_s, 10, QDateTime::currentDateTime().addDays(-6), std::nullopt, true));
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    const QString suffix = look.suffix();
    // The date and delete callbacks stay unset because these sheets are only drawn.
    PrivateExamSheet::Dependencies d;
    d.service = service.get();
    QWidget addHost;
    look.dress(addHost);
    // The host on the stack owns the sheet and deletes it at the end of the round, hence the plain
    // new. The host is dressed before the sheet is made inside it.
    auto* add = new PrivateExamSheet(student, std::nullopt, d, &addHost);
    // At least 520 high, and higher if a size hint asks for it, so the picture is not cut off. A
    // widget without height-for-width answers -1, which the maximum ignores.
    add->resize(520, std::max({520, add->heightForWidth(520), add->minimumSizeHint().height(), add->sizeHint().height()}));
    EXPECT_TRUE(quorvi::testing::renderToPng(*add, quorvi::testing::screenshotPath(QStringLiteral("private_exam_sheet_add_%1.png").arg(suffix))));
    QWidget editHost;
    look.dress(editHost);
    auto* edit = new PrivateExamSheet(student, stored().front(), d, &editHost);
    edit->resize(520, std::max({520, edit->heightForWidth(520), edit->minimumSizeHint().height(), edit->sizeHint().height()}));
    EXPECT_TRUE(quorvi::testing::renderToPng(*edit, quorvi::testing::screenshotPath(QStringLiteral("private_exam_sheet_edit_%1.png").arg(suffix))));
    QWidget host;
    look.dress(host);
    auto* section = new PrivateExamsSection(student, {}, service.get(), [](QWidget*, const Student&, auto) {}, &host);
    section->resize(460, 360);
    EXPECT_TRUE(quorvi::testing::renderToPng(*section, quorvi::testing::screenshotPath(QStringLiteral("private_exams_section_%1.png").arg(suffix))));
  });
}

}  // namespace
}  // namespace quorvi
