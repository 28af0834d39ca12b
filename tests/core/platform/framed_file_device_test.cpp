/*
 * Reads a file framed by a head and a tail as one random-access device and compares the result
 * with the three parts joined in memory. The cases vary the piece size and the start position, and
 * then the file is removed from under the device or cut short, which has to end in an error that
 * names its path.
 */
#include "core/platform/framed_file_device.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class FramedFileDeviceTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // Built from dir, which therefore has to be declared before it.
  QString path = dir.filePath(QStringLiteral("body.bin"));

  void writeFile(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
};

TEST_F(FramedFileDeviceTest, ReadsHeadFileAndTailInAnyPiecesAndFromAnyPosition) {
  QByteArray file;
  // The letters repeat every 26 bytes, so a piece that is lost or read twice shows up unless its
  // length is a multiple of 26.
  for (int i = 0; i < 70000; ++i) file.append(char('a' + i % 26));
  struct Case {
    const char* name;
    QByteArray head;
    QByteArray file;
    QByteArray tail;
  };
  const std::vector<Case> cases = {
      {"framed", "--b\r\nhead\r\n\r\n", file, "\r\n--b--\r\n"},
      {"empty file", "head", {}, "tail"},
      {"file alone", {}, file, {}},
  };
  for (const Case& c : cases) {
    writeFile(c.file);
    const QByteArray whole = c.head + c.file + c.tail;
    for (const qint64 piece : {qint64(1), qint64(7), qint64(4096), qint64(1) << 20}) {
      FramedFileDevice device(c.head, path, c.tail);
      ASSERT_TRUE(device.openForReading()) << c.name;
      EXPECT_FALSE(device.isSequential());
      EXPECT_EQ(device.size(), whole.size()) << c.name;
      QByteArray read;
      while (!device.atEnd()) {
        const QByteArray part = device.read(piece);
        ASSERT_FALSE(part.isEmpty()) << c.name << " piece " << piece;
        read += part;
      }
      EXPECT_TRUE(read == whole) << c.name << " piece " << piece;
      // Qt rewinds a body to send it again on a new connection.
      for (const qint64 at : {qint64(0), qint64(c.head.size()) - 1, qint64(c.head.size() + c.file.size()) - 2}) {
        if (at < 0) continue;
        ASSERT_TRUE(device.seek(at));
        EXPECT_TRUE(device.readAll() == whole.mid(at)) << c.name << " from " << at;
      }
    }
  }
}

TEST_F(FramedFileDeviceTest, AFileThatIsMissingOrShrinksFailsAndNamesIt) {
  FramedFileDevice missing("head", path, "tail");
  EXPECT_FALSE(missing.openForReading());
  EXPECT_TRUE(missing.errorString().contains(path));

  writeFile(QByteArray(100000, 'x'));
  FramedFileDevice device("head", path, "tail");
  ASSERT_TRUE(device.openForReading());
  // Taken before anything fails; the shared string is filled in later by the failing read.
  const std::shared_ptr<const QString> failure = device.readFailure();
  EXPECT_EQ(device.read(10).size(), 10);
  writeFile(QByteArray(50, 'x'));
  QByteArray read;
  qint64 got = 0;
  char buffer[4096];
  while ((got = device.read(buffer, sizeof buffer)) > 0) read.append(buffer, got);
  // The loop also stops at 0, but that would pass for a normal end and hide the missing bytes.
  EXPECT_EQ(got, -1);
  EXPECT_LT(read.size(), 100000);
  EXPECT_TRUE(device.errorString().contains(path));
  EXPECT_EQ(*failure, device.errorString());
}

}  // namespace
}  // namespace quorvi
