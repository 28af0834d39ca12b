#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

namespace quorvi {

/// The three styles in which screens name Material icons.
enum class MaterialIconStyle { filled, outlined, rounded };

/// One of the toolkit's standard Material icons: a code point of the Material
/// icon font and the style it is named in. Two icons are the same icon when
/// both agree.
struct MaterialIcon {
  char16_t codePoint = 0;
  MaterialIconStyle style = MaterialIconStyle::filled;
  /// Directional icons (arrows, "send") are drawn mirrored right to left.
  bool matchTextDirection = false;

  friend constexpr bool operator==(const MaterialIcon& a, const MaterialIcon& b) {
    return a.codePoint == b.codePoint && a.style == b.style;
  }
};

/// The Material icons the app names.
namespace MaterialIcons {
using enum MaterialIconStyle;
inline constexpr MaterialIcon groupsRounded{0xf233, rounded};
inline constexpr MaterialIcon groups{0xf233, filled};
inline constexpr MaterialIcon personSearch{0xf106, filled};
inline constexpr MaterialIcon eventAvailableRounded{0xe614, rounded};
inline constexpr MaterialIcon eventBusyRounded{0xe615, rounded};
inline constexpr MaterialIcon eventBusyOutlined{0xe615, outlined};
inline constexpr MaterialIcon calendarMonthRounded{0xebcc, rounded};
inline constexpr MaterialIcon calendarTodayRounded{0xe935, rounded};
inline constexpr MaterialIcon todayRounded{0xe8df, rounded};
inline constexpr MaterialIcon dateRangeRounded{0xe916, rounded};
inline constexpr MaterialIcon trackChangesRounded{0xe8e1, rounded};
inline constexpr MaterialIcon barChartRounded{0xe26b, rounded};
inline constexpr MaterialIcon insertChartOutlinedRounded{0xe26a, rounded};
inline constexpr MaterialIcon pieChartRounded{0xe6c4, rounded};
inline constexpr MaterialIcon donutLargeRounded{0xe917, rounded};
inline constexpr MaterialIcon showChartRounded{0xe6e1, rounded};
inline constexpr MaterialIcon insightsRounded{0xf092, rounded};
inline constexpr MaterialIcon trendingUpRounded{0xe8e5, rounded};
inline constexpr MaterialIcon trendingDownRounded{0xe8e3, rounded};
inline constexpr MaterialIcon factCheckRounded{0xf0c5, rounded};
inline constexpr MaterialIcon pendingActionsRounded{0xf1bb, rounded};
inline constexpr MaterialIcon flagRounded{0xe153, rounded};
inline constexpr MaterialIcon errorOutlineRounded{0xe001, rounded};
inline constexpr MaterialIcon autoStoriesRounded{0xe666, rounded};
inline constexpr MaterialIcon emojiEventsRounded{0xea23, rounded};
inline constexpr MaterialIcon workspacePremiumRounded{0xe7af, rounded};
inline constexpr MaterialIcon receiptLongOutlined{0xef6e, outlined};
inline constexpr MaterialIcon eventNoteOutlined{0xe616, outlined};
inline constexpr MaterialIcon attachMoney{0xe227, filled};
inline constexpr MaterialIcon schoolOutlined{0xe80c, outlined};
inline constexpr MaterialIcon assignmentOutlined{0xe85d, outlined};
inline constexpr MaterialIcon stickyNote2Outlined{0xf1fc, outlined};
inline constexpr MaterialIcon accountBalanceWalletOutlined{0xe850, outlined};
inline constexpr MaterialIcon iosShareRounded{0xe6b8, rounded};
inline constexpr MaterialIcon checkCircleRounded{0xe86c, rounded};
inline constexpr MaterialIcon close{0xe5cd, filled};
inline constexpr MaterialIcon add{0xe145, filled};
inline constexpr MaterialIcon arrowBack{0xe5c4, filled, true};
inline constexpr MaterialIcon arrowForward{0xe5c8, filled, true};
inline constexpr MaterialIcon chevronLeft{0xe5cb, filled, true};
inline constexpr MaterialIcon chevronRight{0xe5cc, filled, true};
inline constexpr MaterialIcon send{0xe163, filled, true};
inline constexpr MaterialIcon saveRounded{0xe161, rounded};
inline constexpr MaterialIcon pictureAsPdfRounded{0xe415, rounded};
inline constexpr MaterialIcon expandMoreRounded{0xe5cf, rounded};
inline constexpr MaterialIcon arrowBackIosNewRounded{0xe2ea, rounded, true};
}  // namespace MaterialIcons

/// Draws Material icons with the bundled Material icon font. The bundled font
/// has one style, so outlined and rounded icons are drawn with its glyphs.
class MaterialIconPainter final {
public:
  /// The icon font at `pixelSize`; registered on first use.
  [[nodiscard]] static QFont font(qreal pixelSize);
  /// False when the bundled font could not be loaded (logged once).
  [[nodiscard]] static bool fontAvailable();

  /// Paints the icon centred in `rect`, `size` pixels high, in `color`;
  /// mirrored when the icon follows the text direction and `direction` is
  /// right to left.
  static void paint(QPainter& painter, const QRectF& rect, const MaterialIcon& icon,
                    const QColor& color, Qt::LayoutDirection direction);
};

}  // namespace quorvi
