#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

struct HugeIcon;

/// The tones of the brand glyphs.
enum class QuorviTone { blue, teal, apricot, purple, sky, red, green, slate };

/// The 64 flat two-tone brand glyphs.
enum class QuorviGlyph {
  phone, link, cancelled, attendance, qr, scanner, addStudent, student, students,
  groups, parents, newSession, schedule, todaySessions, timeLog, reports, wallet,
  notes, certificate, exams, idCard, settings, help, shield, ai, calculator, bell,
  cloud, crown, logout, printer, lock, moon, globe, info, filter, sort, grade,
  receipt, checklist, coins, expense, overdue, paid, discount, pdf, excel, search,
  present, absent, late, excused, trophy, send, chartLine, chartPie, trendUp,
  trendDown, history, image, warning, eye, creditCard, whatsapp,
};

inline constexpr int kQuorviGlyphCount = 64;
inline constexpr int kQuorviToneCount = 8;

/// Draws one brand glyph as a square picture of `size` logical pixels, in
/// its default tone or the tone given, for the brightness of the theme the
/// widget is shown in.
class QuorviIcon final : public QWidget {
  Q_OBJECT

public:
  QuorviIcon(QuorviGlyph glyph, qreal size, std::optional<QuorviTone> tone = std::nullopt,
             QString semanticLabel = {}, QWidget* parent = nullptr);

  [[nodiscard]] QuorviGlyph glyph() const { return glyph_; }
  [[nodiscard]] qreal iconSize() const { return size_; }
  [[nodiscard]] std::optional<QuorviTone> tone() const { return tone_; }
  [[nodiscard]] const QString& semanticLabel() const { return semanticLabel_; }
  /// The tone drawn: the given one, else the glyph's default.
  [[nodiscard]] QuorviTone effectiveTone() const { return tone_.value_or(defaultTone(glyph_)); }

  [[nodiscard]] QSize sizeHint() const override;

  /// The glyph's default tone.
  [[nodiscard]] static QuorviTone defaultTone(QuorviGlyph glyph);
  /// The opaque `main` colour of a tone for a brightness.
  [[nodiscard]] static QColor toneColor(QuorviTone tone, AppBrightness brightness);
  /// The brand glyph that stands for an icon of the general icon set, by
  /// object identity; none when the icon is not mapped.
  [[nodiscard]] static std::optional<QuorviGlyph> glyphForHugeIcon(const HugeIcon& icon);
  /// The fixed table behind `glyphForHugeIcon`, in its order.
  [[nodiscard]] static const std::vector<std::pair<const HugeIcon*, QuorviGlyph>>& hugeIconGlyphs();

  /// The complete SVG document of a glyph in a tone for a brightness, built
  /// once per triple and kept for the life of the process (the returned
  /// reference stays valid).
  [[nodiscard]] static const QString& svgFor(QuorviGlyph glyph, QuorviTone tone,
                                             AppBrightness brightness);
  /// How many documents the cache holds.
  [[nodiscard]] static int cachedDocumentCount();

  /// Paints a glyph into `rect` (used by components that draw glyphs
  /// themselves).
  static void paintGlyph(QPainter& painter, const QRectF& rect, QuorviGlyph glyph,
                         QuorviTone tone, AppBrightness brightness);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QuorviGlyph glyph_;
  qreal size_;
  std::optional<QuorviTone> tone_;
  QString semanticLabel_;
};

}  // namespace quorvi
