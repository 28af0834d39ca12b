/*
 * Maps a session type string to its label, icon and colour, and combines the three into a small
 * badge. Each function passes its input through SessionType::parse first, so raw and already
 * parsed strings can both be given, and whatever is neither emergency nor makeup gets the regular
 * look.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_type_look.h"

#include "core/theme/app_theme.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace quorvi {

QString sessionTypeLookLabel(const AppLocalizations& texts, const QString& sessionType) {
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) return texts.pick(u"حصة طارئة", u"Emergency session");
  if (type == SessionType::makeup) return texts.pick(u"حصة تعويضية", u"Makeup session");
  return texts.pick(u"حصة عادية", u"Regular session");
}

MaterialIcon sessionTypeLookIcon(const QString& sessionType) {
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) return {0xea0b, MaterialIconStyle::rounded};
  if (type == SessionType::makeup) return {0xe040, MaterialIconStyle::rounded};
  return {0xe935, MaterialIconStyle::rounded};
}

QColor sessionTypeLookColor(const QString& sessionType) {
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) return QColor::fromRgba(0xFF3B82F0);
  if (type == SessionType::makeup) return QColor::fromRgba(0xFFE08E0B);
  // Read from the current theme on each call, so the regular colour follows a theme change, while
  // the two above are fixed.
  return AppTheme::current().scheme.primary;
}

QWidget* sessionTypeLookBadge(const QString& sessionType, QWidget* parent) {
  const QString type = SessionType::parse(sessionType);
  // Callers must expect null here and add no widget for a regular session.
  if (type == SessionType::regular) return nullptr;
  // The type is captured by value and the colour worked out on each call, because the pill keeps
  // this function after the badge has been built.
  auto tint = [type] {
    QColor c = sessionTypeLookColor(type);
    c.setAlphaF(0.12f);
    return c;
  };
  auto* pill = new SessionFormTile({tint, {}, 0, 8}, {}, parent);
  pill->setObjectName(QStringLiteral("SessionTypeBadge"));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(8, 3, 10, 3);
  row->setSpacing(4);
  auto color = [type] { return sessionTypeLookColor(type); };
  row->addWidget(new SessionFormIcon(sessionTypeLookIcon(type), 15, color, pill));
  auto* label = new StyledText(sessionTypeLookLabel(AppLocalizations::of(parent), type),
                               [] {
                                 QFont f = AppTheme::current().textTheme.labelMedium.font();
                                 f.setWeight(QFont::Bold);
                                 return f;
                               },
                               color, pill);
  row->addWidget(label);
  // Maximum stops a layout from stretching the pill beyond the width of its icon and label.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

}  // namespace quorvi
