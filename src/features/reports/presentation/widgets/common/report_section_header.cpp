/*
 * Lays out one row in which the title takes the spare width and, when an action label is given, a
 * tappable label follows it.
 */
#include "features/reports/presentation/widgets/common/report_section_header.h"

#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>

namespace quorvi {

ReportSectionHeader::ReportSectionHeader(QString title, std::optional<QString> actionLabel,
                                         std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  title_ = report_ui::text(title, 16, 700, themetext::color(&AppColorScheme::onSurface), 2, this);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  // Without a label, onAction is dropped, and action_ and actionArea_ both stay null.
  if (actionLabel) {
    row->addSpacing(8);
    actionArea_ = new report_ui::TapArea(8, this);
    auto* inner = new QHBoxLayout(actionArea_);
    inner->setContentsMargins(8, 4, 8, 4);
    action_ = report_ui::text(*actionLabel, 13, 600, themetext::color(&AppColorScheme::primary), 1, actionArea_);
    inner->addWidget(action_);
    // An empty onAction still shows the label, but the area then ignores taps.
    actionArea_->setOnTap(std::move(onAction));
    row->addWidget(actionArea_, 0, Qt::AlignVCenter);
  }
}

}  // namespace quorvi
