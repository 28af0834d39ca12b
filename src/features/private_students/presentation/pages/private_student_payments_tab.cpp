/*
 * Builds the payments tab as one vertical column and keeps it in step with the student's data. The
 * constructor lays out the optional note, banner, plan card, billing card and finance section in
 * that order, with a stretch at the end. setData() stores the new data, then passes it to the
 * three lasting widgets through their setters. The note and the finance section have no such
 * setter call here: placeNote() and placeSection() compare the stored data with what is on screen
 * and create, delete or replace the widget when the two differ.
 */
#include "features/private_students/presentation/pages/private_student_payments_tab.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/private_billing_plan_card.h"
#include "features/private_students/presentation/widgets/private_reprice_banner.h"
#include "features/private_students/presentation/widgets/private_student_billing_card.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The rounded note that private lessons alone are billed here.
class PrivateScopeNote final : public QWidget {
public:
  PrivateScopeNote(std::function<void()> openProfile, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("private-finance-scope-note"));
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 10, 12);
    row->setSpacing(10);
    row->addWidget(new QuorviIcon(QuorviGlyph::info, 22, std::nullopt, {}, this), 0, Qt::AlignTop);
    auto* text = new StyledText(l10n.pick(u"هنا مدفوعات الحصص البرايفت فقط. مدفوعات المجموعات تجدها في ملف الطالب الكامل.",
                                          u"Private lessons only. Group payments are in the student's full file."),
                                themetext::font(&AppTextTheme::bodySmall),
                                themetext::color(&AppColorScheme::onSurface), this);
    text->setMaxLines(0);
    row->addWidget(text, 1);
    auto* button = new AppButton(l10n.pick(u"عرض الملف الشخصي", u"View Profile"), AppButtonVariant::text,
                                 AppButtonSize::sm, this);
    button->setObjectName(QStringLiteral("private-finance-scope-profile"));
    button->setOnPressed(std::move(openProfile));
    row->addWidget(button, 0, Qt::AlignVCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read on each paint, so a repaint after a theme change uses the new colours.
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surfaceContainerHigh);
    // The half-pixel inset centres the 1px outline on whole pixels: a 200px wide note is outlined
    // from 0.5 to 199.5, so no edge is cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

// Copies the lessons into a new vector on each call, so the banner's list doesn't change when
// data_ is replaced.
std::shared_ptr<const std::vector<Session>> privatePaymentsLessons(const QList<Session>& lessons) {
  return std::make_shared<const std::vector<Session>>(lessons.begin(), lessons.end());
}

// What the finance section is made with; a change asks for a new one.
QString privateSectionKey(const PrivateStudentWorkspaceData& data) {
  // Sorted so that the key depends on the entries and not on the map's iteration order: groups
  // g2=Art and g1=Math end the key with g1=Math, then g2=Art.
  QStringList names;
  for (auto it = data.groupNames.cbegin(); it != data.groupNames.cend(); ++it) names << it.key() + u'=' + it.value();
  names.sort();
  return data.student.name + u'\n' + data.student.currency + u'\n' + names.join(u'\n');
}

}  // namespace

PrivateStudentPaymentsTab::PrivateStudentPaymentsTab(PrivateStudentWorkspaceData data, PrivateWorkspaceLinks links,
                                                     QWidget* parent)
    : QWidget(parent), data_(std::move(data)), links_(std::move(links)) {
  setObjectName(QStringLiteral("private-student-payments"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 24);
  column_->setSpacing(16);
  placeNote();
  // The callback holds its own copy of the links and so doesn't reach back into the tab.
  const PrivateWorkspaceLinks reload = links_;
  banner_ = new PrivateRepriceBanner(
      data_.student, privatePaymentsLessons(data_.lessons),
      [reload] {
        if (reload.reloadLessons) reload.reloadLessons();
      },
      links_.repriceBanner ? links_.repriceBanner() : PrivateRepriceBanner::Dependencies::fromContainer(links_.finance),
      this);
  column_->addWidget(banner_);
  plan_ = new PrivateBillingPlanCard(data_.student, PrivateBillingPlanCard::Dependencies::fromContainer(), this);
  column_->addWidget(plan_);
  cycles_ = new PrivateStudentBillingCard(data_.student, PrivateStudentBillingCard::Dependencies::fromContainer(), this);
  cycles_->setLessons(data_.lessons);
  column_->addWidget(cycles_);
  // Needs cycles_ in the column already, as the first section is placed right after it.
  placeSection();
  column_->addStretch(1);
}

void PrivateStudentPaymentsTab::placeNote() {
  const bool hybrid = data_.student.enrollmentType == student_values::kIndividual && !data_.student.groupIds.isEmpty();
  // note_ itself records whether the note is up, so a call that changes nothing leaves it alone.
  if (hybrid == (note_ != nullptr)) return;
  if (!hybrid) {
    delete note_;
    // Must be cleared, or the check above would take the deleted note for a live one.
    note_ = nullptr;
    return;
  }
  std::shared_ptr<PrivateStudentActions> actions = links_.actions;
  const Student student = data_.student;
  note_ = new PrivateScopeNote(
      [actions, student] {
        if (actions) actions->openProfile(student);
      },
      this);
  // Index 0 keeps the note on top even when setData() adds it after the other widgets are in
  // place.
  column_->insertWidget(0, note_);
}

void PrivateStudentPaymentsTab::placeSection() {
  const QString key = privateSectionKey(data_);
  if (section_ && key == sectionKey_) return;
  // Worked out before the delete, which takes the old section out of the layout and would leave
  // indexOf() returning -1. Without a note the billing card is at 2 and the section goes to 3;
  // with one, to 4.
  const int at = section_ ? column_->indexOf(section_) : column_->indexOf(cycles_) + 1;
  delete section_;
  sectionKey_ = key;
  StudentFinanceSection::Inputs inputs;
  inputs.studentId = data_.student.id;
  inputs.studentName = data_.student.name;
  inputs.currency = data_.student.currency;
  inputs.groupNames = data_.groupNames;
  inputs.scope = StudentFinanceScope::privateLessons;
  section_ = new StudentFinanceSection(std::move(inputs), StudentFinanceSection::containerDependencies(), this);
  column_->insertWidget(at, section_);
}

void PrivateStudentPaymentsTab::setData(const PrivateStudentWorkspaceData& data) {
  // Stored first, because placeNote() and placeSection() read data_ and not the argument.
  data_ = data;
  placeNote();
  banner_->setStudent(data_.student);
  banner_->setLessons(privatePaymentsLessons(data_.lessons));
  plan_->setStudent(data_.student);
  cycles_->setStudent(data_.student);
  cycles_->setLessons(data_.lessons);
  placeSection();
}

}  // namespace quorvi
