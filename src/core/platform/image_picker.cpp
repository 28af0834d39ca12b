/*
 * Lets the user choose an image file and returns the path of one that fits a maximum width. The
 * dialog step only obtains a path; the preparation step decodes the file, then either hands back
 * that same path or writes a scaled copy into a temporary folder. Cancelling gives an empty
 * optional, while an unreadable image or a failed write throws.
 */
#include "core/platform/image_picker.h"

#include "core/platform/app_directories.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>

#include <stdexcept>

namespace quorvi {

namespace {

QString imagePickerStartFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return pictures.isEmpty() ? QDir::homePath() : pictures;
}

// The extension the scaled copy is written with: the source's own when Qt
// can write that format, else JPEG.
QString imagePickerCopySuffix(const QString& source) {
  // Lower-cased because Qt lists its formats that way: "PHOTO.PNG" gives "png". A "gif" becomes
  // "jpg" when Qt has no writer for it.
  const QString suffix = QFileInfo(source).suffix().toLower();
  if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix.toLatin1())) return suffix;
  return QStringLiteral("jpg");
}

}  // namespace

std::optional<QString> DesktopImagePicker::pickImage(QWidget* parent, int quality, int maxWidth) {
  // The layout direction selects the dialog's language: left to right shows English, anything else
  // Arabic.
  const bool english = QGuiApplication::layoutDirection() == Qt::LeftToRight;
  const QString title = english ? QStringLiteral("Choose an image") : QStringLiteral("اختيار صورة");
  const QString filter = (english ? QStringLiteral("Images") : QStringLiteral("الصور")) +
                         QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.bmp *.gif)");
  const QString chosen = QFileDialog::getOpenFileName(parent, title, imagePickerStartFolder(), filter);
  if (chosen.isEmpty()) return std::nullopt;
  const QString folder = QDir(AppDirectories::temporaryPath()).filePath(QStringLiteral("quorvi_picked_images"));
  return prepareImage(chosen, quality, maxWidth, folder);
}

QString DesktopImagePicker::prepareImage(const QString& source, int quality, int maxWidth, const QString& folder) {
  QImageReader reader(source);
  // Must precede read(): a photo stored sideways is turned first, so the width compared and scaled
  // below is the one the viewer sees.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    throw std::runtime_error(("Not a readable image: " + reader.errorString()).toStdString());
  }
  // A limit of zero or less means no scaling. The result is then the user's own file, so a caller
  // must not treat the returned path as a disposable copy. The decoding above still runs, so an
  // unreadable file throws whatever the limit.
  if (maxWidth <= 0 || image.width() <= maxWidth) return source;

  // The height follows the width: 4000 x 3000 with a limit of 1000 becomes 1000 x 750.
  const QImage scaled = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
  if (!QDir().mkpath(folder)) throw std::runtime_error("The image folder cannot be created.");
  const QString suffix = imagePickerCopySuffix(source);
  const QString target = QDir(folder).filePath(QStringLiteral("picked_%1.%2")
                                                   .arg(QDateTime::currentMSecsSinceEpoch())
                                                   .arg(suffix));
  // The format is named explicitly and matches the file's extension, since both come from the same
  // suffix.
  QImageWriter writer(target, suffix.toLatin1());
  writer.setQuality(quality);
  if (!writer.write(scaled)) {
    throw std::runtime_error(("The scaled image cannot be written: " + writer.errorString()).toStdString());
  }
  return target;
}

}  // namespace quorvi
