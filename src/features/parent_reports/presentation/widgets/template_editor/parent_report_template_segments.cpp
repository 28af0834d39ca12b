/*
 * Shows a row of equal checkable buttons whose selection belongs to the owner. A click reports its
 * index through onSelected_, and the highlight moves when the owner calls setCurrentIndex().
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_segments.h"

#include "core/theme/theme_properties.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quorvi {

ParentReportTemplateSegments::ParentReportTemplateSegments(int count, std::function<void(int)> onSelected,
                                                           QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  for (int i = 0; i < count; ++i) {
    auto* b = new QPushButton(this);
    b->setProperty(themeprop::kButtonStyle, themeprop::button::kSegment);
    b->setCheckable(true);
    b->setAutoExclusive(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(b, 1);
    buttons_.append(b);
    // Qt has already toggled the clicked button here, so the old selection is restored first. With
    // 0 selected, a click on 2 checks 0 again and then reports 2. With nothing selected yet, the
    // clicked segment is selected at once.
    connect(b, &QPushButton::clicked, this, [this, i] {
      // A click on the selected segment keeps it selected.
      setCurrentIndex(current_ < 0 ? i : current_);
      if (onSelected_) onSelected_(i);
    });
  }
}

void ParentReportTemplateSegments::setLabels(const QStringList& labels) {
  for (int i = 0; i < buttons_.size() && i < labels.size(); ++i) {
    buttons_[i]->setText(labels[i]);
    buttons_[i]->setAccessibleName(labels[i]);
  }
}

// Does not call onSelected_. An index outside the row, such as -1, unchecks all segments.
void ParentReportTemplateSegments::setCurrentIndex(int index) {
  current_ = index;
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
}

}  // namespace quorvi
