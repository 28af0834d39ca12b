/*
 * Stacks five sections in a column, each in a permanent holder whose content is swapped by
 * `setSection`. `setData` stores the new values, rebuilds the sections they touch and ends with
 * `updateGaps`, since the gaps depend on which holders are hidden. The ID card is the exception:
 * it is kept and updated, and built afresh on a language change. The rebuild methods dereference
 * `student_`, so they must not run before the first `setData`.
 */
#include "features/student_detail/presentation/widgets/profile/student_profile_tab_content.h"

#include "core/utils/app_date_formatter.h"
#include "features/private_students/domain/month_lessons_ahead.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/student_detail/presentation/widgets/profile/student_basic_info_card.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

StudentProfileTabContent::Dependencies StudentProfileTabContent::Dependencies::fromServiceLocator() {
  // The card engine and the composer route are reached through the page,
  // which fills those members.
  Dependencies deps;
  deps.scheduledGroupLessons = StudentPeriodLessonsView::Dependencies::groupLessonsAheadFromContainer();
  return deps;
}

StudentProfileTabContent::StudentProfileTabContent(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("StudentProfileTabContent"));
  // A caller may pass an empty function, which would throw `std::bad_function_call` when called.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < kSectionCount; ++i) {
    // `gaps_[0]` stays null, as nothing precedes the first section; `updateGaps` therefore starts
    // at 1.
    if (i > 0) {
      gaps_[i] = new StudentDetailSectionGap(this);
      column->addWidget(gaps_[i]);
    }
    holders_[i] = new QWidget(this);
    holders_[i]->setObjectName(QStringLiteral("profileSection%1").arg(i));
    auto* holderLayout = new QVBoxLayout(holders_[i]);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holders_[i]->hide();
    column->addWidget(holders_[i]);
  }
  column->addStretch(1);
  updateGaps();
}

// Converting to local time first decides moments near a month's edge: at UTC+3, 31 January 22:30
// UTC is already 1 February.
bool StudentProfileTabContent::inMonth(const Session& session, const QDateTime& month) {
  return PrivateStudentLessonPeriod::inMonth(session, month.toLocalTime().date());
}

void StudentProfileTabContent::setData(const Student& student, const QString& groupLabel,
                                       const QList<StudentGroup>& groups, const QList<Session>& sessions) {
  // Both comparisons need the old values, so they come before the assignments.
  const bool studentChanged = !student_ || !(*student_ == student);
  const bool basicChanged = studentChanged || groupLabel != groupLabel_ || groups != groups_;
  student_ = student;
  groupLabel_ = groupLabel;
  groups_ = groups;
  sessions_ = sessions;
  // Today may have moved on since the last call, so the month is always recounted.
  rebuildThisMonth();
  if (studentChanged) rebuildStudentSections();
  else if (basicChanged) rebuildBasicInfo();
  syncBarcode();
  updateGaps();
}

// Callers must replace their own pointer to the old content, which is deleted once control returns
// to the event loop; hiding it keeps it from showing until then.
void StudentProfileTabContent::setSection(Section section, QWidget* content) {
  QWidget* holder = holders_[section];
  QLayout* layout = holder->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    // `takeAt` hands over the layout item but not the widget inside it, so each is freed on its
    // own.
    delete item;
  }
  if (content) {
    // Changing the parent hides a widget, so it is shown explicitly below.
    content->setParent(holder);
    layout->addWidget(content);
    content->show();
  }
  holder->setVisible(content != nullptr);
}

// Shows a gap when its own section and some earlier one are shown, so hidden sections leave no
// leading or doubled gap. With just sections 1 and 3 shown, gap 3 is the single one visible.
// `isHidden` is asked because `isVisible` would be false while the page itself is not shown.
void StudentProfileTabContent::updateGaps() {
  bool earlier = !holders_[0]->isHidden();
  for (int i = 1; i < kSectionCount; ++i) {
    const bool shown = !holders_[i]->isHidden();
    gaps_[i]->setVisible(shown && earlier);
    earlier = earlier || shown;
  }
}

void StudentProfileTabContent::rebuildThisMonth() {
  // One reading serves the filter, the header and the lessons ahead, so they agree on the month
  // even around midnight.
  const QDateTime today = deps_.now();
  monthSessions_.clear();
  for (const Session& session : sessions_) {
    if (inMonth(session, today)) monthSessions_ << session;
  }
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  thisMonthHeader_ = new StudentDetailSectionHeader(QuorviGlyph::attendance, l10n.pick(u"هذا الشهر", u"This month"),
                                                    AppDateFormatter::monthYear(l10n.localeName(), today), nullptr,
                                                    block);
  thisMonthHeader_->setObjectName(QStringLiteral("profileThisMonthHeader"));
  column->addWidget(thisMonthHeader_);
  thisMonthSummary_ = new LessonPeriodSummary(
      MonthLessonsAhead::withGroupLessonsAhead(monthSessions_, *student_, today.toLocalTime().date(), today,
                                               deps_.scheduledGroupLessons),
      deps_.now, block);
  thisMonthSummary_->setObjectName(QStringLiteral("profileThisMonthSummary"));
  column->addWidget(thisMonthSummary_);
  setSection(thisMonthSection, new StudentDetailSectionSurface(block));
}

void StudentProfileTabContent::rebuildStudentSections() {
  // Without a builder the null pointer makes `setSection` hide the section.
  quickActions_ = deps_.makeQuickActions ? deps_.makeQuickActions(*student_, holders_[quickActionsSection]) : nullptr;
  setSection(quickActionsSection, quickActions_);
  rebuildBasicInfo();
  certificate_ = new StudentCertificateCard(*student_, deps_.openCertificateComposer);
  setSection(certificateSection, certificate_);
}

void StudentProfileTabContent::rebuildBasicInfo() {
  basicInfo_ = new StudentBasicInfoCard(*student_, groupLabel_, groups_);
  setSection(basicInfoSection, basicInfo_);
}

// An absent code and an empty one are treated alike. The pointer is cleared along with the widget,
// or the next call would use a deleted card.
void StudentProfileTabContent::syncBarcode() {
  const bool hasCode = student_->code && !student_->code->isEmpty();
  if (!hasCode) {
    if (barcode_) setSection(barcodeSection, nullptr);
    barcode_ = nullptr;
    return;
  }
  if (barcode_) {
    // Kept, so the side shown survives; it reloads the card for a changed student.
    barcode_->setStudent(*student_, groupLabel_);
    return;
  }
  barcode_ = new StudentDetailBarcodeCard(*student_, groupLabel_, deps_.barcode);
  setSection(barcodeSection, barcode_);
}

void StudentProfileTabContent::changeEvent(QEvent* event) {
  // Before the first `setData` there is no section content to rebuild.
  if (event->type() == QEvent::LanguageChange && student_) {
    // Every text is chosen when built; the ID card starts afresh too.
    if (barcode_) setSection(barcodeSection, nullptr);
    barcode_ = nullptr;
    rebuildThisMonth();
    rebuildStudentSections();
    syncBarcode();
    updateGaps();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
