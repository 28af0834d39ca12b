#pragma once

#include "features/certificates/domain/entities/certificate_enums.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// One field of a certificate: what the system filled in and what the
/// teacher typed over it (an empty text is a real override).
struct CertificateFieldValue {
  std::optional<QString> autoValue;
  std::optional<QString> overrideValue;

  /// The override when set, else the automatic value (raw).
  [[nodiscard]] std::optional<QString> value() const { return overrideValue ? overrideValue : autoValue; }
  /// value() trimmed; none when that is missing or empty.
  [[nodiscard]] std::optional<QString> displayValue() const;
  [[nodiscard]] bool hasValue() const { return displayValue().has_value(); }
  [[nodiscard]] bool hasAutoValue() const { return autoValue && !autoValue->trimmed().isEmpty(); }
  [[nodiscard]] bool canResetToAuto() const { return overrideValue.has_value() && hasAutoValue(); }
  [[nodiscard]] CertificateFieldValue withAutoValue(std::optional<QString> text) const {
    return {std::move(text), overrideValue};
  }
  [[nodiscard]] CertificateFieldValue overrideWith(QString text) const { return {autoValue, std::move(text)}; }
  [[nodiscard]] CertificateFieldValue resetToAuto() const { return {autoValue, std::nullopt}; }

  friend bool operator==(const CertificateFieldValue&, const CertificateFieldValue&) = default;
};

/// The field values by key, in insertion order. Every operation gives a new
/// set; a key without an entry is the empty value.
class CertificateFieldSet {
public:
  using Entry = std::pair<CertificateFieldKey, CertificateFieldValue>;

  CertificateFieldSet() = default;
  explicit CertificateFieldSet(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] CertificateFieldValue operator[](CertificateFieldKey key) const;
  [[nodiscard]] std::optional<QString> valueOf(CertificateFieldKey key) const { return (*this)[key].displayValue(); }
  [[nodiscard]] CertificateFieldSet put(CertificateFieldKey key, CertificateFieldValue value) const;
  [[nodiscard]] CertificateFieldSet overrideField(CertificateFieldKey key, const QString& text) const {
    return put(key, (*this)[key].overrideWith(text));
  }
  [[nodiscard]] CertificateFieldSet resetField(CertificateFieldKey key) const {
    return put(key, (*this)[key].resetToAuto());
  }
  /// Each key of `values` gets that automatic value (none clears it).
  [[nodiscard]] CertificateFieldSet withAutoValues(
      const std::vector<std::pair<CertificateFieldKey, std::optional<QString>>>& values) const;
  /// One recipient's set over the shared one: an own entry wins when it has
  /// a value or carries an override, even an empty one.
  [[nodiscard]] CertificateFieldSet resolvedAgainst(const CertificateFieldSet& shared) const;

  friend bool operator==(const CertificateFieldSet&, const CertificateFieldSet&) = default;

private:
  std::vector<Entry> entries_;
};

struct CertificateRecipient {
  QString studentId;
  /// The name when the student was picked.
  QString studentName;
  std::optional<QString> groupId;
  CertificateFieldSet fields;

  friend bool operator==(const CertificateRecipient& a, const CertificateRecipient& b) {
    return a.studentId == b.studentId && a.fields == b.fields;
  }
};

}  // namespace quorvi
