// The identity clients' reading of their services' answers, given any
// status and body: RestIdentityService's answers (a refusal is an
// IdentityException with a code), its account lookups (an account with an
// id, or "user-not-found") and ID token claims; the Google sign-in's token
// answer (a token, or a failure naming what was wrong).
//
// Input: byte 0 picks the reader, byte 1 the HTTP status; the rest is the body.
#include "core/platform/http_client.h"
#include "core/platform/identity_exception.h"
#include "core/platform/rest_identity_service.h"
#include "features/auth/data/google_desktop_sign_in.h"
#include "fuzz_support.h"

#include <QtCore/QJsonObject>

#include <array>
#include <exception>

namespace {

using namespace quorvi;

constexpr std::array<int, 12> kStatuses{0, 200, 200, 200, 201, 299, 300, 400, 401, 403, 500, 503};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const HttpResponse response{kStatuses[data[1] % kStatuses.size()], fuzz::bytes(data + 2, size - 2), {}};
  switch (data[0] % 4) {
    case 0:
    case 1: {
      QJsonObject answer;
      try {
        answer = RestIdentityService::answerOf(response);
      } catch (const IdentityException& e) {
        fuzz::require(!response.isSuccess(), "only a refusal is thrown");
        fuzz::require(!e.code().isEmpty(), "a refusal has a code");
        return 0;
      }
      fuzz::require(response.isSuccess(), "a refusal never reads as an answer");
      if (data[0] % 4 == 1) {
        try {
          const IdentityUser user = RestIdentityService::userOfLookup(answer);
          fuzz::require(!user.uid.isEmpty(), "a looked-up account has an id");
        } catch (const IdentityException& e) {
          fuzz::require(e.code() == u"user-not-found", "a lookup without an account is user-not-found");
        }
      }
      break;
    }
    case 2:
      (void)RestIdentityService::tokenClaims(QString::fromUtf8(response.body));
      (void)RestIdentityService::codeForMessage(QString::fromUtf8(response.body));
      break;
    default:
      try {
        const QString token = google_oauth::accessTokenOf(response);
        fuzz::require(response.statusCode == 200, "a token is read only from a success");
      } catch (const std::exception& e) {
        fuzz::require(e.what()[0] != '\0', "a failed token exchange says why");
      }
      break;
  }
  return 0;
}
