/*
 * Shows two tiles that send a parent report, one through the fast send and one as a PDF. Both taps
 * take the same path: read the last used period from the settings, ask for a period in the picker,
 * then call the matching service with the current student and group id. The services are plain
 * functions, so the card itself knows nothing of the repository or the sheets behind them. The
 * picker answers later, so the steps after it check that the card still exists and is visible.
 */
#include "features/student_detail/presentation/widgets/guardian/student_guardian_report_actions.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/widgets/clear_layout.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_tile_pair.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

StudentGuardianReportActions::Services StudentGuardianReportActions::Services::defaults() {
  Services services;
  // The repository is looked up at each call instead of being captured, so this function holds no
  // reference to it. Without a registered one the error result makes pickPeriodType() fall back to
  // today.
  services.loadSettings = []() -> Result<ParentReportSettings> {
    if (!sl().isRegistered<ParentReportConfigurationRepository>()) {
      return std::unexpected(DatabaseFailure(QStringLiteral("no account")));
    }
    return sl().get<ParentReportConfigurationRepository>().loadSettings();
  };
  services.pickPeriod = [](QWidget* context, ParentReportPeriodType initial) {
    return showParentReportPeriodPickerSheet(context, initial);
  };
  services.openFastSend = [](QWidget* context, const Student& student, const std::optional<QString>& groupId,
                             ParentReportPeriodType type) {
    return openParentReportFastSend(context, student, groupId, type);
  };
  services.sharePdf = [](QWidget* context, ParentReportPeriodType type, const Student& student,
                         const std::optional<QString>& groupId) {
    return generateAndSharePdf(context, type, student, groupId);
  };
  return services;
}

StudentGuardianReportActions::StudentGuardianReportActions(Student student, QList<StudentGroup> groups,
                                                           Services services, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), groups_(std::move(groups)), services_(std::move(services)) {
  setObjectName(QStringLiteral("StudentGuardianReportActions"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget;
  // rebuild() casts content_->layout() without a check, so this layout has to be installed before
  // the first call.
  new QVBoxLayout(content_);
  outer->addWidget(new StudentDetailSectionSurface(content_, StudentDetailSectionSurface::kDefaultPadding, this));
  rebuild();
}

// No rebuild is needed: the tiles show fixed texts, and student_ and groups_ are read only when a
// report is sent.
void StudentGuardianReportActions::setData(const Student& student, const QList<StudentGroup>& groups) {
  student_ = student;
  groups_ = groups;
}

std::optional<QString> StudentGuardianReportActions::reportGroupId() const {
  // front() is undefined on an empty list, so a student without groups is answered first.
  if (groups_.isEmpty()) return std::nullopt;
  return groups_.front().id;
}

// Replaces the header and both tiles, because their texts are fixed when they are built. send_ and
// pdf_ then point to new tiles, so callers should ask the accessors again and not keep a tile
// across a language change.
void StudentGuardianReportActions::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  clearLayoutWidgets(column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(new StudentDetailSectionHeader(
      QuorviGlyph::reports, l10n.pick(u"تقارير ولي الأمر", u"Parent reports"),
      l10n.pick(u"ابعت متابعة الطالب لولي الأمر في ثواني", u"Send the student's progress to the parent in seconds"),
      nullptr, content_));
  // The tile callbacks hold a guarded pointer, which turns null once the card is destroyed.
  QPointer<StudentGuardianReportActions> self(this);
  send_ = new StudentDetailActionTile(QuorviGlyph::whatsapp, l10n.pick(u"إرسال تقرير", u"Send report"),
                                      l10n.pick(u"رسالة واتساب", u"WhatsApp message"), [self] {
                                        if (self) self->openDailyReport();
                                      });
  send_->setObjectName(QStringLiteral("guardianSendReportTile"));
  pdf_ = new StudentDetailActionTile(QuorviGlyph::pdf, QStringLiteral("PDF"),
                                     l10n.pick(u"ملف للمشاركة", u"File to share"), [self] {
                                       if (self) self->sendPdf();
                                     });
  pdf_->setObjectName(QStringLiteral("guardianPdfTile"));
  column->addWidget(new StudentDetailTilePair(send_, pdf_, content_));
}

// The base handles the event first; rebuild() then picks its texts again through the localizations
// of this widget.
void StudentGuardianReportActions::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
}

// Calls `chosen` at most once, and only when a period was really picked. A dismissed picker, a
// failed future or a destroyed card ends the flow silently.
void StudentGuardianReportActions::pickPeriodType(std::function<void(ParentReportPeriodType)> chosen) {
  ParentReportPeriodType initial = ParentReportPeriodType::today;
  if (services_.loadSettings) {
    const Result<ParentReportSettings> settings = services_.loadSettings();
    if (settings) {
      // With no period used before, the picker starts from today; otherwise it starts from the
      // last one.
      initial = settings->lastReportPeriodType.value_or(ParentReportPeriodType::today);
    } else {
      // The picker still opens; it starts from today's report.
      qWarning().noquote() << "[PARENT_REPORTS] guardian_actions_settings failed=" << settings.error().message();
    }
  }
  if (!services_.pickPeriod) return;
  QPointer<StudentGuardianReportActions> self(this);
  whenFinished(services_.pickPeriod(this, initial),
               [self, chosen = std::move(chosen)](QFuture<std::optional<ParentReportPeriodType>> answer) {
                 // The order matters: result() would rethrow a stored error and needs a result to
                 // be present, so both are checked before it is read. An empty optional in the
                 // result means that no period was chosen.
                 if (!self || futureError(answer) || answer.resultCount() == 0) return;
                 if (const std::optional<ParentReportPeriodType> type = answer.result()) chosen(*type);
               });
}

// The student and group are read after the choice, so data set while the picker was open is used.
// With groups A and B listed, the report goes out with A's id.
void StudentGuardianReportActions::openDailyReport() {
  QPointer<StudentGuardianReportActions> self(this);
  pickPeriodType([self](ParentReportPeriodType type) {
    // The picker may be answered after the user has left the tab; a hidden card then opens
    // nothing.
    if (!self || !self->isVisible() || !self->services_.openFastSend) return;
    (void)self->services_.openFastSend(self, self->student_, self->reportGroupId(), type);
  });
}

void StudentGuardianReportActions::sendPdf() {
  QPointer<StudentGuardianReportActions> self(this);
  pickPeriodType([self](ParentReportPeriodType type) {
    // As for the daily report, the card must still exist and be on screen, since it serves as the
    // context widget of the share.
    if (!self || !self->isVisible() || !self->services_.sharePdf) return;
    (void)self->services_.sharePdf(self, type, self->student_, self->reportGroupId());
  });
}

}  // namespace quorvi
