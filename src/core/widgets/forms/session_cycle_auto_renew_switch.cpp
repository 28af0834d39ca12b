/*
 * Shows a title, an explanation and a switch in one row, and reports user changes through a
 * callback. A click on the row and a click on the switch both end in the check box's toggled
 * signal, which is the one path to onChanged_. The check box also holds the current value, so the
 * row keeps no copy. Texts and fonts are set again on language and palette changes.
 */
#include "core/widgets/forms/session_cycle_auto_renew_switch.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/theme/theme_applier.h"
#include "l10n/app_localizations.h"
#include "l10n/app_text_registry.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// These keys must match the table's entries below letter for letter, as texts are looked up by
// them.
constexpr TextId kAutoRenewTitle{u"sessionCycleAutoRenewTitle"};
constexpr TextId kAutoRenewSubtitle{u"sessionCycleAutoRenewSubtitle"};

const AppTextTable kAutoRenewTexts({
    {u"sessionCycleAutoRenewTitle", u"تجديد الدورة تلقائياً", u"Renew cycle automatically"},
    {u"sessionCycleAutoRenewSubtitle", u"لو مقفول، الحصص بتقف بعد ما عدد حصص الدورة يخلص، ولحد ما تجدد الدورة.",
     u"When off, lessons stop once the cycle's lessons are done, until you renew the cycle."},
});

}  // namespace

SessionCycleAutoRenewSwitch::SessionCycleAutoRenewSwitch(bool value, std::function<void(bool)> onChanged,
                                                         QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("session-cycle-auto-renew-switch"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(this);
  title_->setWordWrap(true);
  subtitle_ = new QLabel(this);
  subtitle_->setWordWrap(true);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  switch_ = new QCheckBox(this);
  switch_->setProperty(themeprop::kCheckStyle, themeprop::kSwitch);
  switch_->setChecked(value);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // Connected after the initial setChecked, so building the row does not report its starting value
  // as a change.
  connect(switch_, &QCheckBox::toggled, this, [this](bool checked) {
    if (onChanged_) onChanged_(checked);
  });
  setCursor(Qt::PointingHandCursor);
  retranslate();
  restyle();
}

void SessionCycleAutoRenewSwitch::setValue(bool value) {
  // Blocking the signal keeps a value set by the host from coming back through onChanged_ as if
  // the user had switched it.
  const QSignalBlocker block(switch_);
  switch_->setChecked(value);
}

bool SessionCycleAutoRenewSwitch::value() const { return switch_->isChecked(); }
QString SessionCycleAutoRenewSwitch::title() const { return title_->text(); }
QString SessionCycleAutoRenewSwitch::subtitle() const { return subtitle_->text(); }

void SessionCycleAutoRenewSwitch::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.text(kAutoRenewTitle));
  subtitle_->setText(l10n.text(kAutoRenewSubtitle));
  // The check box has no text of its own, so it borrows the title for screen readers and has to be
  // renamed whenever the language changes.
  switch_->setAccessibleName(title_->text());
}

void SessionCycleAutoRenewSwitch::restyle() {
  const AppTheme& theme = AppTheme::current();
  title_->setFont(theme.textTheme.titleSmall.font());
  ThemeApplier::followColor(title_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
  subtitle_->setFont(theme.textTheme.bodySmall.font());
  ThemeApplier::followColor(subtitle_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
}

void SessionCycleAutoRenewSwitch::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::PaletteChange) restyle();
  QWidget::changeEvent(event);
}

// The whole row toggles, as a list tile with a switch does.
void SessionCycleAutoRenewSwitch::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the click, as with a button. toggle() emits toggled, so
  // onChanged_ runs just as for a click on the switch.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled()) {
    switch_->toggle();
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace quorvi
