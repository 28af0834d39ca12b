#pragma once

#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/entities/certificate_fields.h"
#include "features/certificates/domain/entities/certificate_payload.h"

#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QFuture>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QToolButton;

namespace quorvi {

/// Enlarges a font whether the theme sized it in points or in pixels.
inline void certificateScaleFont(QFont& font, double factor) {
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
  else if (font.pixelSize() > 0) font.setPixelSize(qRound(font.pixelSize() * factor));
}

/// A titled card holding one part of a certificate screen.
class CertificateSection final : public QFrame {
public:
  CertificateSection(const QString& title, QWidget* parent = nullptr, const QString& description = {},
                     QWidget* trailing = nullptr);
  [[nodiscard]] QVBoxLayout* body() const { return body_; }
  void setTitle(const QString& title);
  /// The line under the title; hidden when empty.
  void setDescription(const QString& description);

private:
  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};

/// A one-line notice: neutral, or in the error style.
class CertificateNotice final : public QLabel {
public:
  enum class Tone { neutral, error };
  CertificateNotice(const QString& text, Tone tone, QWidget* parent = nullptr);
};

/// The rendered page in an A4-landscape frame, or a message in its place,
/// with a pager for a batch.
class CertificatePreviewPane final : public QWidget {
public:
  struct Inputs {
    std::optional<QByteArray> image;
    bool isLoading = false;
    std::optional<QString> errorMessage;
    std::function<void()> onRetry;
    int index = 0;
    int total = 0;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onTap;
  };
  explicit CertificatePreviewPane(QWidget* parent = nullptr);
  void setInputs(Inputs inputs);
  /// The message shown in place of the image (empty with an image).
  [[nodiscard]] QString messageText() const;
  [[nodiscard]] QString positionText() const;
  [[nodiscard]] bool hasPager() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();
  Inputs inputs_;
  QWidget* frame_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* action_ = nullptr;
  QLabel* busy_ = nullptr;
  QWidget* pager_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QLabel* position_ = nullptr;
  QByteArray shownBytes_;
};

/// The full-window view of a rendered certificate, zoom 1x to 5x.
class CertificateFullScreenPreview final : public QDialog {
  Q_OBJECT
public:
  CertificateFullScreenPreview(const QByteArray& png, QWidget* parent);
  static void show(QWidget* context, const QByteArray& png);
  [[nodiscard]] double zoom() const { return zoom_; }
  void setZoom(double zoom);

protected:
  void wheelEvent(QWheelEvent* event) override;

private:
  QLabel* image_ = nullptr;
  QPixmap pixmap_;
  double zoom_ = 1.0;
};

/// One field value: the automatic value, the teacher's override and the way
/// back to the automatic value.
class CertificateFieldEditor final : public QWidget {
public:
  enum class Keyboard { text, number };
  CertificateFieldEditor(const QString& label, std::function<void(const QString&)> onChanged,
                         std::function<void()> onRestore, QWidget* parent = nullptr, const QString& hint = {},
                         Keyboard keyboard = Keyboard::text);
  /// Takes a new value; the field's text follows only when it differs.
  void setValue(const CertificateFieldValue& value);
  [[nodiscard]] QLineEdit* field() const { return field_; }
  [[nodiscard]] QString badgeText() const;
  [[nodiscard]] bool canRestore() const;

private:
  QLabel* badge_ = nullptr;
  QPushButton* restore_ = nullptr;
  QLineEdit* field_ = nullptr;
  QString hint_;
  std::function<void(const QString&)> onChanged_;
  bool syncing_ = false;
};

/// Asks how several certificates are exported; none when dismissed.
class CertificateExportModeSheet final {
public:
  CertificateExportModeSheet() = delete;
  /// Tests answer the sheet instead of a person.
  using Answer = std::function<std::optional<CertificateExportMode>(QDialog& sheet)>;
  static std::optional<CertificateExportMode> show(QWidget* context);
  static void setTestAnswer(Answer answer);
};

/// The screen side of exporting and printing certificates. Rendering and
/// writing run on a worker thread; the notices follow on the UI thread, and
/// only while the page that started them is still there.
class CertificateExportActions final {
public:
  CertificateExportActions() = delete;
  /// Writes the files and offers to open them (or shares them). The future
  /// ends when the notice is up; it holds any error that is not an export
  /// failure (those are shown, not passed on).
  static QFuture<void> run(QWidget* context, std::shared_ptr<const CertificateExportService> exports, bool isArabic,
                           const QDate& date, CertificateExportMode mode,
                           const std::vector<CertificateRenderPayload>& payloads, const QString& batchScopeName = {},
                           bool share = false);
  static QFuture<void> print(QWidget* context, std::shared_ptr<const CertificateExportService> exports,
                             const std::vector<CertificateRenderPayload>& payloads);
  [[nodiscard]] static QString message(CertificateExportFailure failure, bool english);
  /// Opens a written file (the system's default application unless a test replaces it).
  static void setFileOpener(std::function<void(const QString&)> open);
  static void openFile(const QString& path);
};

/// Asks which certificates to print (none asked for a single one), then
/// prints them as one document; the future ends when that is settled.
QFuture<void> printSelectedCertificates(QWidget* context, std::shared_ptr<const CertificateExportService> exports,
                                        const std::vector<CertificateRenderPayload>& payloads);

}  // namespace quorvi
