#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/profile/private_guardian_card.h"
#include "features/private_students/presentation/widgets/profile/private_student_fixed_schedule_section.h"

#include "core/error/failures.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "features/students/domain/student_schedule_setup_repository.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"

#include "private_page_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The student form's pushes, answered by the test.
struct ProfileCardsPushes {
  QStringList to;
  // Holds the callback of the latest push only. It is empty until something has been pushed, so a
  // test clicks first and answers after.
  std::function<void(const std::any&)> answer;
  std::shared_ptr<const PrivateStudentActions> actions() {
    PrivateStudentActions::Dependencies d;
    // Captures this object, so it has to outlive the cards that use its actions.
    d.push = [this](const QString& location, std::any, std::function<void(const std::any&)> onResult) {
      to << location;
      answer = std::move(onResult);
    };
    return std::make_shared<const PrivateStudentActions>(std::move(d));
  }
};

TEST(PrivateGuardianCardTest, NameAndPhoneLines) {
  testing::usePrivateScreenLook({true, false});
  struct Case {
    const char* what;
    std::optional<QString> name;
    std::optional<QString> phone;
    QString first;
    QString second;
    QString avatar;
    bool buttons;
  };
  // The first line falls back from the name to the phone and then to a dash; the name is trimmed.
  // A phone of blanks counts as none. The avatar never takes the phone: without a name it is a
  // question mark.
  const std::vector<Case> cases = {
      {"name and phone", u" Hassan Ali "_s, u"01098765432"_s, u"Hassan Ali"_s, u"01098765432"_s, u"Hassan Ali"_s, true},
      {"a phone and no name", std::nullopt, u"01098765432"_s, u"01098765432"_s, QString(), u"?"_s, true},
      {"a name and a blank phone", u"Hassan"_s, u"   "_s, u"Hassan"_s, u"No parent phone number on file"_s, u"Hassan"_s,
       false},
      {"neither", std::nullopt, std::nullopt, u"—"_s, u"No parent phone number on file"_s, u"?"_s, false},
  };
  ProfileCardsPushes pushes;
  for (const Case& c : cases) {
    Student student = testing::privatePageStudent();
    student.parentName = c.name;
    student.parentPhone = c.phone;
    PrivateGuardianCard card(student, {}, pushes.actions());
    EXPECT_EQ(card.firstLine(), c.first) << c.what;
    EXPECT_EQ(card.secondLine(), c.second) << c.what;
    EXPECT_EQ(card.avatarName(), c.avatar) << c.what;
    EXPECT_EQ(card.callButton() != nullptr, c.buttons) << c.what;
    EXPECT_EQ(card.whatsappButton() != nullptr, c.buttons) << c.what;
    // The add button is the opposite of the other two: it is there only when there is no phone to
    // call.
    EXPECT_EQ(card.addPhoneButton() == nullptr, c.buttons) << c.what;
  }
}

TEST(PrivateGuardianCardTest, TheButtonsCallChatOrAddAPhone) {
  testing::usePrivateScreenLook({true, false});
  QList<QUrl> opened;
  // The opener is shared by the whole process, so the one it replaces is kept and put back below.
  // Returning true reports the link as opened.
  auto previous = WhatsAppHelper::setUrlOpener([&](const QUrl& url, WhatsAppHelper::LaunchMode) {
    opened << url;
    return true;
  });
  ProfileCardsPushes pushes;
  Student student = testing::privatePageStudent();
  student.parentPhone = u"010 9876 5432"_s;
  PrivateGuardianCard card(student, {}, pushes.actions());
  card.callButton()->click();
  card.whatsappButton()->click();
  ASSERT_EQ(opened.size(), 2);
  // The spaces are dropped for the call. For WhatsApp the leading 0 also gives way to Egypt's
  // country code 20: 010 9876 5432 becomes 201098765432.
  EXPECT_EQ(opened[0].toString(), u"tel:01098765432"_s);
  EXPECT_EQ(opened[1].path(), u"/201098765432"_s);

  // No phone: the form opens; only a saved edit runs the after-edit action.
  int reloads = 0;
  student.parentPhone.reset();
  PrivateGuardianCard empty(student, [&] { ++reloads; }, pushes.actions());
  empty.addPhoneButton()->click();
  ASSERT_EQ(pushes.to, QStringList{u"/students/add"_s});
  // An empty result is a form closed without saving; true, further down, is a saved edit.
  pushes.answer(std::any());
  EXPECT_EQ(reloads, 0);
  empty.addPhoneButton()->click();
  pushes.answer(std::any(true));
  EXPECT_EQ(reloads, 1);
  // The replaced opener writes to a local list, so it must not stay installed after this test.
  WhatsAppHelper::setUrlOpener(previous);

  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    PrivateGuardianCard shown(testing::privatePageStudent(), {}, pushes.actions());
    look.dress(shown);
    shown.resize(400, 140);
    EXPECT_TRUE(testing::renderToPng(shown, testing::screenshotPath(u"private_guardian_card_%1.png"_s.arg(look.suffix()))));
  });
}

// Hands out whatever the test last put in answer and records each id asked for, so the tests can
// count the reads.
class ProfileScheduleRepository final : public StudentScheduleSetupRepository {
public:
  Result<std::vector<PrivateScheduleDraft>> load(const QString& id) override {
    loads << id;
    return answer;
  }
  // The section under test only leads to reads, so the other two calls have fixed answers.
  Result<Unit> save(bool, bool, const std::vector<PrivateScheduleDraft>&, const Student&) override { return Unit{}; }
  Result<bool> hasBillingHistoryForMemberships(const QString&, const QSet<QString>&) override { return false; }
  Result<std::vector<PrivateScheduleDraft>> answer = std::vector<PrivateScheduleDraft>{};
  QStringList loads;
};

TEST(PrivateStudentFixedScheduleSectionTest, LoadingEmptySlotsAndTheEditButton) {
  testing::usePrivateScreenLook({true, false});
  auto repository = std::make_shared<ProfileScheduleRepository>();
  // Declared before the section, which is given a plain pointer to it, so the section is destroyed
  // first.
  StudentScheduleSetupCubit setup(repository);
  ProfileCardsPushes pushes;
  PrivateStudentFixedScheduleSection section(testing::privatePageStudent(), &setup, pushes.actions());
  // Before the first load the state holder reads as not loading and empty.
  EXPECT_EQ(section.shows(), PrivateStudentFixedScheduleSection::Shows::empty);
  ASSERT_NE(section.editButton(), nullptr);
  EXPECT_EQ(section.editButton()->label(), u"Add schedule"_s);
  EXPECT_EQ(section.editButton()->objectName(), u"private_student_add_fixed_schedule"_s);

  repository->answer = std::vector<PrivateScheduleDraft>{
      {.id = u"w1"_s, .dayOfWeek = 0, .startTime = u"17:30"_s, .durationMinutes = 90},
      {.id = u"w2"_s, .dayOfWeek = 3, .startTime = u"9"_s, .durationMinutes = 60}};
  // The repository answers within the call, so the section already shows the new times on the next
  // line.
  setup.load(u"p1"_s);
  EXPECT_EQ(section.shows(), PrivateStudentFixedScheduleSection::Shows::slots);
  // Day 0 is Sunday and 3 is Wednesday. A start of 9 without minutes reads as 9:00.
  EXPECT_EQ(section.rowTexts(), (QStringList{u"Sunday | 5:30 PM | 90 Min"_s, u"Wednesday | 9:00 AM | 60 Min"_s}));
  ASSERT_NE(section.editButton(), nullptr);
  EXPECT_EQ(section.editButton()->label(), u"Edit schedule"_s);

  // The form closed without saving reads nothing; a save reads the times again.
  section.editButton()->click();
  ASSERT_EQ(pushes.to, QStringList{u"/students/add"_s});
  pushes.answer(std::any());
  // Still the single read made by the test itself.
  EXPECT_EQ(repository->loads, QStringList{u"p1"_s});
  section.editButton()->click();
  pushes.answer(std::any(true));
  EXPECT_EQ(repository->loads, (QStringList{u"p1"_s, u"p1"_s}));

  // A failed read is said, not shown as no schedule.
  repository->answer = std::unexpected(DatabaseFailure(u"locked"_s));
  setup.load(u"p1"_s);
  EXPECT_EQ(section.shows(), PrivateStudentFixedScheduleSection::Shows::slots)
      << "the times already read stay";
  // A new state holder has no earlier times to keep, so the same failure is visible here. It loads
  // before the section exists, which shows that the section also takes up a state already reached.
  StudentScheduleSetupCubit failing(repository);
  failing.load(u"p1"_s);
  PrivateStudentFixedScheduleSection failed(testing::privatePageStudent(), &failing, pushes.actions());
  EXPECT_EQ(failed.shows(), PrivateStudentFixedScheduleSection::Shows::failed);
  EXPECT_EQ(failed.editButton(), nullptr);

  // The second argument chooses English; with false, day 6 is Saturday in Arabic.
  EXPECT_EQ(PrivateStudentFixedScheduleSection::weekdayName(6, false), u"السبت"_s);
  // A time that cannot be read falls back to midnight.
  EXPECT_EQ(PrivateStudentFixedScheduleSection::startTimeText(u"x:y"_s, u"en"), u"12:00 AM"_s);
  EXPECT_EQ(PrivateStudentFixedScheduleSection::startTimeText(u"17:30"_s, u"ar"), u"٥:٣٠ م"_s);

  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    StudentScheduleSetupCubit shownSetup(repository);
    // The failure set above is still the repository's answer, so it is replaced before this load.
    repository->answer = std::vector<PrivateScheduleDraft>{
        {.id = u"w1"_s, .dayOfWeek = 0, .startTime = u"17:30"_s, .durationMinutes = 90}};
    shownSetup.load(u"p1"_s);
    PrivateStudentFixedScheduleSection shown(testing::privatePageStudent(), &shownSetup, pushes.actions());
    look.dress(shown);
    shown.resize(400, 160);
    EXPECT_TRUE(testing::renderToPng(shown, testing::screenshotPath(u"private_fixed_schedule_%1.png"_s.arg(look.suffix()))));
    shownSetup.close();
  });
  failing.close();
  setup.close();
}

}  // namespace
}  // namespace quorvi
