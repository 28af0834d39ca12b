#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

namespace quorvi {

/// A read-only, random-access body of `head`, the file's bytes and `tail`,
/// read from the file as it is asked for, so a large upload is never held
/// in memory. Its size is fixed when it opens; a file that becomes shorter
/// or unreadable meanwhile fails the read (-1) with an errorString() that
/// names the file.
class FramedFileDevice final : public QIODevice {
public:
  FramedFileDevice(QByteArray head, QString fileName, QByteArray tail, QObject* parent = nullptr);
  ~FramedFileDevice() override;

  /// Opens the file; false (errorString() says why) when it cannot be read.
  bool openForReading();
  /// Why a read failed (empty while none has); outlives the device, which
  /// is often gone by the time the failure is reported.
  [[nodiscard]] std::shared_ptr<const QString> readFailure() const { return readFailure_; }

  bool open(OpenMode mode) override;
  void close() override;
  [[nodiscard]] bool isSequential() const override { return false; }
  [[nodiscard]] qint64 size() const override;
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray head_;
  QByteArray tail_;
  QFile file_;
  qint64 fileSize_ = 0;
  std::shared_ptr<QString> readFailure_ = std::make_shared<QString>();
};

}  // namespace quorvi
