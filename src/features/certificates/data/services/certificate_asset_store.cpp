/*
 * Keeps certificate images in one folder, each named by the hash of its bytes, so importing the
 * same image twice yields the same id and a single file. An import checks size and format, derives
 * the id, and writes through a temporary file unless an intact copy is already there. Refused
 * images raise CertificateAssetException, while input and output trouble raises
 * std::runtime_error, which lets callers tell bad input from a failing disk. Reading is lenient
 * and gives no bytes instead of throwing. Pruning removes the files whose names are not in the
 * given set.
 */
#include "features/certificates/data/services/certificate_asset_store.h"

#include "core/database/daos/certificate_asset_id.h"
#include "core/platform/app_directories.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

QString certAssetSha256(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Writes `bytes` beside `target` under a temporary name, flushes them to
// disk and renames the file into place, so `target` is either absent, as
// it was, or whole.
void certWriteAssetAtomically(const QString& target, const QByteArray& bytes) {
  // The temporary file lies in the target's own folder, because a rename is atomic only within one
  // file system. The UUID keeps two writers of the same image from sharing a temporary file.
  const QString temp = target + u".tmp-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QFile file(temp);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error(("cannot write the image: " + file.errorString()).toStdString());
  }
  // The order matters: flush() hands Qt's buffer to the system, and only then can fsync() push it
  // to the disk. A short write stops the chain and counts as a failure.
  const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
  file.close();
  if (!written) {
    QFile::remove(temp);
    throw std::runtime_error("cannot write the image");
  }
  std::error_code error;
  // Replaces an existing target, which importBytes() needs for damaged files; QFile::rename()
  // would refuse to overwrite.
  std::filesystem::rename(temp.toStdString(), target.toStdString(), error);
  if (error) {
    QFile::remove(temp);
    throw std::runtime_error("cannot place the image: " + error.message());
  }
}

}  // namespace

QString certificateAssetErrorName(CertificateAssetError error) {
  switch (error) {
    case CertificateAssetError::missing: return u"missing"_s;
    case CertificateAssetError::empty: return u"empty"_s;
    case CertificateAssetError::unsupportedFormat: return u"unsupportedFormat"_s;
    case CertificateAssetError::tooLarge: return u"tooLarge"_s;
  }
  return u"missing"_s;
}

// text_ is built from the other two members and relies on being declared after them. Storing it
// keeps the pointer that what() returns valid as long as the exception lives.
CertificateAssetException::CertificateAssetException(CertificateAssetError error, std::optional<QString> sourcePath)
    : error_(error), sourcePath_(std::move(sourcePath)), text_(toString().toUtf8()) {}

QString CertificateAssetException::toString() const {
  return u"CertificateAssetException("_s + certificateAssetErrorName(error_) + u", "_s +
         sourcePath_.value_or(u"null"_s) + u')';
}

CertificateAssetStore::CertificateAssetStore(std::function<QString()> documentsFolder)
    : documentsFolder_(std::move(documentsFolder)) {
  if (!documentsFolder_) documentsFolder_ = [] { return AppDirectories::documentsPath(); };
}

// Runs on every access, so a folder deleted meanwhile comes back. The result of mkpath() is not
// checked here; a failure shows when a file is opened.
QString CertificateAssetStore::resolveDirectory() const {
  const QString path = QDir(documentsFolder_()).filePath(u"certificate_assets"_s);
  QDir().mkpath(path);
  return path;
}

std::optional<QString> CertificateAssetStore::fileFor(const QString& assetId) const {
  return certificateAssetPath(resolveDirectory(), assetId);
}

// A missing id, an id that fileFor() refuses and an unreadable file all look the same to the
// caller. A file that exists but is empty gives an empty array, not none.
std::optional<QByteArray> CertificateAssetStore::readBytes(const std::optional<QString>& assetId) const {
  if (!assetId || assetId->isEmpty()) return std::nullopt;
  const std::optional<QString> path = fileFor(*assetId);
  if (!path) return std::nullopt;
  QFile file(*path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

std::optional<CertificateAssetFormat> CertificateAssetStore::detectFormat(const QByteArray& bytes) {
  // importBytes() has already refused anything this short; the check serves direct callers of this
  // public function.
  if (bytes.size() < 12) return std::nullopt;
  static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
  static const QByteArray jpeg("\xFF\xD8\xFF", 3);
  // Only the leading signature is compared. The image is not decoded, so a file with a damaged
  // body still passes.
  if (bytes.startsWith(png)) return CertificateAssetFormat::png;
  if (bytes.startsWith(jpeg)) return CertificateAssetFormat::jpeg;
  return std::nullopt;
}

// The id is 64 hex digits plus the extension, and it is also the file name. The same bytes
// therefore lead to the same file.
QString CertificateAssetStore::assetIdFor(const QByteArray& bytes, CertificateAssetFormat format) {
  // JPEG files are "jpg" for good: stored certificates and backups name files by id.
  return certAssetSha256(bytes) + (format == CertificateAssetFormat::png ? u".png"_s : u".jpg"_s);
}

QString CertificateAssetStore::importBytes(const QByteArray& bytes, const std::optional<QString>& sourcePath) const {
  // Both limits are inclusive: 32 bytes and 8'388'608 bytes pass, while 31 is reported as empty
  // and 8'388'609 as too large.
  if (bytes.size() < kMinBytes) throw CertificateAssetException(CertificateAssetError::empty, sourcePath);
  if (bytes.size() > kMaxBytes) throw CertificateAssetException(CertificateAssetError::tooLarge, sourcePath);
  const std::optional<CertificateAssetFormat> format = detectFormat(bytes);
  if (!format) throw CertificateAssetException(CertificateAssetError::unsupportedFormat, sourcePath);
  const QString id = assetIdFor(bytes, *format);
  const std::optional<QString> path = fileFor(id);
  if (!path) throw std::runtime_error("the image folder cannot hold the image");
  QFile existing(*path);
  if (existing.exists()) {
    // An existing file is trusted only when its content is its name: a
    // truncated one left by an interrupted write is replaced.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
        certAssetSha256(existing.readAll()) == id.section(u'.', 0, 0)) {
      return id;
    }
    existing.close();
  }
  certWriteAssetAtomically(*path, bytes);
  return id;
}

QString CertificateAssetStore::importFile(const QString& path) const {
  const QFileInfo info(path);
  // A folder is reported as missing too, since only a file can be imported.
  if (!info.exists() || !info.isFile()) throw CertificateAssetException(CertificateAssetError::missing, path);
  // Refused by its size before anything is read.
  if (info.size() > kMaxBytes) throw CertificateAssetException(CertificateAssetError::tooLarge, path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The file may have vanished since the check above; that is still reported as missing and not
    // as a read error.
    if (!file.exists()) throw CertificateAssetException(CertificateAssetError::missing, path);
    throw std::runtime_error(("cannot read the image: " + file.errorString()).toStdString());
  }
  // Reads one byte past the limit at most. If the file has grown since its size was checked,
  // importBytes() receives 8'388'609 bytes and refuses them, without the whole file being loaded.
  const QByteArray bytes = file.read(kMaxBytes + 1);
  return importBytes(bytes, path);
}

int CertificateAssetStore::pruneUnreferenced(const QSet<QString>& referenced) const {
  const QDir dir(resolveDirectory());
  if (!dir.exists()) return 0;
  int deleted = 0;
  // Hidden files are listed as well, so leftovers of any name are found. A ".tmp-" file from an
  // interrupted write goes too, since its name is not an asset id.
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (!entry.isFile() || entry.isSymLink()) continue;
    if (referenced.contains(entry.fileName())) continue;
    // A file that cannot be removed is left out of the count and does not stop the loop.
    if (QFile::remove(entry.absoluteFilePath())) ++deleted;
  }
  return deleted;
}

}  // namespace quorvi
