#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "features/parent_reports/domain/image/parent_report_image_data.h"
#include "features/parent_reports/domain/parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/students/domain/student.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class FilterChoiceChip;
class StyledText;

/// A round icon above a one-line label; without an action it is drawn
/// greyed out and ignores taps.
class ReportChannelButton final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Kind { whatsapp, telegram, more };

  ReportChannelButton(Kind kind, QWidget* parent = nullptr);

  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] QColor accent() const;
  /// Enabled and tappable.
  void setActive(bool active);
  [[nodiscard]] bool isActive() const { return isEnabled(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  Kind kind_;
};

/// The portal switch of the preview sheet; a small ring stands in for the
/// switch while a publish runs.
class ReportPortalPublishTile final : public QWidget {
  Q_OBJECT
public:
  explicit ReportPortalPublishTile(std::function<void(bool)> onToggle, QWidget* parent = nullptr);

  void setState(bool on, bool busy);
  [[nodiscard]] bool isOn() const { return on_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] QAbstractButton* switchButton() const { return switch_; }
  [[nodiscard]] QWidget* busyRing() const { return ring_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void paintIcon();

  std::function<void(bool)> onToggle_;
  bool on_ = false;
  bool busy_ = false;
  StyledText* title_ = nullptr;
  QLabel* icon_ = nullptr;
  QAbstractButton* switch_ = nullptr;
  QWidget* ring_ = nullptr;
};

/// The one place where a parent report leaves the application: shows a
/// report as text, as the designed image or as a PDF and sends it on
/// WhatsApp, Telegram, the system share or the clipboard; a group message
/// goes to the group's WhatsApp chat. For one student it checks the
/// guardian's number before a WhatsApp send and lets the teacher fix it on
/// the spot. It knows nothing of how the report was built: the caller hands
/// it the texts, the image data and callbacks.
class ReportPreviewSheet final : public QWidget {
  Q_OBJECT
public:
  enum class ReportType { text, image, pdf };

  struct Inputs {
    bool isGroupReport = false;
    /// The student's or the group's name, shown under the heading and used
    /// in file names.
    QString title;
    QString reportText;
    std::optional<QString> parentPhone;
    std::optional<QString> whatsappGroupLink;
    /// Given, the sheet may fix the guardian's phone.
    std::optional<QString> studentId;
    std::optional<ParentReportImageData> imageData;
    /// Builds the PDF; given, the PDF choice is offered.
    std::function<QFuture<QByteArray>()> pdfBytesBuilder;
    std::function<std::optional<QString>()> pdfFileNameBuilder;
    /// Sends the text instead of the share service; none when nothing was sent.
    std::function<std::optional<ReportShareResult>(ReportShareChannel, const std::optional<QString>& phone)>
        textShareOverride;
    /// Records a file delivery.
    std::function<void(ParentReportDeliveryChannel, ParentReportDeliveryStatus, const std::optional<QString>& error)>
        onDeliveryAttempt;
    /// Publishes the report to the parent portal: whether it got there.
    std::function<QFuture<bool>()> onPublishToPortal;
    bool publishToPortalByDefault = false;
  };

  /// Opens a location above the page and is told its result.
  using Push = std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)>)>;

  struct Dependencies {
    const ReportShareService* share = nullptr;
    std::function<Result<std::vector<Student>>()> loadStudents;
    Push push;
    /// The account scope's share service and students, the app's router.
    [[nodiscard]] static Dependencies defaults();
  };

  ReportPreviewSheet(Inputs inputs, Dependencies deps, QWidget* parent = nullptr);
  ~ReportPreviewSheet() override;

  /// Opens the sheet over the window of `context` (85 % of its height);
  /// completes when it is closed. `opened`, when given, is told the sheet.
  static QFuture<void> show(QWidget* context, Inputs inputs, Dependencies deps = Dependencies::defaults(),
                            const std::function<void(ReportPreviewSheet*)>& opened = {});

  [[nodiscard]] const Inputs& inputs() const { return inputs_; }
  [[nodiscard]] ReportType reportType() const { return reportType_; }
  void setReportType(ReportType type);
  [[nodiscard]] const std::optional<QString>& parentPhone() const { return parentPhone_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] bool isPortalBusy() const { return portalBusy_; }
  [[nodiscard]] bool isPortalOn() const { return portalOn_; }

  // The derived values of the current state.
  [[nodiscard]] bool phoneUsable() const;
  [[nodiscard]] bool groupLinkPresent() const;
  [[nodiscard]] bool targetMissing() const;
  [[nodiscard]] bool whatsappDisabled() const;

  /// The file name of a shared image or PDF of this sheet.
  [[nodiscard]] QString fileNameFor(ReportType type) const;
  /// The file name of an image or PDF of `title`: the sanitised title and
  /// "_report.png" / "_report.pdf"; "parent_report" when nothing is left.
  [[nodiscard]] static QString reportFileName(const QString& title, ReportType type);

  /// Waits 20 ms, then draws the preview at pixel ratio 3 and encodes it as
  /// PNG: the designed image at its own size, or the text panel laid out in
  /// the same square; 1080 × 1080 either way. Fails "preview_not_ready"
  /// without a boundary, "image_encode_failed" without encoded data.
  [[nodiscard]] QFuture<QByteArray> capturePreviewPng();
  /// The designed image, or the text in its square, drawn at pixel ratio 3;
  /// a null image without either.
  [[nodiscard]] QImage renderPreview() const;

  // What the teacher sees and taps.
  [[nodiscard]] StyledText* headingText() const { return heading_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] QWidget* previewBoundary() const { return boundary_; }
  /// The designed image in the preview; null while the text panel shows.
  [[nodiscard]] QWidget* reportImage() const { return image_; }
  /// The text panel; null while the image shows.
  [[nodiscard]] QWidget* textPanel() const { return textPanel_; }
  [[nodiscard]] const QList<FilterChoiceChip*>& typeChips() const { return chips_; }
  [[nodiscard]] StyledText* missingTargetText() const { return missing_; }
  [[nodiscard]] ReportChannelButton* whatsappButton() const { return whatsapp_; }
  /// Null while hidden (a group report in text mode).
  [[nodiscard]] ReportChannelButton* telegramButton() const;
  [[nodiscard]] ReportChannelButton* moreButton() const { return more_; }
  [[nodiscard]] ReportPortalPublishTile* portalTile() const { return portal_; }
  [[nodiscard]] AppButton* copyButton() const { return copy_; }

  // The actions, as the buttons run them.
  void tapWhatsApp();
  void tapChannel(ReportShareChannel channel);
  void togglePortal(bool on);

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void rebuildPreview();
  void refresh();
  void retranslate();
  void sendText(ReportShareChannel channel);
  void openGroup();
  void shareFile(bool toWhatsApp);
  void ensureParentPhone(std::function<void(std::optional<QString>)> done);
  [[nodiscard]] std::optional<Student> findStudent() const;
  void showResult(const ReportShareResult& result, std::optional<ReportShareChannel> channel);

  Inputs inputs_;
  Dependencies deps_;
  ReportType reportType_ = ReportType::text;
  std::optional<QString> parentPhone_;
  bool busy_ = false;
  bool portalOn_ = false;
  bool portalBusy_ = false;

  QScrollArea* scroll_ = nullptr;
  StyledText* heading_ = nullptr;
  StyledText* title_ = nullptr;
  QVBoxLayout* previewSlot_ = nullptr;
  QWidget* boundary_ = nullptr;
  QWidget* image_ = nullptr;
  QWidget* textPanel_ = nullptr;
  StyledText* typeLabel_ = nullptr;
  QList<FilterChoiceChip*> chips_;
  StyledText* sendVia_ = nullptr;
  StyledText* missing_ = nullptr;
  ReportChannelButton* whatsapp_ = nullptr;
  ReportChannelButton* telegram_ = nullptr;
  ReportChannelButton* more_ = nullptr;
  ReportPortalPublishTile* portal_ = nullptr;
  AppButton* copy_ = nullptr;
};

}  // namespace quorvi
