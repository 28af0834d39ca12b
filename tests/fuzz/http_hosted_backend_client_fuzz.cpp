// HttpHostedBackendClient's decoding of the hosted backend's answers, given
// any status and body: a success gives JSON (an edge function's any text),
// a refusal is thrown as the exception of its kind carrying the answer's
// status, and whatever is handed on can be written out again as JSON.
//
// Input: byte 0 picks the request kind, byte 1 the HTTP status; the rest is
// the body.
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"
#include "fuzz_support.h"

#include <array>
#include <exception>

namespace {

using namespace quorvi;

constexpr std::array<int, 17> kStatuses{0, 199, 200, 200, 200, 201, 204, 299, 300, 304, 400, 401, 403, 404, 409, 500, 999};

// The value can be written out again (as the app logs and forwards it).
void requireWritable(const BackendJson& value) {
  bool written = true;
  try {
    (void)value.dump();
  } catch (const std::exception&) {
    written = false;
  }
  fuzz::require(written, "a decoded answer can be written out as JSON");
}

template <class Refusal, class Decode>
void check(const HttpResponse& response, Decode decode) {
  try {
    decode();
  } catch (const Refusal& e) {
    fuzz::require(!response.isSuccess(), "only a refusal is thrown as the backend's exception");
    fuzz::require(e.status() == response.statusCode, "a refusal carries the answer's status");
    return;
  } catch (const std::exception&) {
    fuzz::require(response.isSuccess(), "a refusal is thrown as the backend's exception of its kind");
    return;
  }
  fuzz::require(response.isSuccess(), "a refusal never reads as an answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const HttpResponse response{kStatuses[data[1] % kStatuses.size()], fuzz::bytes(data + 2, size - 2), {}};
  switch (data[0] % 5) {
    case 0:
      check<BackendRestException>(response, [&] { requireWritable(HttpHostedBackendClient::decodeTableReply(response)); });
      break;
    case 1:
      check<BackendRestException>(response, [&] { requireWritable(HttpHostedBackendClient::decodeRpcReply(response)); });
      break;
    case 2:
      check<BackendFunctionException>(response, [&] {
        try {
          requireWritable(HttpHostedBackendClient::decodeFunctionReply(response));
        } catch (const BackendFunctionException& e) {
          requireWritable(e.body());
          throw;
        }
      });
      break;
    case 3:
      check<BackendStorageException>(response, [&] { HttpHostedBackendClient::checkStorageReply(response); });
      break;
    default:
      check<BackendStorageException>(response, [&] {
        for (const QString& path : HttpHostedBackendClient::decodeObjectListReply(response, QStringLiteral("backups/uid-1"))) {
          fuzz::require(path.startsWith(QStringLiteral("backups/uid-1/")), "a listed path lies in the folder listed");
        }
      });
      break;
  }
  return 0;
}
