#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quorvi {

/// Picks one image file for the app to copy (a profile photo, say).
class ImagePicker {
public:
  virtual ~ImagePicker() = default;

  /// The path of the chosen image, at most `maxWidth` pixels wide (a wider
  /// one is scaled down and written again with `quality`, 0-100); none when
  /// the user cancelled. Throws std::runtime_error when the chosen file is
  /// not a readable image or its scaled copy cannot be written.
  [[nodiscard]] virtual std::optional<QString> pickImage(QWidget* parent, int quality, int maxWidth) = 0;
};

/// The desktop's picker: an open-file dialog filtered to images.
class DesktopImagePicker final : public ImagePicker {
public:
  [[nodiscard]] std::optional<QString> pickImage(QWidget* parent, int quality, int maxWidth) override;

  /// What follows the dialog: `source` itself when it is at most `maxWidth`
  /// wide, else a copy scaled to `maxWidth` (aspect kept, EXIF orientation
  /// applied) written with `quality` into `folder` under a fresh name with
  /// the source's extension (".jpg" when it has none or Qt cannot write it).
  [[nodiscard]] static QString prepareImage(const QString& source, int quality, int maxWidth, const QString& folder);
};

}  // namespace quorvi
