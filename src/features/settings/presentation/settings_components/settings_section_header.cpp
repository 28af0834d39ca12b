#include "features/settings/presentation/settings_components/settings_section_header.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"

#include <QVBoxLayout>

namespace quorvi {

SettingsSectionHeader::SettingsSectionHeader(const QString& title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SettingsSectionHeader"));
  auto* column = new QVBoxLayout(this);
  // Left and right are swapped by Qt under a right-to-left layout, so the
  // indent stays at the start edge.
  column->setContentsMargins(4, 0, 0, 10);
  column->setSpacing(0);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleSmall),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  title_->setObjectName(QStringLiteral("SettingsSectionTitle"));
  title_->setMaxLines(0);
  column->addWidget(title_);
}

QString SettingsSectionHeader::title() const { return title_->text(); }

void SettingsSectionHeader::setTitle(const QString& title) { title_->setText(title); }

}  // namespace quorvi
