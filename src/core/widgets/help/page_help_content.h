#pragma once

#include "core/widgets/help/help_topic.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvi {

class AppLocalizations;

/// What the help sheet of a topic explains.
struct PageHelpContent {
  QString title;
  QString summary;
  QStringList points;

  bool operator==(const PageHelpContent&) const = default;
};

/// The topic's texts in the language of `localizations` (English for the
/// English one, Arabic otherwise).
[[nodiscard]] PageHelpContent helpContent(const AppLocalizations& localizations, HelpTopic topic);

/// The points of a body text: one per line, dropping lines that are empty
/// or blank; kept lines are not trimmed.
[[nodiscard]] QStringList helpPointsFromBody(QStringView body);

}  // namespace quorvi
