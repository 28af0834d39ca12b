/*
 * Presents three parts as one continuous range of positions: head, then file, then tail. The
 * file's length is taken once in open(), and both size() and the part boundaries in readData()
 * rest on it. seek() only moves the device's position; readData() places the file itself from that
 * position on each read.
 */
#include "core/platform/framed_file_device.h"

#include <algorithm>
#include <cstring>

namespace quorvi {

FramedFileDevice::FramedFileDevice(QByteArray head, QString fileName, QByteArray tail, QObject* parent)
    : QIODevice(parent), head_(std::move(head)), tail_(std::move(tail)), file_(std::move(fileName)) {}

FramedFileDevice::~FramedFileDevice() = default;

bool FramedFileDevice::openForReading() { return open(QIODevice::ReadOnly); }

bool FramedFileDevice::open(OpenMode mode) {
  if ((mode & QIODevice::WriteOnly) || !file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    setErrorString(QStringLiteral("Cannot read %1: %2").arg(file_.fileName(), file_.errorString()));
    return false;
  }
  fileSize_ = file_.size();
  // Unbuffered: QIODevice's own buffer would only copy the bytes once more.
  return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void FramedFileDevice::close() {
  file_.close();
  QIODevice::close();
}

qint64 FramedFileDevice::size() const { return head_.size() + fileSize_ + tail_.size(); }

bool FramedFileDevice::seek(qint64 pos) {
  // A position equal to size() is allowed: it is the end, where a read gives 0 bytes.
  if (pos < 0 || pos > size()) return false;
  return QIODevice::seek(pos);
}

// Fills the buffer across part boundaries in one call. With a head of 10 bytes and a file of 100,
// reading 20 bytes at position 8 takes 2 from the head and 18 from the file's start; the tail
// begins at position 110.
qint64 FramedFileDevice::readData(char* data, qint64 maxSize) {
  qint64 at = pos();
  qint64 done = 0;
  auto copyFrom = [&](const QByteArray& part, qint64 partStart) {
    const qint64 n = std::min(maxSize - done, partStart + part.size() - at);
    if (n <= 0) return;
    std::memcpy(data + done, part.constData() + (at - partStart), size_t(n));
    done += n;
    at += n;
  };
  auto fail = [this](const QString& why) {
    *readFailure_ = why;
    setErrorString(why);
    return qint64(-1);
  };
  if (at < head_.size()) copyFrom(head_, 0);
  const qint64 fileEnd = head_.size() + fileSize_;
  if (done < maxSize && at >= head_.size() && at < fileEnd) {
    const qint64 want = std::min(maxSize - done, fileEnd - at);
    if (!file_.seek(at - head_.size())) {
      return fail(QStringLiteral("Cannot read %1: %2").arg(file_.fileName(), file_.errorString()));
    }
    const qint64 got = file_.read(data + done, want);
    if (got < 0) return fail(QStringLiteral("Cannot read %1: %2").arg(file_.fileName(), file_.errorString()));
    // Shorter than it was when the upload began: sending less would store a cut copy.
    if (got == 0) return fail(QStringLiteral("%1 changed while it was being read").arg(file_.fileName()));
    done += got;
    at += got;
    // A short read is returned as it is, because going on to the tail would leave a gap; the next
    // call continues from the new position.
    if (got < want) return done;
  }
  if (done < maxSize && at >= fileEnd) copyFrom(tail_, fileEnd);
  return done;
}

}  // namespace quorvi
