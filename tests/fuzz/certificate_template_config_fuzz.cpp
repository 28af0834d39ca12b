// The certificate configuration's lenient reads over any stored text: a
// value always (the fallback for what cannot be read), which writes out
// and reads back as itself.
#include "features/certificates/domain/entities/certificate_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  const QString text = fuzz::text(data, size);
  const QString fallback = QStringLiteral("classic");
  const CertificateTemplateConfig config = CertificateTemplateConfig::decode(text, fallback);
  require(CertificateTemplateConfig::decode(config.encode(), fallback) == config,
          "a read configuration writes and reads back as itself");
  const CertificateVisibility visibility = CertificateVisibility::decode(text);
  require(CertificateVisibility::decode(visibility.encode()) == visibility,
          "read visibility writes and reads back as itself");
  // Each key is stored once, however often the text names it.
  for (size_t i = 0; i < visibility.flags().size(); ++i) {
    for (size_t j = i + 1; j < visibility.flags().size(); ++j) {
      require(visibility.flags()[i].first != visibility.flags()[j].first, "one flag per key");
    }
  }
  return 0;
}
