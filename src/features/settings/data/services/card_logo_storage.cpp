/*
 * Copies a chosen image into the application's documents folder under a time-stamped name and
 * reports each failure as a filesystem_error. The clock behind the stamp can be replaced, and the
 * replacement is shared by the whole process.
 */
#include "features/settings/data/services/card_logo_storage.h"

#include "core/platform/app_directories.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <system_error>

namespace quorvi {

namespace {

// Starts empty, which means system time; setting an empty function later returns to that.
std::function<qint64()>& cardLogoClock() {
  static std::function<qint64()> clock;
  return clock;
}

// Going through UTF-16 keeps non-Latin file names intact where narrow strings use a local code
// page.
std::filesystem::path cardLogoFsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

void CardLogoStorage::setClockForTesting(std::function<qint64()> clock) { cardLogoClock() = std::move(clock); }

QString CardLogoStorage::persist(const QString& sourcePath) {
  const QFileInfo source(sourcePath);
  // Checked before the folder is created; a directory is refused like a missing file.
  if (!source.exists() || !source.isFile()) {
    throw std::filesystem::filesystem_error("Selected card logo does not exist.", cardLogoFsPath(sourcePath),
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  const QString folder = QDir(AppDirectories::documentsPath()).filePath(QStringLiteral("card_logos"));
  if (!QDir().mkpath(folder)) {
    throw std::filesystem::filesystem_error("Cannot create the card logo folder.", cardLogoFsPath(folder),
                                            std::make_error_code(std::errc::io_error));
  }
  const QString suffix = source.suffix();
  // Just the part after the last dot is kept, with its case: "logo.v2.PNG" gives ".PNG".
  const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : u'.' + suffix;
  const qint64 stamp =
      cardLogoClock() ? cardLogoClock()() : QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
  const QString target = QDir(folder).filePath(QStringLiteral("card_logo_%1%2").arg(stamp).arg(extension));
  // QFile::copy does not overwrite, so an equal stamp and extension ends in the exception and the
  // earlier copy survives.
  if (!QFile::copy(sourcePath, target)) {
    throw std::filesystem::filesystem_error("Cannot copy the card logo.", cardLogoFsPath(sourcePath),
                                            cardLogoFsPath(target), std::make_error_code(std::errc::io_error));
  }
  return target;
}

}  // namespace quorvi
