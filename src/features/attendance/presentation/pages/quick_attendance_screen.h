#pragma once

#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"
#include "features/attendance/presentation/widgets/barcode_scan_source_selector.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QStackedLayout;
class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class BarcodeScanTab;
class RecentScansList;
class UsbScanTab;

/// The check-in desk: a USB reader (or a camera) reads a card, the state
/// holder resolves the student against today's lessons, the sheet offers
/// the one fitting action, and a USB scan of a running, unrecorded lesson is
/// marked without a tap.
class QuickAttendanceScreen final : public QWidget {
  Q_OBJECT
public:
  struct Navigation {
    /// Opens a location on top of this screen ("/students/<id>").
    std::function<void(const QString& location)> push;
    std::function<void()> back;
  };
  struct Services {
    /// Opens the manual search; `onSelected` gets the chosen student.
    std::function<void(QWidget* context, std::function<void(const Student&)> onSelected)> showSearch;
    /// Whether camera scanning is available here.
    std::function<bool()> cameraAvailable;
    /// "Now" for the sheet and the session hub.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    /// The keystroke clock of the USB reader; empty takes the real one.
    std::function<QDateTime()> readerClock;
  };

  QuickAttendanceScreen(std::shared_ptr<AttendanceScanCubit> cubit, Navigation navigation, Services services,
                        QWidget* parent = nullptr);
  ~QuickAttendanceScreen() override;

  [[nodiscard]] AttendanceScanCubit& cubit() const { return *cubit_; }
  [[nodiscard]] BarcodeScanSource scanSource() const { return source_; }
  void setScanSource(BarcodeScanSource source);
  /// What lies over the scanner now (a feedback panel or the sheet); null
  /// in Ready, Searching and Error.
  [[nodiscard]] QWidget* overlay() const { return overlayContent_; }
  [[nodiscard]] UsbScanTab* usbTab() const { return usbTab_; }
  [[nodiscard]] BarcodeScanTab* cameraTab() const { return cameraTab_; }
  /// The camera-unavailable panel; null unless shown.
  [[nodiscard]] QWidget* cameraUnavailablePanel() const { return cameraUnavailable_; }
  [[nodiscard]] RecentScansList* recentScans() const { return recent_; }
  [[nodiscard]] AppIconButton* searchButton() const { return search_; }
  /// The session hub page while it is open.
  [[nodiscard]] QWidget* sessionHub() const { return hub_; }
  [[nodiscard]] bool isAutoRecordArmed() const { return autoRecordArmed_; }

  /// A code from the shown scan tab; answers whether the state holder took it.
  bool onScan(const QString& code);
  void showSearch();
  void resetScanner();

  static constexpr int kReturnToScannerMs = 1100;

protected:
  void resizeEvent(QResizeEvent* event) override;
  /// Escape closes what lies over the reader (the lesson hub, then the
  /// sheet or panel of the last card) before it leaves the page.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void onStateChanged(const AttendanceScanState& state);
  void rebuild();
  void rebuildScanner();
  void rebuildOverlay();
  void placeOverlay();
  void returnToScanner();
  void setHomeworkStatus(HomeworkStatus status);
  void openSessions(const AttendanceScanResolution& resolution);

  std::shared_ptr<AttendanceScanCubit> cubit_;
  Navigation navigation_;
  Services services_;
  BarcodeScanSource source_ = BarcodeScanSource::usb;
  bool autoRecordArmed_ = false;
  int lastStateIndex_ = -1;
  QWidget* body_ = nullptr;
  QVBoxLayout* scannerSlot_ = nullptr;
  QAbstractButton* cameraSegment_ = nullptr;
  QAbstractButton* usbSegment_ = nullptr;
  QPointer<UsbScanTab> usbTab_;
  QPointer<BarcodeScanTab> cameraTab_;
  QPointer<QWidget> cameraUnavailable_;
  RecentScansList* recent_ = nullptr;
  AppIconButton* search_ = nullptr;
  QWidget* scrim_ = nullptr;
  QPointer<QWidget> overlayContent_;
  /// What is placed: the content, or the scroll area holding a tall sheet.
  QPointer<QWidget> overlayFrame_;
  QPointer<QWidget> hub_;
};

}  // namespace quorvi
