// Renders the create and edit group form and the add-schedule sheet in both
// languages and both themes, to look at.

#include "features/groups/presentation/widgets/create_group/create_group_basic_info.h"
#include "features/groups/presentation/widgets/group_add_schedule_bottom_sheet.h"

#include "create_group_test_support.h"

#include <QLineEdit>

#include <QTest>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;

// The name holds the picture, the language and the theme, as in create_group_narrow_ar_dark.png,
// so no pass of the loops overwrites another's files.
QString createGroupShot(const QString& what, const char* lang, bool dark) {
  return testing::screenshotPath(QStringLiteral("create_group_%1_%2_%3.png")
                                     .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

// Adds a group with two weekly schedules to the shared fixture, so that the edit form has stored
// days to show.
class CreateGroupRenderTest : public testing::CreateGroupFixture {
protected:
  void SetUp() override {
    CreateGroupFixture::SetUp();
    addGroup(QStringLiteral("g"), at(2026, 1, 1));
    // Day 0 at 17:00 for 90 minutes; the next row puts a second lesson on day 3 at 18:30.
    addSchedule(QStringLiteral("own1"), QStringLiteral("g"), std::nullopt, 0, QStringLiteral("17:00"), 90);
    addSchedule(QStringLiteral("own2"), QStringLiteral("g"), std::nullopt, 3, QStringLiteral("18:30"), 90);
  }
};

// The checks only require that each picture could be written; whether it looks right is for a
// person to judge. The state is built up step by step, so a picture also shows what the steps
// before it left in the form.
TEST_F(CreateGroupRenderTest, EveryFormInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      // Must run before the form is opened, so that it is built in the language and theme of this
      // pass.
      testing::useGroupsLanguage(lang, dark);
      const bool arabic = QString::fromLatin1(lang) == u"ar";
      {
        // A new group, empty, then half filled with a day still missing its time.
        CreateGroupForm& form = open();
        ASSERT_TRUE(testing::renderToPng(*page, createGroupShot(QStringLiteral("new_empty"), lang, dark), QSize(820, 2200)));
        // Filled in through the text field, as a user would, while the choices below go straight
        // to the state holder.
        form.nameController()->setText(QString::fromUtf8(arabic ? "كيمياء 3 ثانوي" : "Chemistry, Grade 12"));
        cubit().updateGrade(QStringLiteral("الصف الثالث الثانوي"));
        cubit().updateGroupType(QStringLiteral("online"));
        // Days are known by their name in the current language, so the same text must be used here
        // and for the start time. An English name in the Arabic form would not match its days.
        cubit().toggleDay(arabic ? QString::fromUtf8("الاثنين") : QStringLiteral("Monday"), true);
        cubit().updateStartTime(arabic ? QString::fromUtf8("الاثنين") : QStringLiteral("Monday"), QTime(17, 0));
        // Gets no start time on purpose, so the pictures that follow show a day which still needs
        // one.
        cubit().toggleDay(arabic ? QString::fromUtf8("السبت") : QStringLiteral("Saturday"), true);
        form.priceController()->setText(QStringLiteral("250"));
        cubit().updatePaymentType(QStringLiteral("per_session"));
        ASSERT_TRUE(testing::renderToPng(*page, createGroupShot(QStringLiteral("new_per_session"), lang, dark), QSize(820, 2300)));
        cubit().updatePaymentType(QStringLiteral("monthly"));
        // Goes with the monthly payment type set just before, and the amount is left empty.
        cubit().updateFirstMonthBillingMode(FirstMonthBillingMode::customAmount);
        form.linkController()->setText(QStringLiteral("not a link"));
        ASSERT_TRUE(testing::renderToPng(*page, createGroupShot(QStringLiteral("new_monthly"), lang, dark), QSize(820, 2300)));
        // The same form state as in the picture before, at about half the width, to show how the
        // layout copes with 420 pixels.
        ASSERT_TRUE(testing::renderToPng(*page, createGroupShot(QStringLiteral("narrow"), lang, dark), QSize(420, 2600)));
        CreateGroupGradePicker picker(QStringLiteral("الصف الثالث الثانوي"), {});
        ASSERT_TRUE(testing::renderToPng(picker, createGroupShot(QStringLiteral("grade_picker"), lang, dark), QSize(520, 700)));
      }
      {
        // An edited cycle group whose cycle settings changed.
        StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QString::fromUtf8(arabic ? "فيزياء أونلاين" : "Physics online"));
        g.paymentType = QStringLiteral("specific_sessions");
        g.sessionsPerBillingCycle = 8;
        g.sessionPrice = 1200;
        g.groupType = QStringLiteral("online");
        g.grade = QStringLiteral("الصف الأول الثانوي");
        g.whatsappGroupLink = QStringLiteral("https://chat.whatsapp.com/AbCdEfGhIjKlMnOpQrStUv");
        CreateGroupForm& form = open(g);
        // Differs from the stored size of 8, so the picture shows the form as it looks after the
        // cycle has been changed.
        form.cycleController()->setText(QStringLiteral("10"));
        ASSERT_TRUE(testing::renderToPng(*page, createGroupShot(QStringLiteral("edit_cycles"), lang, dark), QSize(820, 2400)));
      }
      {
        StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("G"));
        // A currency other than the one the other tests save with, EGP, so that the sheet is also
        // seen with a different one.
        g.currency = QStringLiteral("USD");
        GroupAddScheduleBottomSheet::Dependencies deps;
        // The sheet reads the fixture's clock, which keeps dates in the picture the same from run
        // to run.
        deps.clock = clock.fn();
        GroupAddScheduleBottomSheet sheet(g, {}, deps);
        ASSERT_TRUE(testing::renderToPng(sheet, createGroupShot(QStringLiteral("add_schedule"), lang, dark), QSize(560, 520)));
      }
    }
  }
  // The loops end in English with the dark theme. This call leaves the theme argument at its
  // default, so that the dark setting is not carried over.
  testing::useGroupsLanguage("en");
}

// Uses the same setup under its own suite name, so these checks can be run without drawing the
// pictures.
class CreateGroupFormTest : public CreateGroupRenderTest {};

// The fields themselves stop taking characters at the bound, so nothing longer reaches the form:
// 318 letters leave 100, and the nine digits of 123456789 leave 7. The price 250 shows that
// shorter text is not touched.
TEST_F(CreateGroupFormTest, ANameOrAPriceLongerThanTheFormTakesIsCutAtItsBound) {
  testing::useGroupsLanguage("ar", false);
  CreateGroupForm& form = open();
  struct Case {
    QLineEdit* field;
    QString typed;
    int kept;
  };
  const Case cases[] = {
      {form.nameController(), QString(318, u'n'), 100},  // the groups table's bound
      {form.priceController(), QStringLiteral("123456789"), 7},
      {form.priceController(), QStringLiteral("250"), 3},
  };
  for (const Case& c : cases) {
    // Two cases use the price field, and without this the second would type into a field that is
    // already full.
    c.field->clear();
    c.field->setFocus();
    // Sends one key at a time, so the limit is tested on the path that a user's typing takes.
    QTest::keyClicks(c.field, c.typed);
    EXPECT_EQ(c.field->text().size(), c.kept);
  }
}

}  // namespace
}  // namespace quorvi
