#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QString>

class QWidget;

namespace quorvi {

class AppLocalizations;

/// The stepper's view of a lesson type's label, icon and colour.
[[nodiscard]] QString sessionTypeLookLabel(const AppLocalizations& texts, const QString& sessionType);
[[nodiscard]] MaterialIcon sessionTypeLookIcon(const QString& sessionType);
[[nodiscard]] QColor sessionTypeLookColor(const QString& sessionType);
/// The type's badge (nothing for a regular lesson).
[[nodiscard]] QWidget* sessionTypeLookBadge(const QString& sessionType, QWidget* parent);

}  // namespace quorvi
