#pragma once

#include "features/notes/domain/teacher_note.h"

#include <QColor>
#include <QRect>
#include <QStringList>

#include <optional>

class QFont;
class QPainter;

namespace quorvi {

struct AppColorScheme;

/// The colours of one note card: its background, and text and icons that
/// stay readable on it.
struct TeacherNoteCardColors {
  QColor background;
  bool dark = false;
  QColor mainText;
  QColor secondaryText;
  /// The pin icon of a pinned note.
  QColor pinned;
  QColor trash;
  friend bool operator==(const TeacherNoteCardColors&, const TeacherNoteCardColors&) = default;
};

/// One note drawn as a card: the title (when it has one) and at most four
/// lines of content at the start, the pin and delete buttons one above the
/// other at the end, and the creation time under both. Painted, so a long
/// notebook stays one list view; the view asks it where the buttons are.
class TeacherNoteCard final {
public:
  /// Where the parts of a card of the given width fall, in logical
  /// coordinates (start at the left); mirror with `visual` for right to left.
  struct Geometry {
    int height = 0;
    QRect text;
    QRect pin;
    QRect remove;
    QRect date;
  };

  TeacherNoteCard(TeacherNote note, const AppColorScheme& scheme, QString languageCode);

  [[nodiscard]] const TeacherNote& note() const { return note_; }
  [[nodiscard]] const TeacherNoteCardColors& colors() const { return colors_; }
  [[nodiscard]] Geometry geometry(int width) const;
  /// The content lines as drawn at `width`, the last one elided when cut.
  [[nodiscard]] QStringList contentLines(int width) const;
  [[nodiscard]] QString dateText() const;
  /// Paints the card into `rect`; `hovered` is the hovered button (pin,
  /// remove) or the card itself.
  enum class Part { none, card, pin, remove };
  void paint(QPainter& painter, const QRect& rect, Qt::LayoutDirection direction, Part hovered, bool focused) const;
  /// The part at `point` inside a card drawn at `rect`.
  [[nodiscard]] Part partAt(const QRect& rect, const QPoint& point, Qt::LayoutDirection direction) const;

  /// The stored colour as a colour: "#" and six hexadecimal digits (red,
  /// green, blue), opaque; none for no colour, the plain entry or a text
  /// that does not read.
  [[nodiscard]] static std::optional<QColor> noteColor(const std::optional<QString>& stored);
  /// Dark when (L + 0.05)² ≤ 0.15 for the colour's relative luminance L.
  [[nodiscard]] static bool isDark(const QColor& background);
  [[nodiscard]] static TeacherNoteCardColors colorsFor(const std::optional<QString>& stored,
                                                       const AppColorScheme& scheme);

  static constexpr int kPadding = 16;
  static constexpr int kButton = 36;
  static constexpr int kMaxContentLines = 4;
  static constexpr int kRadius = 16;

private:
  [[nodiscard]] QFont titleFont() const;
  [[nodiscard]] QFont contentFont() const;
  [[nodiscard]] QFont dateFont() const;
  [[nodiscard]] QStringList titleLines(int width) const;

  TeacherNote note_;
  TeacherNoteCardColors colors_;
  QColor outline_;
  QString languageCode_;
};

}  // namespace quorvi
