/*
 * Shows a session cycle's state as a small label whose text and tone come from
 * SessionCycleTexts::badge. Construction, setSummary and language or locale changes all go through
 * refresh, which works out the look again and sets text and style sheet together. The look itself
 * is not stored, so look() answers for the current summary and language.
 */
#include "features/finance/presentation/widgets/session_cycle/cycle_status_badge.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "l10n/app_localizations.h"

#include <QEvent>

namespace quorvi {

namespace {

// Container and text colours of one badge tone.
std::pair<QColor, QColor> cycleBadgeToneColors(CycleBadgeTone tone, const AppColorScheme& s) {
  switch (tone) {
    case CycleBadgeTone::paid: return {s.primaryContainer, s.onPrimaryContainer};
    case CycleBadgeTone::due: return {s.errorContainer, s.onErrorContainer};
    case CycleBadgeTone::open: return {s.secondaryContainer, s.onSecondaryContainer};
    // Muted shares the neutral colours below with any value outside the enumerators.
    case CycleBadgeTone::muted: break;
  }
  return {s.surfaceContainerHighest, s.onSurfaceVariant};
}

}  // namespace

CycleStatusBadge::CycleStatusBadge(SessionCycleSummary summary, QWidget* parent)
    : QLabel(parent), summary_(std::move(summary)) {
  setObjectName(QStringLiteral("cycle-status-badge"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAlignment(Qt::AlignCenter);
  QFont f = AppTheme::current().textTheme.labelSmall.font();
  f.setBold(true);
  setFont(f);
  refresh();
}

void CycleStatusBadge::setSummary(SessionCycleSummary summary) {
  summary_ = std::move(summary);
  refresh();
}

CycleBadgeLook CycleStatusBadge::look() const { return SessionCycleTexts::badge(summary_, AppLocalizations::of(this)); }

void CycleStatusBadge::refresh() {
  const CycleBadgeLook l = look();
  setText(l.text);
  // The tone's colours are read again on every theme switch.
  ThemeApplier::followStyleSheet(this, [tone = l.tone](const AppTheme& t) {
    // Only the tone is captured, by value. A theme switch can thus recolour the badge without the
    // summary, but a change of tone needs refresh to register a new function.
    const auto [container, text] = cycleBadgeToneColors(tone, t.scheme);
    return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 10px; }")
        .arg(container.name(), text.name());
  });
}

void CycleStatusBadge::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
}

}  // namespace quorvi
