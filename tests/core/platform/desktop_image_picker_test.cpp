/*
 * Saves generated images in a temporary folder and passes them to prepareImage, which returns the
 * path to use: a scaled copy when the image is wider than the limit, otherwise the given path
 * itself. A file that cannot be read as an image makes it throw.
 */
#include "core/platform/image_picker.h"

#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

QString imagePickerFixture(const testing::TempDir& dir, const QString& name, QSize size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString path = dir.filePath(name);
  // The ASSERT macros need a function that returns void, so a failed save is reported here and the
  // path is still returned.
  EXPECT_TRUE(image.save(path, format));
  return path;
}

TEST(DesktopImagePickerTest, AWideImageIsScaledToTheMaximumWidthAndANarrowOneIsKept) {
  testing::TempDir dir;
  const QString out = dir.filePath(QStringLiteral("out"));

  const QString wide = imagePickerFixture(dir, QStringLiteral("wide.png"), QSize(2400, 600), "PNG");
  const QString scaled = DesktopImagePicker::prepareImage(wide, 85, 1200, out);
  EXPECT_NE(scaled, wide);
  EXPECT_EQ(QFileInfo(scaled).suffix(), QStringLiteral("png"));
  // 2400 is halved to 1200, so the height goes from 600 to 300 and the proportions stay.
  EXPECT_EQ(QImageReader(scaled).size(), QSize(1200, 300));

  const QString narrow = imagePickerFixture(dir, QStringLiteral("narrow.jpg"), QSize(800, 800), "JPG");
  EXPECT_EQ(DesktopImagePicker::prepareImage(narrow, 85, 1200, out), narrow);

  // Without an extension the copy is a JPEG.
  const QString bare = imagePickerFixture(dir, QStringLiteral("bare"), QSize(1600, 1600), "PNG");
  const QString copy = DesktopImagePicker::prepareImage(bare, 85, 1200, out);
  EXPECT_EQ(QFileInfo(copy).suffix(), QStringLiteral("jpg"));
  EXPECT_EQ(QImageReader(copy).format(), QByteArray("jpeg"));
  EXPECT_EQ(QImageReader(copy).size(), QSize(1200, 1200));
}

TEST(DesktopImagePickerTest, AFileThatIsNoImageIsRefused) {
  testing::TempDir dir;
  QFile text(dir.filePath(QStringLiteral("notes.png")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  // Closing writes out the buffered text, so prepareImage finds the content on disk; the png
  // ending alone does not make it an image.
  text.close();
  EXPECT_THROW((void)DesktopImagePicker::prepareImage(text.fileName(), 85, 1200, dir.filePath(QStringLiteral("out"))),
               std::runtime_error);
}

}  // namespace
}  // namespace quorvi
