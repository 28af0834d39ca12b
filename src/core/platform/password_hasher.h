#pragma once

#include <QByteArray>
#include <QString>

namespace quorvi {

/// A stored password: PBKDF2-HMAC-SHA256 over a random salt. The password
/// itself is never kept.
struct PasswordHash {
  static constexpr const char* kAlgorithm = "pbkdf2-sha256";
  QString algorithm = kAlgorithm;
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;

  friend bool operator==(const PasswordHash&, const PasswordHash&) = default;
};

/// Derives and checks password hashes.
class PasswordHasher {
public:
  /// OWASP's current advice for PBKDF2-HMAC-SHA256.
  static constexpr int kDefaultIterations = 600000;
  static constexpr int kSaltBytes = 16;
  static constexpr int kHashBytes = 32;

  explicit PasswordHasher(int iterations = kDefaultIterations);

  /// A new hash with a fresh random salt.
  [[nodiscard]] PasswordHash hash(const QString& password) const;
  /// Whether `password` gives `stored` (compared in constant time). A hash of
  /// an unknown algorithm or with no iterations never matches.
  [[nodiscard]] static bool verify(const QString& password, const PasswordHash& stored);

private:
  int iterations_;
};

}  // namespace quorvi
