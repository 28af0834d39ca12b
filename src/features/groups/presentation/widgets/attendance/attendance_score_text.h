#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QLineEdit;

namespace quorvi {

/// The text rules of the attendance editor's number inputs. A digit typed
/// on an Arabic keyboard (Eastern Arabic or Persian) is the same digit: it
/// is kept as its ASCII digit, never dropped.
struct AttendanceScoreText final {
  AttendanceScoreText() = delete;

  /// Only the digits of `text`, as ASCII digits.
  [[nodiscard]] static QString recitationFilter(QStringView text);
  /// The longest leading part of the form digits, at most one point, at
  /// most two digits after it: "12.345" gives "12.34", "12a3" gives "12";
  /// digits as ASCII digits and the Arabic decimal separator as a point.
  [[nodiscard]] static QString examFilter(QStringView text);
  /// Empty, or not a whole number that fits: none.
  [[nodiscard]] static std::optional<int> wholeValue(QStringView text);
  /// Empty, or not a number (a lone point): none.
  [[nodiscard]] static std::optional<double> decimalValue(QStringView text);
  /// None gives empty text, a whole value its digits (7.0 gives "7"), any
  /// other the shortest decimal text (7.5 gives "7.5").
  [[nodiscard]] static QString format(std::optional<double> value);
  [[nodiscard]] static QString format(std::optional<int> value);
  /// "a / b" that reads left to right also in right-to-left text and with
  /// Eastern digits (which would otherwise swap around the slash).
  [[nodiscard]] static QString fraction(const QString& a, const QString& b, bool rightToLeft);
};

/// Gives `edit` the text of a new value unless the user is typing in it:
/// only when it differs and the field has no keyboard focus; the cursor
/// goes to the end.
void syncAttendanceInputText(QLineEdit& edit, const QString& text);

}  // namespace quorvi
