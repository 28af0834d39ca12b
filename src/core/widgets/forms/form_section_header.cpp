/*
 * Builds a form heading from an icon and a title in one row, and reads the title back from its
 * text block, so there is no second copy to keep in step.
 */
#include "core/widgets/forms/form_section_header.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_text_block.h"

#include <QHBoxLayout>

namespace quorvi {

FormSectionHeader::FormSectionHeader(const QString& title, QuorviGlyph glyph, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("form-section-header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new QuorviIcon(glyph, 28, std::nullopt, {}, this), 0, Qt::AlignVCenter);
  title_ = new KitTextBlock([](const AppTheme& t) { return t.textTheme.titleSmall.withSize(15); }, this);
  title_->setText(title);
  // Stretch 1 against the icon's 0 gives the title the spare width.
  row->addWidget(title_, 1, Qt::AlignVCenter);
}

QString FormSectionHeader::title() const { return title_->text(); }

}  // namespace quorvi
