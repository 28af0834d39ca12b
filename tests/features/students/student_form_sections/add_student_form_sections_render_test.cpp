// Renders the student form's sections and the barcode sheet in both
// languages and both themes, to look at.

#include "features/students/presentation/widgets/form/add_student_barcode_section.h"
#include "features/students/presentation/widgets/form/add_student_basic_info_section.h"
#include "features/students/presentation/widgets/form/add_student_contact_section.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "features/students/presentation/widgets/form/add_student_payment_section.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"
#include "features/students/presentation/widgets/form/private_billing_start_editor.h"
#include "features/students/presentation/widgets/form/private_student_schedule_section.h"
#include "features/students/presentation/widgets/form/student_teaching_mode_section.h"

#include "core/widgets/time_slot_picker/time_slot_picker.h"

#include "student_form_sections_test_support.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {
namespace {

// Language and theme are part of the name, as in student_form_sections_basic_ar_dark.png, so the
// four rounds do not overwrite each other.
QString sectionsShot(const QString& what, const char* lang, bool dark) {
  return testing::screenshotPath(QStringLiteral("student_form_%1_%2_%3.png")
                                     .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

// A fixed clock for the sections that ask for the current time, so their pictures do not change
// from one day to the next.
QDateTime renderNow() { return QDateTime(QDate(2026, 3, 18), QTime(10, 30)); }

// A page on the theme's background holding sections one under another.
class SectionsPage final : public QWidget {
public:
  SectionsPage() {
    setAutoFillBackground(true);
    // Created with the page as its parent, so the page owns the layout and deletes it.
    column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
  }
  template <class W>
  W* add(W* w) {
    // Adding to the layout makes the page the widget's parent, so widgets made with new are freed
    // with the page. The same pointer comes back in its own type, for callers that still need to
    // configure it.
    column->addWidget(w);
    return w;
  }
  QVBoxLayout* column;
};

class AddStudentFormSectionsRenderTest : public testing::StudentFormSectionsTest {};

TEST_F(AddStudentFormSectionsRenderTest, EverySectionInBothLanguagesAndThemes) {
  // Fixes the clock style for the whole test, so the times in the pictures do not depend on the
  // machine's settings.
  TimeSlotPicker::setUse24HourFormat(false);
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      // Set before any widget is built, so each page is created in the language and theme it is
      // pictured in.
      testing::useStudentFormLanguage(lang, dark);
      const bool arabic = QString::fromLatin1(lang) == u"ar";
      {
        SectionsPage page;
        // Left empty on purpose for the failed validation below.
        auto* name = new QLineEdit;
        auto* phone = new QLineEdit;
        auto* parentName = new QLineEdit;
        auto* parentPhone = new QLineEdit;
        phone->setText(QStringLiteral("+20 100 123 4567"));
        parentName->setText(arabic ? QString::fromUtf8("محمد علي") : QStringLiteral("Mohamed Ali"));
        auto* basic = page.add(new AddStudentBasicInfoSection(name, QString::fromUtf8("الصف الأول الثانوي")));
        basic->validate();  // the failed validation
        page.add(new StudentTeachingModeSection(true, true));
        const QString grade = QString::fromUtf8("الصف الأول الثانوي");
        std::vector<StudentGroup> groups{
            testing::studentFormGroup(QStringLiteral("a"), arabic ? QString::fromUtf8("كيمياء أ") : QStringLiteral("Chemistry A"), grade),
            testing::studentFormGroup(QStringLiteral("b"), arabic ? QString::fromUtf8("فيزياء ب") : QStringLiteral("Physics B"), grade),
            testing::studentFormGroup(QStringLiteral("c"), arabic ? QString::fromUtf8("رياضيات ج") : QStringLiteral("Maths C"), grade)};
        // Groups a and b are selected and c is not, so both looks of a group appear. All three
        // share the student's grade.
        QHash<QString, GroupEnrollment> enrollments;
        // Only group a gets a start date, in January, over two months before the fixed clock.
        // Group b is selected without an entry here.
        enrollments.insert(QStringLiteral("a"), {QStringLiteral("a"), QDate(2026, 1, 10).startOfDay(),
                                                 HistoricalBillingChoice::fromEnrollmentDate});
        auto* groupSection = page.add(new AddStudentGroupSection(
            nullptr, {grade, {QStringLiteral("a"), QStringLiteral("b")}, enrollments}, renderNow));
        // The groups are handed over separately from the selection, so the section can match the
        // chosen ids with their names only after this call.
        groupSection->setGroupsState(GroupsLoaded{groups});
        page.add(new AddStudentContactSection({phone, parentName, parentPhone}));
        page.add(new AddStudentSaveButton(false, false, nullptr));
        // The same button with both flags turned on, to compare with the one above.
        page.add(new AddStudentSaveButton(true, true, nullptr));
        // Takes up the height left over in the tall picture, so the sections stay together at the
        // top and are not stretched.
        page.column->addStretch();
        ASSERT_TRUE(testing::renderToPng(page, sectionsShot(QStringLiteral("sections_basic"), lang, dark), QSize(760, 1500)));
      }
      {
        SectionsPage page;
        // Two payment sections share this page, so each gets four fields of its own.
        auto* price = new QLineEdit;
        auto* cycle = new QLineEdit;
        auto* value = new QLineEdit;
        auto* reason = new QLineEdit;
        auto* gPrice = new QLineEdit;
        auto* gCycle = new QLineEdit;
        auto* gValue = new QLineEdit;
        auto* gReason = new QLineEdit;
        price->setText(QStringLiteral("900"));
        cycle->setText(QStringLiteral("8"));
        // The fixed discount of 1200 is larger than the price of 900 set above, and validate()
        // runs further down, so the picture shows how the section responds to that.
        value->setText(QStringLiteral("1200"));
        AddStudentPaymentSection::Values values;
        values.plan = {QStringLiteral("specific_sessions"), SessionCycleCollectionTiming::after, true, true,
                       QStringLiteral("EGP")};
        values.adjustment = {QStringLiteral("discount"), QStringLiteral("fixed"), QStringLiteral("EGP")};
        auto* payment = page.add(new AddStudentPaymentSection(values, {price, cycle, value, reason}));
        payment->validate();
        AddStudentPaymentSection::Values fromGroup;
        // This second section takes its billing from a group, and its own four fields stay empty.
        fromGroup.billingGroup = testing::studentFormGroup(QStringLiteral("g"), QStringLiteral("G"));
        fromGroup.adjustment = {QStringLiteral("exempt"), std::nullopt, QStringLiteral("EGP")};
        page.add(new AddStudentPaymentSection(fromGroup, {gPrice, gCycle, gValue, gReason}));
        // The start is 16 March, two days before the fixed clock, so it lies in the past whenever
        // the test runs.
        page.add(new PrivateBillingStartEditor(QDate(2026, 3, 16), renderNow));
        page.add(new PrivateBillingStartPreview({QDate(2026, 3, 16), QStringLiteral("monthly"), 600, QStringLiteral("EGP")}));
        // The first lesson has an id, as a stored one does, and the second has none, as a newly
        // added one. They run from 17:00 to 18:00 and from 07:05 to 08:20, so afternoon, morning
        // and an uneven length are all shown.
        page.add(new PrivateStudentScheduleSection(
            {PrivateScheduleDraft{QStringLiteral("s1"), 0, QStringLiteral("17:00:00"), 60},
             PrivateScheduleDraft{std::nullopt, 3, QStringLiteral("07:05:00"), 75}},
            false));
        // The same section without lessons, for its empty look.
        page.add(new PrivateStudentScheduleSection({}, false));
        page.column->addStretch();
        ASSERT_TRUE(testing::renderToPng(page, sectionsShot(QStringLiteral("sections_billing"), lang, dark), QSize(760, 2100)));
      }
      {
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(640, 720);
        // The window is shown first because the sheet opens inside it.
        window.show();
        AddStudentBarcodeSection::showSheet(&window, QStringLiteral("00428153"));
        // Gives the sheet time to open before the picture is taken.
        testing::processEvents(10);
        ASSERT_TRUE(testing::renderToPng(window, sectionsShot(QStringLiteral("barcode_sheet"), lang, dark), QSize(640, 720)));
      }
    }
  }
  // Removes the forced clock style, which is static and would otherwise carry over into later
  // tests in the same program.
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
}

}  // namespace
}  // namespace quorvi
