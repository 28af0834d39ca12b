/*
 * Reads the three font files for certificates and parses them into a font set, reporting failures
 * as error text instead of throwing. Loading from a given folder reads the disk each time, while
 * the default load keeps the raw bytes for the life of the process and only parses again.
 */
#include "features/certificates/data/services/certificate_fonts.h"

#include "core/theme/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

struct CertificateFontBytes {
  QByteArray regular, bold, display;
};

// All or nothing: the first file that cannot be opened ends the read with its path in the error,
// so a caller never gets a partly filled set.
std::expected<CertificateFontBytes, QString> readCertificateFontBytes(const QString& directory) {
  if (directory.isEmpty()) return std::unexpected(u"the font assets were not found"_s);
  const QDir dir(directory);
  CertificateFontBytes bytes;
  const std::pair<QString, QByteArray*> files[] = {{CertificateFonts::regularFileName(), &bytes.regular},
                                                   {CertificateFonts::boldFileName(), &bytes.bold},
                                                   {CertificateFonts::displayFileName(), &bytes.display}};
  for (const auto& [name, target] : files) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      return std::unexpected(u"cannot read the font %1"_s.arg(QDir::toNativeSeparators(file.fileName())));
    }
    *target = file.readAll();
  }
  return bytes;
}

}  // namespace

QString CertificateFonts::regularFileName() { return u"Tajawal-Regular.ttf"_s; }
QString CertificateFonts::boldFileName() { return u"Tajawal-Bold.ttf"_s; }
// Qt 6.4 cannot pick an instance of a variable font, so the display face is
// the static regular cut.
QString CertificateFonts::displayFileName() { return u"Alexandria-Regular.ttf"_s; }

// Parses in the order regular, bold, display and stops at the first bad face, naming it in the
// error. The faces are held as shared const objects, so copying a font set does not copy the
// fonts.
std::expected<CertificateFontSet, QString> CertificateFonts::fromBytes(const QByteArray& regular,
                                                                       const QByteArray& bold,
                                                                       const QByteArray& display) {
  auto r = ArabicPdfFont::fromBytes(regular);
  if (!r) return std::unexpected(u"regular face: "_s + r.error());
  auto b = ArabicPdfFont::fromBytes(bold);
  if (!b) return std::unexpected(u"bold face: "_s + b.error());
  auto d = ArabicPdfFont::fromBytes(display);
  if (!d) return std::unexpected(u"display face: "_s + d.error());
  return CertificateFontSet{std::make_shared<const ArabicPdfFont>(std::move(*r)),
                            std::make_shared<const ArabicPdfFont>(std::move(*b)),
                            std::make_shared<const ArabicPdfFont>(std::move(*d))};
}

std::expected<CertificateFontSet, QString> CertificateFonts::loadFrom(const QString& directory) {
  auto bytes = readCertificateFontBytes(directory);
  if (!bytes) return std::unexpected(bytes.error());
  return fromBytes(bytes->regular, bytes->bold, bytes->display);
}

// Only a successful read is kept; after a failure the next call goes to the disk again. Each call
// returns newly parsed fonts, so two callers never share font objects.
std::expected<CertificateFontSet, QString> CertificateFonts::load() {
  static QMutex mutex;
  static std::optional<CertificateFontBytes> kept;
  CertificateFontBytes bytes;
  {
    QMutexLocker lock(&mutex);
    if (!kept) {
      auto read = readCertificateFontBytes(AppFonts::fontDirectory());
      if (!read) return std::unexpected(read.error());
      kept = std::move(*read);
    }
    // Copying byte arrays only shares their data, so the lock is released quickly and the slower
    // parsing runs outside it.
    bytes = *kept;
  }
  return fromBytes(bytes.regular, bytes.bold, bytes.display);
}

}  // namespace quorvi
