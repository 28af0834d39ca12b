#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace quorvi {

struct HugeIcon;
class StyledText;
class StudentDetailPill;

/// One line of a student's basic information.
struct StudentBasicInfoRowData {
  const HugeIcon* icon = nullptr;
  QString label;
  QString value;
  std::optional<QString> badge;
  /// The value keeps left to right in Arabic too (phone numbers).
  bool valueLeftToRight = false;

  friend bool operator==(const StudentBasicInfoRowData&, const StudentBasicInfoRowData&) = default;
};

/// A basic information line: the leading tile (the icon's brand glyph when
/// it has one, else the icon in a small field box), the label over the
/// value, and the badge pill at the end when there is one.
class StudentBasicInfoRow final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTileSize = 34;

  explicit StudentBasicInfoRow(StudentBasicInfoRowData data, QWidget* parent = nullptr);

  [[nodiscard]] const StudentBasicInfoRowData& data() const { return data_; }
  [[nodiscard]] StyledText* labelText() const { return label_; }
  [[nodiscard]] StyledText* valueText() const { return value_; }
  /// Null without a badge.
  [[nodiscard]] StudentDetailPill* badge() const { return badge_; }
  /// The leading tile: a `StudentDetailGlyphTile` or a `StudentDetailIconBox`.
  [[nodiscard]] QWidget* leadingTile() const { return tile_; }

  /// The label as shown: every ":" removed, trimmed.
  [[nodiscard]] static QString shownLabel(const QString& label);

protected:
  void changeEvent(QEvent* event) override;

private:
  void alignValue();

  StudentBasicInfoRowData data_;
  QWidget* tile_ = nullptr;
  StyledText* label_ = nullptr;
  StyledText* value_ = nullptr;
  StudentDetailPill* badge_ = nullptr;
};

}  // namespace quorvi
