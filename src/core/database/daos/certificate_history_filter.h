#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The certificate history's filter: the search text as typed and a
/// certificate type name. Empty when the trimmed text is empty and no type
/// is set.
struct CertificateHistoryFilter {
  std::optional<QString> query;
  std::optional<QString> certificateType;

  /// A copy with the given fields replaced; `clearType` removes the type.
  [[nodiscard]] CertificateHistoryFilter copyWith(std::optional<QString> newQuery = std::nullopt,
                                                  std::optional<QString> newType = std::nullopt,
                                                  bool clearType = false) const {
    CertificateHistoryFilter f = *this;
    if (newQuery) f.query = std::move(newQuery);
    if (clearType) f.certificateType.reset();
    else if (newType) f.certificateType = std::move(newType);
    return f;
  }
  [[nodiscard]] bool isEmpty() const { return query.value_or(QString()).trimmed().isEmpty() && !certificateType; }
  [[nodiscard]] bool isFiltering() const { return !isEmpty(); }

  friend bool operator==(const CertificateHistoryFilter&, const CertificateHistoryFilter&) = default;
};

}  // namespace quorvi
