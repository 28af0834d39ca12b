/*
 * Builds the basic-information section of a student's profile in one pass, from a student, a group
 * label and a list of groups. The static functions turn that data into plain row and entry values
 * without touching widgets, and the constructor then makes one widget per value. Information rows
 * come first, with thin dividers between them, followed by a box of billing rows. The widgets are
 * filled at construction and have no setter, so a changed student needs a new card.
 */
#include "features/student_detail/presentation/widgets/profile/student_basic_info_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/student_detail/presentation/widgets/profile/student_billing_row.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_field_box.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A thin line between two rows.
class BasicInfoDivider final : public QWidget {
public:
  explicit BasicInfoDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("basicInfoDivider"));
    setFixedHeight(1);
  }

protected:
  // The colour is looked up at each paint instead of being stored, so a repaint after a theme
  // change picks up the new scheme.
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), AppTheme::current().scheme.outlineVariant);
  }
};

// An empty string counts as absent, just like an unset optional, so neither gives a row.
bool basicInfoPresent(const std::optional<QString>& value) { return value && !value->isEmpty(); }

}  // namespace

StudentBasicInfoCard::StudentBasicInfoCard(const Student& student, const QString& groupLabel,
                                           const QList<StudentGroup>& groups, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentBasicInfoCard"));
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new StudentDetailSectionHeader(QuorviGlyph::idCard, l10n.pick(u"معلومات الطالب", u"Student Information"),
                                                   {}, nullptr, content));
  column->addSpacing(8);
  for (const StudentBasicInfoRowData& data : rowsFor(student, groupLabel, l10n)) {
    // A divider goes before each row but the first, so n rows get n - 1 dividers and none trails
    // at the end. A student with just name and group has two rows and one divider; with phone,
    // grade and code as well, five rows and four dividers.
    if (!rows_.isEmpty()) {
      auto* divider = new BasicInfoDivider(content);
      dividers_ << divider;
      column->addWidget(divider);
    }
    auto* row = new StudentBasicInfoRow(data, content);
    rows_ << row;
    column->addWidget(row);
  }
  column->addSpacing(12);
  auto* billing = new StudentDetailFieldBox(12, content);
  billing->setObjectName(QStringLiteral("basicInfoBilling"));
  auto* billingColumn = new QVBoxLayout(billing);
  billingColumn->setContentsMargins(12, 8, 12, 8);
  billingColumn->setSpacing(4);
  // Both paths of billingEntries add at least one entry, so this box is not left empty.
  for (const StudentBillingEntry& entry : billingEntries(student, groups, l10n)) {
    auto* row = new StudentBillingRow(student, entry.billingMode, entry.price, entry.currency, entry.caption, billing);
    billingRows_ << row;
    billingColumn->addWidget(row);
  }
  column->addWidget(billing);
  outer->addWidget(new StudentDetailSectionSurface(content, StudentDetailSectionSurface::kDefaultPadding, this));
}

// The order of the push_back calls is the order on screen. Some labels carry a colon here;
// StudentBasicInfoRow::shownLabel strips it before display.
std::vector<StudentBasicInfoRowData> StudentBasicInfoCard::rowsFor(const Student& student, const QString& groupLabel,
                                                                   const AppLocalizations& l10n) {
  std::vector<StudentBasicInfoRowData> out;
  out.push_back({&HugeIcons::user, l10n.pick(u"اسم الطالب", u"Student Name"), student.name, std::nullopt, false});
  if (basicInfoPresent(student.phone)) {
    out.push_back({&HugeIcons::call02, l10n.pick(u"رقم الهاتف", u"Phone Number"),
                   PhoneNumberNormalizer::formatForDisplay(*student.phone), std::nullopt, true});
  }
  if (basicInfoPresent(student.grade)) {
    out.push_back({&HugeIcons::mortarboard01, l10n.pick(u"الصف:", u"Grade:"), *student.grade, std::nullopt, false});
  }
  // The join date travels as the group row's badge, not as a row of its own. With no usable date
  // the badge stays unset and the row shows no pill.
  std::optional<QString> badge;
  if (const std::optional<QDateTime> joined = joinDate(student)) badge = AppDateFormatter::date(l10n.localeName(), *joined);
  out.push_back({&HugeIcons::userGroup, l10n.pick(u"المجموعة:", u"Group:"), groupLabel, badge, false});
  if (basicInfoPresent(student.code)) {
    out.push_back({&HugeIcons::qrCode, l10n.pick(u"الكود:", u"Code:"), *student.code, std::nullopt, false});
  }
  return out;
}

// Invalid enrolment dates are skipped, because they would otherwise take part in the comparison.
// Enrolments dated 10 March, invalid and 2 February give 2 February.
std::optional<QDateTime> StudentBasicInfoCard::joinDate(const Student& student) {
  std::optional<QDateTime> earliest;
  for (const GroupEnrollment& enrollment : student.groupEnrollments) {
    if (!enrollment.enrollmentDate.isValid()) continue;
    if (!earliest || enrollment.enrollmentDate < *earliest) earliest = enrollment.enrollmentDate;
  }
  // One valid enrolment settles the result, even when the student's own start date is earlier.
  if (earliest) return earliest;
  if (student.startDate && student.startDate->isValid()) return student.startDate;
  if (student.createdAt && student.createdAt->isValid()) return student.createdAt;
  return std::nullopt;
}

std::vector<StudentBillingEntry> StudentBasicInfoCard::billingEntries(const Student& student,
                                                                      const QList<StudentGroup>& groups,
                                                                      const AppLocalizations& l10n) {
  std::vector<StudentBillingEntry> out;
  // Both conditions matter: a student with group ids but an empty list of groups falls through to
  // the own plan. The ids are tested for emptiness and not matched against the list, so the caller
  // passes just the groups that belong to this student. Three groups give three entries, in list
  // order.
  if (!student.groupIds.isEmpty() && !groups.isEmpty()) {
    for (const StudentGroup& group : groups) {
      out.push_back({group.paymentType, group.sessionPrice, group.currency,
                     l10n.pick(u"من إعدادات المجموعة: ", u"From group settings: ") + group.name});
    }
    return out;
  }
  out.push_back({student.paymentType, student.sessionPrice, student.currency,
                 l10n.pick(u"حساب مستقل (طالب فردي)", u"Independent billing (individual student)")});
  return out;
}

}  // namespace quorvi
