#include "core/platform/password_hasher.h"

#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace quorvi {

namespace {

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length) {
  const QByteArray secret = password.toUtf8();
  QByteArray out(length, '\0');
  const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                   iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data()));
  if (ok != 1) throw std::runtime_error("PBKDF2 derivation failed");
  return out;
}

}  // namespace

PasswordHasher::PasswordHasher(int iterations) : iterations_(iterations) {
  if (iterations_ < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
}

PasswordHash PasswordHasher::hash(const QString& password) const {
  QByteArray salt(kSaltBytes, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  PasswordHash result;
  result.iterations = iterations_;
  result.salt = salt;
  result.hash = derive(password, salt, iterations_, kHashBytes);
  return result;
}

bool PasswordHasher::verify(const QString& password, const PasswordHash& stored) {
  if (stored.algorithm != QLatin1String(PasswordHash::kAlgorithm) || stored.iterations < 1 ||
      stored.salt.isEmpty() || stored.hash.isEmpty()) {
    return false;
  }
  const QByteArray candidate = derive(password, stored.salt, stored.iterations, int(stored.hash.size()));
  return CRYPTO_memcmp(candidate.constData(), stored.hash.constData(), size_t(candidate.size())) == 0;
}

}  // namespace quorvi
