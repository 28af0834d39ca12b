#pragma once

// Grabs of one view taken in the two looks and how they compare: a view
// switched from light to dark (or back) must draw what the same view built
// fresh in that look draws. The comparison leaves out only what it names:
// the agenda's sun and the widgets that show the clock or what else differs
// between two runs; every other pixel must hold its colour role, every text
// and every widget must stay where it was, as it was.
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

/// Where one shown widget lies in the grab: its path of class#objectName
/// from the grabbed root (numbered once for all grabs) and its rectangle.
struct ThemeSwitchPlace {
  int path = 0;
  QRect rect;
  friend bool operator==(const ThemeSwitchPlace&, const ThemeSwitchPlace&) = default;
};

struct ThemeSwitchShot {
  /// The grab, or its PNG bytes once packed (a walk holds hundreds).
  QImage image;
  QByteArray png;
  std::vector<DrawnText> texts;
  /// The boxes left out of the comparison, in the grab's coordinates.
  QList<QRect> leftOut;
  /// Every shown widget but those whose texts differ between two walks, by
  /// path, then place.
  std::vector<ThemeSwitchPlace> places;

  [[nodiscard]] QImage picture() const;
  void pack();
};

/// Grabs `root` (a window or a dialog) with the texts it draws.
[[nodiscard]] ThemeSwitchShot themeSwitchShot(QWidget& root, std::vector<DrawnText> texts);

/// The boxes in `root` that the comparison leaves out: the agenda's sun and its "now" row at the minute, and the widgets whose
/// texts differ between two walks (the clock, a random code).
[[nodiscard]] QList<QRect> themeSwitchLeftOut(QWidget& root);

/// How far apart, in one channel, two pixels may be and still count as
/// alike: below the smallest such distance between two distinct colour
/// roles of the light or the dark scheme, so a view drawn in one role
/// where the fresh one has another differs.
[[nodiscard]] int themeSwitchChannelTolerance();

/// The path of class#objectName `ThemeSwitchPlace::path` numbers.
[[nodiscard]] QString themeSwitchPlacePath(int path);

/// Empty when `shown` draws what `wanted` draws outside the boxes left out
/// (within anti-aliasing), every text there stands in both and every
/// widget there has the same rectangle in both; otherwise says how they
/// differ (a widget by its path and both rectangles) and leaves both grabs
/// and their difference in the screenshot folder `folder` under `name`.
[[nodiscard]] QString themeSwitchDifference(const ThemeSwitchShot& shown, const ThemeSwitchShot& wanted,
                                            const QString& folder, const QString& name);

/// The live widgets that still hold a colour of `before` after a switch to
/// `after`, one line each.
[[nodiscard]] QStringList themeSwitchColourLeftovers(const AppColorScheme& before, const AppColorScheme& after);

/// For a view one walk reached (`name`, in `own`, the views of the walk
/// `ownWalk` in the order reached) and the other (`other`, of `otherWalk`)
/// did not: the views around it in both walks, two before and two after it
/// in its own, and in the other the views that follow the last one both
/// reached before it, where it would have come. Two lines, each starting
/// with a line break.
[[nodiscard]] QString themeSwitchViewsAround(const QStringList& own, const QStringList& other, const QString& name,
                                             const QString& ownWalk, const QString& otherWalk);

}  // namespace quorvi::testing
