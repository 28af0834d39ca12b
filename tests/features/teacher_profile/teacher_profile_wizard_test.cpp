/*
 * Drives the whole wizard as a teacher would, through its fields, footer button, header nodes and
 * the Escape key, and checks the step it lands on, its messages, the stored row, the settings and
 * the navigation. The harness holds the database, settings, user, photo picker and route state
 * that the wizard works against. Whatever the load has to see must be set on the harness before
 * open(), while a fault meant only for saving is set afterwards. The small helpers below also run
 * the event loop after clicks and keys, so a check that follows sees the settled state.
 */
#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"

#include "core/database/daos/teacher_dao.h"
#include "core/widgets/filters/kit_text_block.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"
#include "core/widgets/filters/app_search_field.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"
#include "teacher_profile_wizard_harness.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using Mode = TeacherProfileWizardMode;
using Text = TeacherProfileWizard::Text;
using testing::TeacherProfileWizardHarness;

// The field is looked up on each call because it exists only while its step shows it. The ASSERT
// leaves this helper but not the calling test, so after a missing field the test goes on, already
// marked as failed.
void wizardType(TeacherProfileWizard& w, Text text, const QString& value) {
  TeacherProfileField* f = w.field(text);
  ASSERT_NE(f, nullptr) << "field not on screen";
  f->setText(value);
}

// Goes through the real button, so a disabled button would do nothing here. On the last step the
// same click starts the save.
void wizardNext(TeacherProfileWizard& w) {
  w.footer()->primaryButton()->click();
  testing::processEvents(3);
}

// Nodes count from zero, so index 2 is the third step.
void wizardTapNode(TeacherProfileWizard& w, int index) {
  w.header()->nodes().at(index)->click();
  testing::processEvents(3);
}

// Sends Escape straight to the wizard, so the result does not depend on which widget has the
// focus.
void wizardBackKey(TeacherProfileWizard& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &press);
  testing::processEvents(3);
}

// An empty result means the field is shown and has no message. A field that is not on screen gives
// a different text, so it cannot pass for one without an error.
QString wizardError(const TeacherProfileWizard& w, Text text) {
  TeacherProfileField* f = w.field(text);
  return f ? f->error() : QStringLiteral("<not shown>");
}

// Reduced motion and the theme are process-wide. TearDown puts the theme back to Arabic and light,
// so a case may switch language freely.
class TeacherProfileWizardTest : public ::testing::Test {
protected:
  // English unless a case says otherwise.
  void SetUp() override {
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
  }
  void TearDown() override { uikit::useTheme(false, false); }
};

// ---- Steps -----------------------------------------------------------------

struct WizardStepCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Mode mode;
  bool english;
  /// Stored before the wizard opens.
  const char* row;
  // Gets the harness as well as the wizard, because one case changes the route's state after the
  // wizard is open.
  std::function<void(TeacherProfileWizard&, TeacherProfileWizardHarness&)> act;
  // The step expected after `act`, counted from zero.
  int step;
  // Both field messages are compared only when the expected step is 0, since their fields belong
  // to that step. In the other cases the empty strings are not read.
  const char16_t* nameError;
  const char16_t* phoneError;
  bool subjectError;
  // How often the route must have been popped by the end.
  int pops;
};

class TeacherProfileWizardStepTest : public TeacherProfileWizardTest,
                                     public ::testing::WithParamInterface<WizardStepCase> {};

TEST_P(TeacherProfileWizardStepTest, MovesAndChecks) {
  const WizardStepCase& c = GetParam();
  // Replaces the English theme from SetUp, and does so before open() so that the wizard is built
  // in the case's language.
  uikit::useTheme(c.english, false);
  TeacherProfileWizardHarness h;
  // A null row leaves the database as the harness made it.
  if (c.row) h.sql(c.row);
  TeacherProfileWizard& w = h.open(c.mode);
  // The load has to be over when open() returns, or `act` would work on values that are about to
  // be replaced.
  ASSERT_FALSE(w.isLoading());
  c.act(w, h);
  EXPECT_EQ(w.step(), c.step);
  if (c.step == 0) {
    EXPECT_EQ(wizardError(w, Text::name), QString::fromUtf16(c.nameError));
    EXPECT_EQ(wizardError(w, Text::phone), QString::fromUtf16(c.phoneError));
  }
  EXPECT_EQ(w.subjectError(), c.subjectError);
  // The picker keeps its own error state, so when it is on screen it must agree with the wizard's.
  if (w.subjectPicker()) { EXPECT_EQ(w.subjectPicker()->showsError(), c.subjectError); }
  EXPECT_EQ(h.pops, c.pops);
}

// Enough to pass step 0 in setup mode, where the phone may be blank, but not in edit mode. With no
// subject stored, step 1 refuses until one is picked.
const char* const kNamedRow = "UPDATE teachers SET name = 'Mona Adel', phone = NULL, specialization = NULL";
// Passes the checks of steps 0 and 1 in both modes, so the last step can be reached without
// typing.
const char* const kCompleteRow = "UPDATE teachers SET name = 'Mona Adel', phone = '0100', specialization = 'Math'";

INSTANTIATE_TEST_SUITE_P(
    Steps, TeacherProfileWizardStepTest,
    ::testing::Values(
        WizardStepCase{"BlankNameKeepsStepZero", Mode::setup, false, nullptr,
                       [](auto& w, auto&) {
                         // Three spaces rather than an empty string: a name made only of blanks
                         // must count as missing.
                         wizardType(w, Text::name, QStringLiteral("   "));
                         wizardNext(w);
                       },
                       0, u"الاسم مطلوب", u"", false, 0},
        WizardStepCase{"SetupLetsABlankPhonePass", Mode::setup, false, kNamedRow,
                       [](auto& w, auto&) { wizardNext(w); }, 1, u"", u"", false, 0},
        WizardStepCase{"EditNeedsThePhone", Mode::edit, false, kNamedRow,
                       [](auto& w, auto&) { wizardNext(w); }, 0, u"", u"رقم الهاتف مطلوب", false, 0},
        WizardStepCase{"EditNeedsThePhoneInEnglish", Mode::edit, true, kNamedRow,
                       [](auto& w, auto&) { wizardNext(w); }, 0, u"", u"Phone number is required", false, 0},
        WizardStepCase{"NoSubjectKeepsStepOne", Mode::setup, false, kNamedRow,
                       [](auto& w, auto&) {
                         // The first click moves from step 0 to step 1, the second is refused
                         // there and raises the subject message.
                         wizardNext(w);
                         wizardNext(w);
                       },
                       1, u"", u"", true, 0},
        WizardStepCase{"PickingASubjectHidesTheMessage", Mode::setup, false, kNamedRow,
                       [](auto& w, auto&) {
                         // The second click raises the message first; without it the final check
                         // for no message would hold even if picking a subject cleared nothing.
                         wizardNext(w);
                         wizardNext(w);
                         w.subjectPicker()->toggle(QStringLiteral("Math"));
                         testing::processEvents();
                       },
                       1, u"", u"", false, 0},
        WizardStepCase{"EditThirdNodeWithABlankPhoneStaysWithItsMessage", Mode::edit, false, kNamedRow,
                       [](auto& w, auto&) { wizardTapNode(w, 2); }, 0, u"", u"رقم الهاتف مطلوب", false, 0},
        WizardStepCase{"EditThirdNodeWithValidValuesOpensItAtOnce", Mode::edit, false, kCompleteRow,
                       [](auto& w, auto&) { wizardTapNode(w, 2); }, 2, u"", u"", false, 0},
        WizardStepCase{"SetupNodeNotReachedYetDoesNothing", Mode::setup, false, kCompleteRow,
                       [](auto& w, auto&) { wizardTapNode(w, 2); }, 0, u"", u"", false, 0},
        WizardStepCase{"AReachedNodeStillChecksTheStepsBetween", Mode::setup, false, kCompleteRow,
                       [](auto& w, auto&) {
                         // Two clicks reach step 2, which makes the third node open to taps in
                         // setup mode. Back on step 0 the name is blanked, and the jump from 0 to
                         // 2 must then stop at 0 with the name's message, although step 2 was
                         // reached before.
                         wizardNext(w);
                         wizardNext(w);
                         wizardTapNode(w, 0);
                         wizardType(w, Text::name, QString());
                         wizardTapNode(w, 2);
                       },
                       0, u"الاسم مطلوب", u"", false, 0},
        WizardStepCase{"SystemBackOnTheLastStepShowsTheStepBefore", Mode::setup, false, kCompleteRow,
                       [](auto& w, auto&) {
                         // Starts on step 2, so back leads to step 1 and the route stays: no pop
                         // is counted.
                         wizardNext(w);
                         wizardNext(w);
                         wizardBackKey(w);
                       },
                       1, u"", u"", false, 0},
        WizardStepCase{"SystemBackOnStepZeroPopsTheRoute", Mode::edit, false, kCompleteRow,
                       [](auto& w, auto&) { wizardBackKey(w); }, 0, u"", u"", false, 1},
        WizardStepCase{"HeaderBackOnStepZeroPopsOnlyWhenItCan", Mode::setup, false, kCompleteRow,
                       [](auto& w, auto& h) {
                         // Tries both ways back, the wizard's own handler and the Escape key. With
                         // canPop false neither may pop, so the count stays at 0.
                         h.canPop = false;
                         w.onBack();
                         wizardBackKey(w);
                       },
                       0, u"", u"", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether `w` lies wholly inside the viewport of every scroll area holding it.
bool wizardInView(const QWidget* w) {
  // Nested scroll areas each have to show the widget in full. A widget that sits in no scroll area
  // counts as in view.
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    const auto* scroll = qobject_cast<const QScrollArea*>(p);
    if (scroll == nullptr) continue;
    // Position relative to the viewport, so it changes as the area scrolls. In a viewport 300
    // high, a widget 60 high at y = 260 ends at 320 and does not count as in view.
    const QRect r(w->mapTo(scroll->viewport(), QPoint()), w->size());
    if (!scroll->viewport()->rect().contains(r)) return false;
  }
  return true;
}

// Runs one refusal on each of the first two steps: a blanked name on step 0, no subject on step 1.
TEST_F(TeacherProfileWizardTest, ARefusedStepBringsItsFirstMessageIntoViewWithTheKeyboardOnItsField) {
  for (int step : {0, 1}) {
    SCOPED_TRACE(step);
    TeacherProfileWizardHarness h;
    h.size = QSize(900, 420);  // short: the step does not fit
    h.sql(kNamedRow);
    TeacherProfileWizard& w = h.open(Mode::setup);
    // QApplication::focusWidget() reports focus only within the active window, so the focus check
    // below needs this.
    QApplication::setActiveWindow(h.window.get());
    if (step == 1) wizardNext(w);
    ASSERT_EQ(w.step(), step);
    // The stored row has a name, so it must be blanked for step 0 to refuse.
    if (step == 0) wizardType(w, Text::name, QString());
    // The teacher has scrolled down to the button.
    QScrollArea* scroll = nullptr;
    // Any widget of the step would do here; it only serves to find the scroll area around it.
    QWidget* inner = step == 0 ? static_cast<QWidget*>(w.field(Text::name)) : w.subjectPicker();
    for (QWidget* p = inner->parentWidget(); p != nullptr && scroll == nullptr; p = p->parentWidget())
      scroll = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(scroll, nullptr);
    // Starting from the very bottom, the wizard has to scroll by itself to bring a message further
    // up back into view.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    wizardNext(w);
    testing::processEvents(3);
    ASSERT_EQ(w.step(), step) << "refused";
    // Focus lands on the inner line edit, not on the field or picker around it.
    QWidget* field = step == 0 ? static_cast<QWidget*>(w.field(Text::name)->lineEdit())
                               : w.subjectPicker()->searchField()->lineEdit();
    // On step 0 the name's field carries its own message, so the whole field is checked. On step 1
    // the message is a separate label, which may be null, hence the assert.
    QWidget* message = step == 0 ? static_cast<QWidget*>(w.field(Text::name)) : w.subjectPicker()->errorLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(wizardInView(message)) << "what is wrong is on screen";
    // The subject's message sits under the chips: on this short window only
    // the name's field and message fit together.
    if (step == 0) { EXPECT_TRUE(wizardInView(field)); }
    testing::renderToPng(*h.window, testing::screenshotPath(QStringLiteral("wizard_refused_step_%1.png").arg(step)));
  }
}

TEST_F(TeacherProfileWizardTest, EditModeOpensEveryStepFromTheHeaderAndSetupOnlyTheFirst) {
  {
    TeacherProfileWizardHarness h;
    h.sql(kCompleteRow);
    TeacherProfileWizard& w = h.open(Mode::edit);
    // The highest step the header opens: 2 from the start in edit mode, while setup begins at 0
    // and gains one with each step passed.
    EXPECT_EQ(w.maxStep(), 2);
    EXPECT_EQ(w.title(), QStringLiteral("Edit profile"));
    EXPECT_EQ(w.subtitle(), QStringLiteral("Step 1 of 3"));
    EXPECT_NE(w.header()->backButton(), nullptr) << "a pushed page can be popped";
  }
  {
    TeacherProfileWizardHarness h;
    h.sql(kCompleteRow);
    // Set before open(), so the first header is already built for a page that cannot be popped.
    h.canPop = false;
    TeacherProfileWizard& w = h.open(Mode::setup);
    EXPECT_EQ(w.maxStep(), 0);
    EXPECT_EQ(w.title(), QStringLiteral("Set up your profile"));
    EXPECT_EQ(w.header()->backButton(), nullptr) << "step 0 of a page that cannot be popped";
    wizardNext(w);
    EXPECT_EQ(w.maxStep(), 1);
    EXPECT_EQ(w.subtitle(), QStringLiteral("Step 2 of 3"));
    // The route still cannot be popped, but on step 1 back has somewhere to go, namely step 0, so
    // the button appears.
    EXPECT_NE(w.header()->backButton(), nullptr);
  }
}

// ---- Load ------------------------------------------------------------------

TEST_F(TeacherProfileWizardTest, LoadTakesTheRowThenTheFallbacks) {
  {
    TeacherProfileWizardHarness h;
    // With no specialization in the row, the subjects come from the subjects table, filled by the
    // next statement.
    h.sql("UPDATE teachers SET specialization = NULL, years_of_experience = 7, default_session_price = 150");
    h.sql("INSERT INTO subjects (id, teacher_id, name) VALUES ('s1', '1', 'Math')");
    // Two candidates for the name are on offer, this setting and the user's "S. A."; the setting
    // wins and loses its outer spaces.
    h.settings.setValue(QStringLiteral("teacher_name"), QStringLiteral(" Salma "));
    h.user = IdentityUser{QStringLiteral("u1"), QStringLiteral("salma@example.com"), true, QStringLiteral("S. A."), {}};
    TeacherProfileWizard& w = h.open(Mode::setup);
    EXPECT_EQ(w.subjects(), QStringList{QStringLiteral("Math")});
    EXPECT_EQ(w.value(Text::name), QStringLiteral("Salma")) << "the new database's placeholder name is no name";
    EXPECT_EQ(w.value(Text::email), QStringLiteral("salma@example.com"));
    EXPECT_EQ(w.value(Text::years), QStringLiteral("7"));
    EXPECT_EQ(w.value(Text::price), QStringLiteral("150"));
    EXPECT_EQ(w.value(Text::duration), QStringLiteral("60"));
    EXPECT_EQ(w.teacherId(), QStringLiteral("1"));
  }
  {
    TeacherProfileWizardHarness h;
    // The row now has its own name, which must win over the user's "Display". The specialization
    // uses the Arabic comma, and the two subjects must come out in stored order.
    h.sql("UPDATE teachers SET name = 'Mona Adel', specialization = 'الفيزياء، Math', education_level = 'رياض الأطفال'");
    h.user = IdentityUser{QStringLiteral("u1"), QString(), true, QStringLiteral("Display"), {}};
    TeacherProfileWizard& w = h.open(Mode::edit);
    EXPECT_EQ(w.value(Text::name), QStringLiteral("Mona Adel"));
    EXPECT_EQ(w.subjects(), (QStringList{QStringLiteral(u"الفيزياء"), QStringLiteral("Math")}));
    EXPECT_EQ(w.stages(), QStringList{QStringLiteral(u"رياض الأطفال")});
  }
  {
    // Without a database the wizard starts from its initial values, silently.
    TeacherProfileWizardHarness h;
    // Set before open(), so the load itself fails. The wizard must still finish loading and show
    // no message.
    h.databaseGone = true;
    TeacherProfileWizard& w = h.open(Mode::setup);
    EXPECT_FALSE(w.isLoading());
    EXPECT_EQ(w.value(Text::price), QStringLiteral("0"));
    EXPECT_EQ(w.value(Text::duration), QStringLiteral("60"));
    EXPECT_TRUE(h.snackMessage().isEmpty());
  }
}

// ---- Save ------------------------------------------------------------------

// Fills step 0 and 1 of a wizard on step 0 and ends on step 2.
void wizardFillToTheLastStep(TeacherProfileWizard& w, const QString& years, const QString& bio) {
  // The caller must leave step 0 valid for its mode, or this click is refused and the fill stops
  // at the assert.
  wizardNext(w);
  ASSERT_EQ(w.step(), 1);
  // toggle() works both ways: with "Math" already loaded from the row it would take the subject
  // away, and step 1 would then refuse.
  if (w.subjects().isEmpty()) w.subjectPicker()->toggle(QStringLiteral("Math"));
  w.stagePicker()->toggle(QStringLiteral(u"المرحلة الثانوية"));
  wizardType(w, Text::years, years);
  wizardType(w, Text::bio, bio);
  wizardNext(w);
  ASSERT_EQ(w.step(), 2);
}

TEST_F(TeacherProfileWizardTest, SetupSaveMapsEveryValueAndMarksTheProfileSetUp) {
  TeacherProfileWizardHarness h;
  TeacherProfileWizard& w = h.open(Mode::setup);
  wizardType(w, Text::name, QStringLiteral(" Mona Adel "));
  // Setup mode accepts a blank phone, and the save must store it as null, not as spaces.
  wizardType(w, Text::phone, QStringLiteral("  "));
  wizardType(w, Text::email, QStringLiteral(" mona@example.com "));
  // "12a" is not read as 12: years that do not parse as a whole are stored as null, and so is a
  // bio of blanks.
  wizardFillToTheLastStep(w, QStringLiteral("12a"), QStringLiteral("  "));
  // Price and duration cannot end up null. Text that is no number gives a price of 0, and an empty
  // duration gives 60.
  wizardType(w, Text::price, QStringLiteral("abc"));
  wizardType(w, Text::duration, QString());
  wizardType(w, Text::centreName, QStringLiteral(" Nour Centre "));
  wizardNext(w);
  // More rounds of events than a plain step change gets, to let the save and the navigation after
  // it finish.
  testing::processEvents(5);

  const auto row = h.db->dao<TeacherDao>().getTeacher();
  ASSERT_TRUE(row);
  // The existing row is updated under its own id.
  EXPECT_EQ(row->id, QStringLiteral("1"));
  EXPECT_EQ(row->name, QStringLiteral("Mona Adel"));
  EXPECT_EQ(row->phone, std::nullopt);
  EXPECT_EQ(row->email, QStringLiteral("mona@example.com"));
  EXPECT_EQ(row->specialization, QStringLiteral("Math"));
  EXPECT_EQ(row->educationLevel, QStringLiteral(u"المرحلة الثانوية"));
  EXPECT_EQ(row->yearsOfExperience, std::nullopt);
  EXPECT_EQ(row->bio, std::nullopt);
  EXPECT_EQ(row->centerName, QStringLiteral("Nour Centre"));
  // Never typed in this test, so it shows that an untouched optional field ends up as null too.
  EXPECT_EQ(row->address, std::nullopt);
  EXPECT_EQ(row->avatarPath, std::nullopt);
  EXPECT_EQ(row->defaultSessionPrice, 0);
  EXPECT_EQ(row->defaultSessionDuration, 60);
  EXPECT_EQ(row->currency, QStringLiteral("EGP"));
  // The trimmed name also goes into the settings, where the load test above finds it as a
  // fallback.
  EXPECT_EQ(h.settings.value(QStringLiteral("teacher_name")).toString(), QStringLiteral("Mona Adel"));
  EXPECT_TRUE(h.settings.value(QStringLiteral("has_setup_profile")).toBool());
  EXPECT_TRUE(h.settings.value(QStringLiteral("is_setup_complete")).toBool());
  // Setup ends by going to the dashboard and pops nothing, whereas an edit save pops its page.
  EXPECT_EQ(h.wentTo, QStringList{QStringLiteral("/dashboard")});
  EXPECT_EQ(h.pops, 0);
}

TEST_F(TeacherProfileWizardTest, NumberFieldsReadArabicDigits) {
  TeacherProfileWizardHarness h;
  h.sql(kNamedRow);
  TeacherProfileWizard& w = h.open(Mode::setup);
  wizardFillToTheLastStep(w, QStringLiteral(u"١٢"), QStringLiteral("Patient."));
  wizardType(w, Text::price, QStringLiteral(u"١٢٠"));
  // These digits come from the extended Arabic range used for Persian, not the range used for the
  // price above, so both ranges must be understood.
  wizardType(w, Text::duration, QStringLiteral(u"۴۵"));
  wizardNext(w);
  testing::processEvents(5);
  const auto row = h.db->dao<TeacherDao>().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->yearsOfExperience, 12);
  EXPECT_EQ(row->defaultSessionPrice, 120);
  EXPECT_EQ(row->defaultSessionDuration, 45);
  EXPECT_EQ(row->bio, QStringLiteral("Patient."));
}

// Digits become ASCII, and spaces, hyphens and invisible direction marks are dropped, while a
// leading plus stays. A country code is kept as typed: "+٢٠ 10-1234-5678" gives "+201012345678",
// not the local "01012345678".
TEST_F(TeacherProfileWizardTest, ThePhoneIsStoredInOneFormWhateverTheKeyboardTyped) {
  struct Case {
    QString typed;
    std::optional<QString> stored;
  };
  const std::vector<Case> cases{
      {QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨"), QStringLiteral("01012345678")},
      {QStringLiteral(u" ۰۱۰ ۱۲۳۴ ۵۶۷۸ "), QStringLiteral("01012345678")},
      {QStringLiteral(u"+٢٠ 10-1234-5678"), QStringLiteral("+201012345678")},
      {QStringLiteral(u"\u200e010 1234 5678"), QStringLiteral("01012345678")},
      {QStringLiteral("   "), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    TeacherProfileWizardHarness h;
    h.sql("UPDATE teachers SET name = 'Mona Adel', phone = NULL, specialization = 'Math'");
    TeacherProfileWizard& w = h.open(Mode::edit);
    wizardType(w, Text::phone, c.typed);
    // For the blank phone this jump is refused, because edit mode needs one, and so is the click
    // that follows. Nothing is saved in that case, and the null compared below is the one the SQL
    // stored.
    wizardTapNode(w, 2);
    wizardNext(w);
    testing::processEvents(5);
    const auto row = h.db->dao<TeacherDao>().getTeacher();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->phone, c.stored);
  }
}

TEST_F(TeacherProfileWizardTest, EditSaveLeavesTheSessionDefaultsAndTheSetUpFlags) {
  TeacherProfileWizardHarness h;
  // Values that differ from the 0, 60 and EGP a setup save writes, so an edit save that touched
  // them would show.
  h.sql("UPDATE teachers SET name = 'Mona Adel', phone = '0100', specialization = 'Math', "
        "default_session_price = 150, default_session_duration = 90, currency = 'USD'");
  TeacherProfileWizard& w = h.open(Mode::edit);
  wizardType(w, Text::name, QStringLiteral("Mona A. Adel"));
  wizardTapNode(w, 2);
  ASSERT_EQ(w.step(), 2);
  // With no field for the price in edit mode, the save has nothing typed to go by and must keep
  // the stored value.
  EXPECT_EQ(w.field(Text::price), nullptr) << "edit mode has no session card";
  EXPECT_EQ(w.primaryLabel(), QStringLiteral("Save changes"));
  wizardNext(w);
  testing::processEvents(5);

  const auto row = h.db->dao<TeacherDao>().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, QStringLiteral("Mona A. Adel"));
  EXPECT_EQ(row->defaultSessionPrice, 150);
  EXPECT_EQ(row->defaultSessionDuration, 90);
  EXPECT_EQ(row->currency, QStringLiteral("USD"));
  EXPECT_EQ(h.settings.value(QStringLiteral("teacher_name")).toString(), QStringLiteral("Mona A. Adel"));
  // Looks for the key, not its value: edit mode must not write the flags at all, not even as
  // false.
  EXPECT_FALSE(h.settings.contains(QStringLiteral("has_setup_profile")));
  EXPECT_FALSE(h.settings.contains(QStringLiteral("is_setup_complete")));
  EXPECT_EQ(h.pops, 1);
  // The page that opened the editor is told by this result that something was saved.
  EXPECT_TRUE(h.poppedWithTrue);
  EXPECT_TRUE(h.wentTo.isEmpty());
}

TEST_F(TeacherProfileWizardTest, SaveOnAnEmptyTableInsertsTheRowWithIdOne) {
  TeacherProfileWizardHarness h;
  h.sql("DELETE FROM teachers");
  TeacherProfileWizard& w = h.open(Mode::setup);
  // No row means no id, which is what makes the save insert with id "1" instead of updating.
  EXPECT_EQ(w.teacherId(), std::nullopt);
  wizardType(w, Text::name, QStringLiteral("Mona Adel"));
  wizardFillToTheLastStep(w, QString(), QString());
  wizardNext(w);
  testing::processEvents(5);
  const auto row = h.db->dao<TeacherDao>().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->id, QStringLiteral("1"));
  EXPECT_EQ(row->name, QStringLiteral("Mona Adel"));
}

TEST_F(TeacherProfileWizardTest, AFailedSaveStaysOnTheLastStepWithTheModesMessage) {
  for (Mode mode : {Mode::setup, Mode::edit}) {
    TeacherProfileWizardHarness h;
    h.sql(kCompleteRow);
    TeacherProfileWizard& w = h.open(mode);
    wizardFillToTheLastStep(w, QString(), QString());
    // Cut only now, after load and fill have worked, so the save is the one thing that fails.
    h.databaseGone = true;
    wizardNext(w);
    testing::processEvents(5);
    EXPECT_EQ(w.step(), 2);
    EXPECT_FALSE(w.isSaving());
    // The button must be usable again, so that the teacher can retry from the same step.
    EXPECT_TRUE(w.footer()->primaryButton()->isEnabled());
    // The setup flag must not be written when the row was not stored, or the profile would count
    // as set up without its data.
    EXPECT_FALSE(h.settings.contains(QStringLiteral("has_setup_profile")));
    EXPECT_TRUE(h.wentTo.isEmpty());
    EXPECT_EQ(h.pops, 0);
    if (mode == Mode::edit) {
      EXPECT_EQ(h.snackMessage(), QStringLiteral("Couldn't save, please try again"));
    } else {
      // Setup mode's wording is left open here; only that some message appears is checked.
      EXPECT_FALSE(h.snackMessage().isEmpty());
    }
  }
}

// ---- Photo -----------------------------------------------------------------

TEST_F(TeacherProfileWizardTest, AChosenPhotoIsCopiedIntoProfileImagesAndSavedWithTheRow) {
  TeacherProfileWizardHarness h;
  h.sql(kNamedRow);
  TeacherProfileWizard& w = h.open(Mode::setup);

  // The harness's picker has no answer yet, which acts as a cancel. The request is still recorded,
  // so its quality and width limit can be checked.
  w.pickAvatar();  // cancelled
  EXPECT_EQ(w.avatarPath(), std::nullopt);
  ASSERT_EQ(h.picker->asks.size(), 1);
  EXPECT_EQ(h.picker->asks[0].quality, 85);
  EXPECT_EQ(h.picker->asks[0].maxWidth, 1200);

  const QString chosen = h.dir.filePath(QStringLiteral("camera_shot"));
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::red);
  // The file name has no extension, so the format has to be given for the image to be written.
  ASSERT_TRUE(image.save(chosen, "PNG"));
  h.picker->answer = chosen;
  w.pickAvatar();
  // The copy gets a name of its own, ending in .jpg, whatever the chosen file was called; here the
  // source is PNG data without an extension.
  const QString expected = QDir(h.dir.path()).filePath(QStringLiteral("profile_images/teacher_1700000000123.jpg"));
  EXPECT_EQ(w.avatarPath(), QFileInfo(expected).absoluteFilePath());
  // The file is there before any save: picking copies at once, and saving stores only the path.
  EXPECT_TRUE(QFile::exists(expected));

  wizardFillToTheLastStep(w, QString(), QString());
  wizardNext(w);
  testing::processEvents(5);
  EXPECT_EQ(h.db->dao<TeacherDao>().getTeacher()->avatarPath, QFileInfo(expected).absoluteFilePath());
}

}  // namespace
}  // namespace quorvi
