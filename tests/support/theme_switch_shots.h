#pragma once

// Grabs of one view taken in the two looks and how they compare: a view
// switched from light to dark (or back) must draw what the same view built
// fresh in that look draws. The comparison leaves out only what it names:
// the guide's launcher, the agenda's sun and the widgets that show the
// clock or what else differs between two runs; every other text must stay
// where it was, as it was.
#include "screen_text_audit.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace quorvi {
struct AppColorScheme;
}

namespace quorvi::testing {

struct ThemeSwitchShot {
  /// The grab, or its PNG bytes once packed (a walk holds hundreds).
  QImage image;
  QByteArray png;
  std::vector<DrawnText> texts;
  /// The boxes left out of the comparison, in the grab's coordinates.
  QList<QRect> leftOut;

  [[nodiscard]] QImage picture() const;
  void pack();
};

/// Grabs `root` (a window or a dialog) with the texts it draws.
[[nodiscard]] ThemeSwitchShot themeSwitchShot(QWidget& root, std::vector<DrawnText> texts);

/// The boxes in `root` that the comparison leaves out: the guide's
/// launcher (it floats and offers its callout on timers of its own), the
/// agenda's sun and its "now" row at the minute, and the widgets whose
/// texts differ between two walks (the clock, a random code).
[[nodiscard]] QList<QRect> themeSwitchLeftOut(QWidget& root);

/// Empty when `shown` draws what `wanted` draws outside the boxes left out
/// (within anti-aliasing) and every text there stands in both; otherwise
/// says how they differ and leaves both grabs and their difference in the
/// screenshot folder `folder` under `name`.
[[nodiscard]] QString themeSwitchDifference(const ThemeSwitchShot& shown, const ThemeSwitchShot& wanted,
                                            const QString& folder, const QString& name);

/// The live widgets that still hold a colour of `before` after a switch to
/// `after`, one line each.
[[nodiscard]] QStringList themeSwitchColourLeftovers(const AppColorScheme& before, const AppColorScheme& after);

}  // namespace quorvi::testing
