#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quorvi {

/// One pasted line split into a student's name and phone. At least one of
/// the two is non-empty.
struct BulkStudentLine {
  /// The name without list numbering, separators or the phone; may be empty.
  QString name;
  /// The phone in PhoneNumberNormalizer::normalize form; empty when the line
  /// holds no phone.
  QString phone;
  friend bool operator==(const BulkStudentLine&, const BulkStudentLine&) = default;
};

/// Turns a pasted list (a chat message or spreadsheet rows, one student per
/// line) into name and phone pairs, in input order. Pure: no state, no
/// failure, no duplicate removal.
class BulkStudentLineParser final {
public:
  BulkStudentLineParser() = delete;

  /// Empty for an empty or blank text.
  [[nodiscard]] static std::vector<BulkStudentLine> parse(QStringView text);
};

}  // namespace quorvi
