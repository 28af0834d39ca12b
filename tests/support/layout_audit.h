#pragma once

// Checks the layout of one state of a screen the way a desktop user meets
// it: no visible interactive control covered by another widget (unless a
// modal layer that dims the window covers it), no widget outside the window
// or cut off by a parent that does not scroll, no text given less height
// than its line, no two widgets a layout places over each other, no widget
// a layout squeezes below the least size it takes, no list whose viewport
// is shorter than its first row, no scroll bar over blank space, every
// interactive control with an accessible name in the screen's language, and
// a Tab order that follows the reading order (rows top to bottom, and
// within a row the layout's direction).
#include "screen_text_audit.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace quorvi::testing {

struct LayoutFinding {
  QString rule;
  /// The widget at fault (for tab order: the pair, "a -> b").
  QString widgetPath;
  QString detail;
  [[nodiscard]] QString describe() const;
};

/// An exception: a rule let through for widgets whose path matches, and why.
struct LayoutAllowRow {
  QString rule;  // one of LayoutAudit's rule names, or "*"
  /// Matched against the finding's widget path and its detail in brackets
  /// ("... > AppButton#save (under ... > AppSnackBarNotice)").
  QRegularExpression widget;
  QString reason;
  /// A row that holds in some languages or sizes only: a run that needs it
  /// not is no sign that it went stale.
  bool sometimes = false;
};

class LayoutAudit {
public:
  static constexpr auto kCovered = "covered";
  static constexpr auto kUndimmed = "blocked-not-dimmed";
  static constexpr auto kOutside = "outside-window";
  static constexpr auto kCutOff = "cut-off";
  static constexpr auto kNoName = "no-accessible-name";
  static constexpr auto kNameLanguage = "name-language";
  static constexpr auto kTabOrder = "tab-order";
  static constexpr auto kTextSqueezed = "text-squeezed";
  /// Two widgets one layout places side by side that lie over each other
  /// (a layout given less room than its parts take). Widgets raised over
  /// the layout on purpose (a floating button, a notice, the guide's
  /// button, a badge in its host's cell) are no part of it.
  static constexpr auto kOverlap = "overlap";
  /// A widget a layout gives less than it takes: less than its size hint
  /// where its size policy does not let it shrink, less than its least
  /// size hint for a button, or a fixed size that its parent shows in part.
  static constexpr auto kSqueezed = "squeezed";
  /// A scroll area whose viewport is shorter than its first row.
  static constexpr auto kShortViewport = "viewport-under-row";
  /// A scroll bar that scrolls no content into view: a range of a pixel or
  /// two, or a content whose parts all fit the viewport.
  static constexpr auto kBlankScroll = "blank-scroll-range";

  struct Options {
    /// The language check of the names: its language, account data and
    /// allow rows (the text audit's rules).
    ScreenTextAudit::Options text;
    std::vector<LayoutAllowRow> allow;
  };

  struct Counts {
    int controls = 0;
    int focusable = 0;
  };

  /// Checks `layer`, the part of `window` the user works in: the window
  /// itself for a page, the topmost dialog overlay for a sheet, a widget
  /// laid over the whole window, or a dialog's own window. `usedRows` gets
  /// the allow rows that let a finding through.
  [[nodiscard]] static std::vector<LayoutFinding> check(QWidget& window, QWidget& layer, const Options& options,
                                                        Counts* counts = nullptr, QSet<int>* usedRows = nullptr);

  /// Whether `w` is a control a user works with (buttons, fields, boxes,
  /// tabs, lists, and custom widgets that take focus or show a hand cursor).
  [[nodiscard]] static bool isInteractive(const QWidget& w);
  /// The part of `w` its ancestors up to `root` leave visible, in `root`'s
  /// coordinates.
  [[nodiscard]] static QRect visibleRect(const QWidget& w, const QWidget& root);
  /// Class#objectName of `w` and its ancestors up to `root`, as the text
  /// audit names widgets.
  [[nodiscard]] static QString pathOf(const QWidget& w, const QWidget& root);
  /// The text `w` shows in one line at least (a label's or a styled
  /// text's, a button's, a field's or its placeholder), the height it gives
  /// that line and the height the line takes in its font and styles; no
  /// text for a widget that shows a picture or an icon alone.
  struct LineRoom {
    QString text;
    int room = 0;
    int line = 0;
  };
  [[nodiscard]] static std::optional<LineRoom> lineRoomOf(const QWidget& w);
  /// The name an assistive technology reads for `w`.
  [[nodiscard]] static QString accessibleNameOf(QWidget& w);
};

}  // namespace quorvi::testing
