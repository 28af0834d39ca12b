#pragma once

#include "core/utils/arabic_pdf_font.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <memory>

namespace quorvi {

/// The three faces of the certificates: body, bold and display.
struct CertificateFontSet {
  std::shared_ptr<const ArabicPdfFont> regular;
  std::shared_ptr<const ArabicPdfFont> bold;
  std::shared_ptr<const ArabicPdfFont> display;
};

/// Loads the certificate faces from the application's font assets.
class CertificateFonts final {
public:
  CertificateFonts() = delete;

  /// The font set over the asset bytes, read once for the program's life.
  [[nodiscard]] static std::expected<CertificateFontSet, QString> load();
  /// The same from the files of `directory`, read each time.
  [[nodiscard]] static std::expected<CertificateFontSet, QString> loadFrom(const QString& directory);
  [[nodiscard]] static std::expected<CertificateFontSet, QString> fromBytes(const QByteArray& regular,
                                                                            const QByteArray& bold,
                                                                            const QByteArray& display);
  /// The asset file names of the three faces.
  [[nodiscard]] static QString regularFileName();
  [[nodiscard]] static QString boldFileName();
  [[nodiscard]] static QString displayFileName();
};

}  // namespace quorvi
