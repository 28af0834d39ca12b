/*
 * Lets the user pick a period type in a bottom sheet and delivers it through a future. A tapped
 * pill only updates the sheet's selection; Confirm closes the enclosing sheet with that selection
 * as an int, which the show function turns back into the enum. Any other way of closing resolves
 * to no value.
 */
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

namespace quorvi {

ParentReportPeriodPickerSheet::ParentReportPeriodPickerSheet(ParentReportPeriodType initial, QWidget* parent)
    : QWidget(parent), initial_(initial), selected_(initial) {
  setObjectName(QStringLiteral("ParentReportPeriodPickerSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(16);
  // Title and button start without text; the retranslate call at the end of the constructor fills
  // them.
  title_ = new StyledText(
      {}, [] { return AppTheme::current().textTheme.titleMedium.withWeight(700).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, this);
  column->addWidget(title_);
  // The callbacks hold a guarded pointer, so one that runs after the widget is gone does nothing.
  QPointer<ParentReportPeriodPickerSheet> self(this);
  selector_ = new ParentReportPeriodSelector(
      initial,
      [self](ParentReportPeriodType type) {
        if (!self) return;
        self->selected_ = type;
        // The selector does not mark a tapped pill by itself, so the new selection has to be
        // handed back to it.
        self->selector_->setSelected(type);
      },
      false, this);
  column->addWidget(selector_);
  confirm_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::md, this);
  confirm_->setObjectName(QStringLiteral("periodPickerConfirm"));
  confirm_->setFullWidth(true);
  confirm_->setOnPressed([self] {
    // Sent as an int because the receiver checks for exactly that metatype before casting back.
    if (self) AppBottomSheet::closeEnclosing(self, static_cast<int>(self->selected_));
  });
  column->addWidget(confirm_);
  // Must come after the title and the button exist, since it writes to both.
  retranslate();
}

void ParentReportPeriodPickerSheet::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"اختر نوع التقرير", u"Choose report type"));
  confirm_->setLabel(l10n.pick(u"تأكيد", u"Confirm"));
}

void ParentReportPeriodPickerSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

QFuture<std::optional<ParentReportPeriodType>> showParentReportPeriodPickerSheet(QWidget* context,
                                                                                ParentReportPeriodType initial) {
  auto promise = std::make_shared<QPromise<std::optional<ParentReportPeriodType>>>();
  promise->start();
  QFuture<std::optional<ParentReportPeriodType>> answer = promise->future();
  auto answerOnce = [promise](std::optional<ParentReportPeriodType> type) {
    // Closing can report twice, once through finished and again through destroyed; the first
    // answer stands.
    if (promise->future().isFinished()) return;
    promise->addResult(type);
    promise->finish();
  };
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = 560;
  AppBottomSheet* sheet = AppBottomSheet::show(context, new ParentReportPeriodPickerSheet(initial), options);
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [answerOnce](const QVariant& result) {
    if (result.typeId() == QMetaType::Int) return answerOnce(static_cast<ParentReportPeriodType>(result.toInt()));
    answerOnce(std::nullopt);
  });
  // Covers a sheet destroyed without a result, for example along with its window, so the future
  // still completes.
  QObject::connect(sheet, &QObject::destroyed, [answerOnce] { answerOnce(std::nullopt); });
  return answer;
}

}  // namespace quorvi
