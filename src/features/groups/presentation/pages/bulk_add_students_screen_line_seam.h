#pragma once

// Stand-in for the bulk line parser until its own header lands; same API.
#include <QString>

#include <vector>

namespace quorvi {

struct BulkStudentLine {
  QString name;
  QString phone;
  friend bool operator==(const BulkStudentLine&, const BulkStudentLine&) = default;
};

class BulkStudentLineParser final {
public:
  BulkStudentLineParser() = delete;
  [[nodiscard]] static std::vector<BulkStudentLine> parse(const QString& text);
};

}  // namespace quorvi
