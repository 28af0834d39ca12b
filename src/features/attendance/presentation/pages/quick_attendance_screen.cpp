/*
 * Turns card reads and hand-picked students into attendance marks, drawing whatever state the scan
 * cubit holds. A USB or camera tab passes codes to onScan, the cubit emits states, and the
 * listener first reacts in onStateChanged and then redraws in rebuild. A USB read arms a flag that
 * lets a resolved student be marked without a tap; other students get a sheet to confirm. Sheets
 * and result panels lie on a scrim over the body and are built from the state, so returning the
 * cubit to Ready is what closes them.
 */
#include "features/attendance/presentation/pages/quick_attendance_screen.h"

#include "core/router/route_segment.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"
#include "features/attendance/presentation/widgets/camera_scan_unavailable_panel.h"
#include "features/attendance/presentation/widgets/manual_student_search_sheet.h"
#include "features/attendance/presentation/widgets/recent_scans_list.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"
#include "features/attendance/presentation/widgets/usb_auto_record_session.h"
#include "features/attendance/presentation/widgets/usb_scan_tab.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The desktop has no haptics: the impacts of a success and a miss do nothing.
void quickAttendanceMediumImpact() {}
void quickAttendanceHeavyImpact() {}

// The dimming layer over the scanner; it swallows taps so nothing under it
// is pressed, and holds the overlay at its bottom centre.
class QuickAttendanceScrim final : public QWidget {
public:
  explicit QuickAttendanceScrim(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("QuickAttendanceScrim")); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Read from the theme at each paint, so a repaint after a theme change uses the new colour.
    QColor c = AppTheme::current().scheme.scrim;
    c.setAlphaF(0.45);
    p.fillRect(rect(), c);
  }
  // An empty override leaves the event accepted. The base version would ignore it, and the press
  // would go on to the body behind.
  void mousePressEvent(QMouseEvent*) override {}
};

// Without an indicator, for instance after its load failed, the sheet and panel receive no payment
// status at all.
std::optional<PaymentStatus> quickAttendancePayment(const std::optional<StudentFinanceIndicator>& indicator) {
  if (!indicator) return std::nullopt;
  return indicator->status;
}

}  // namespace

QuickAttendanceScreen::QuickAttendanceScreen(std::shared_ptr<AttendanceScanCubit> cubit, Navigation navigation,
                                             Services services, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), navigation_(std::move(navigation)), services_(std::move(services)) {
  setObjectName(QStringLiteral("QuickAttendanceScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  fillAttendancePageBackground(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The app bar.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("AttendanceScannerAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 12, 12, 8);
  QPointer<QuickAttendanceScreen> self(this);
  auto* back = new AppBackButton([self] {
    if (self && self->navigation_.back) self->navigation_.back();
  }, bar, 22);
  setPageBackButton(back);
  barRow->addWidget(back);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(attendanceLabel(l10n.pick(u"تسجيل الحضور", u"Record attendance"), 19, true, &AppColorScheme::onSurface, bar));
  titles->addWidget(attendanceLabel(l10n.pick(u"امسح كود الطالب", u"Scan the student's code"), 13, false,
                                    &AppColorScheme::onSurfaceVariant, bar));
  barRow->addLayout(titles, 1);
  search_ = new AppIconButton(MaterialIcon{0xe8b6}, 24, l10n.pick(u"البحث عن الطالب", u"Find a student"), [self] {
    if (self) self->showSearch();
  }, bar);
  search_->setObjectName(QStringLiteral("QuickAttendanceSearch"));
  // A click leaves the focus with the reader, so the search sheet hands it
  // back there when it closes and the next card is read.
  search_->setFocusPolicy(Qt::TabFocus);
  barRow->addWidget(search_);
  column->addWidget(bar);

  // The body: the source selector, the scanner area and the recent list.
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("AttendanceScannerBody"));
  auto* bodyRow = new QHBoxLayout(body_);
  bodyRow->setContentsMargins(20, 8, 20, 16);
  auto* inner = new QWidget(body_);
  inner->setMaximumWidth(760);
  auto* bodyColumn = new QVBoxLayout(inner);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(14);
  auto* selector = new BarcodeScanSourceSelector(
      source_, [this](BarcodeScanSource chosen) { setScanSource(chosen); }, inner);
  // The two buttons are kept so that setScanSource can set their checked state later.
  cameraSegment_ = selector->cameraButton();
  usbSegment_ = selector->usbButton();
  bodyColumn->addWidget(selector);
  auto* scannerHost = new QWidget(inner);
  scannerSlot_ = new QVBoxLayout(scannerHost);
  scannerSlot_->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(scannerHost, 1);
  recent_ = new RecentScansList(inner);
  bodyColumn->addWidget(recent_);
  bodyRow->addStretch(0);
  bodyRow->addWidget(inner, 1);
  bodyRow->addStretch(0);
  column->addWidget(body_, 1);

  // A child of the body but not in its layout: it covers the scanner and the recent list, leaves
  // the app bar usable, and gets its size from placeOverlay.
  scrim_ = new QuickAttendanceScrim(body_);
  scrim_->hide();

  cubit_->listen(this, [this](const AttendanceScanState& state) {
    onStateChanged(state);
    // A reaction may have moved the state on (an automatic mark); show the
    // state that holds now.
    rebuild();
  });
  // The scanner comes first because rebuild passes the busy flags on to the tab created here.
  rebuildScanner();
  rebuild();
}

// Closed here because the child widgets outlive this body; they are destroyed afterwards by the
// base class.
QuickAttendanceScreen::~QuickAttendanceScreen() { cubit_->close(); }

void QuickAttendanceScreen::setScanSource(BarcodeScanSource source) {
  // The buttons are set before the early return, so clicking the segment already chosen still
  // leaves it checked.
  if (cameraSegment_) cameraSegment_->setChecked(source == BarcodeScanSource::camera);
  if (usbSegment_) usbSegment_->setChecked(source == BarcodeScanSource::usb);
  if (source == source_) return;
  source_ = source;
  rebuildScanner();
  rebuild();
}

bool QuickAttendanceScreen::onScan(const QString& code) {
  // Set before the scan starts, because the cubit may emit states, and onStateChanged read the
  // flag, before the call below returns. A camera read clears it.
  autoRecordArmed_ = source_ == BarcodeScanSource::usb;
  if (cubit_->scanStudentBarcode(code)) return true;
  // The same card read again at once: nothing new is recorded, and the
  // teacher is told so rather than left guessing.
  if (const std::optional<AttendanceRecentScan> recorded = cubit_->alreadyRecordedFor(code)) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const QString time = AppDateFormatter::time(l10n.isEnglish() ? u"en" : u"ar", recorded->scannedAt);
    AppSnackBar::showInfo(this, l10n.isEnglish()
                                    ? QStringLiteral("%1: Attendance was already recorded. Recorded at %2")
                                          .arg(recorded->student.name, time)
                                    : QStringLiteral(u"%1: تم تسجيل حضوره بالفعل. تم التسجيل الساعة %2")
                                          .arg(recorded->student.name, time));
  }
  // The camera tab uses this result to accept codes again; the USB tab's callback ignores it.
  return false;
}

void QuickAttendanceScreen::showSearch() {
  QPointer<QuickAttendanceScreen> self(this);
  auto chosen = [self](const Student& student) {
    if (!self) return;
    // Cleared before the student is selected, so that a student picked by hand is shown for
    // confirmation and not marked at once.
    self->autoRecordArmed_ = false;
    self->cubit_->selectStudent(student);
  };
  if (services_.showSearch) {
    services_.showSearch(this, std::move(chosen));
  } else {
    ManualStudentSearchSheet::show(this, std::move(chosen));
  }
}

// Frees the tabs for the next code and sends the cubit to Ready. The overlay needs no closing
// here: the Ready state reaches rebuild, which finds nothing to show and hides the scrim.
void QuickAttendanceScreen::resetScanner() {
  if (usbTab_) usbTab_->resetScan();
  if (cameraTab_) cameraTab_->resetScan();
  cubit_->reset();
}

void QuickAttendanceScreen::onStateChanged(const AttendanceScanState& state) {
  // Searching comes between the read and its answer, so it must leave the flag armed. The first
  // state after it uses the flag up, whatever it is: a student who is not found disarms it just as
  // a resolved one does.
  if (!std::holds_alternative<AttendanceScanSearching>(state)) {
    // Cleared before markPresent runs, because the states that call emits come back into this
    // method and must find the flag off.
    const bool armed = std::exchange(autoRecordArmed_, false);
    if (armed) {
      if (const auto* resolved = std::get_if<AttendanceScanResolved>(&state)) {
        // With no session returned, the code goes on and rebuild shows the sheet, where the user
        // picks or confirms the lesson.
        if (auto session = usbAutoRecordSession(resolved->resolution)) {
          cubit_->markPresent(*session);
          // The states emitted by the mark have had their own pass through here, so the resolved
          // state needs no further reaction.
          return;
        }
      }
    }
  }
  if (std::holds_alternative<AttendanceScanSuccess>(state)) {
    quickAttendanceMediumImpact();
    returnToScanner();
  } else if (std::holds_alternative<AttendanceScanStudentNotFound>(state)) {
    quickAttendanceHeavyImpact();
  } else if (const auto* error = std::get_if<AttendanceScanError>(&state)) {
    // Errors have no overlay of their own. The message is shown before the reset, which moves the
    // cubit off the error state.
    AppSnackBar::showError(this, error->message);
    resetScanner();
  }
  // A queue at the door never waits on a sheet: once a card is answered the
  // camera reads the next one at once (the USB reader always does), and
  // that scan replaces whatever the last card showed.
  const bool answered = !std::holds_alternative<AttendanceScanSearching>(state) &&
                        !std::holds_alternative<AttendanceScanRecording>(state);
  if (answered && cameraTab_) cameraTab_->resetScan();
}

void QuickAttendanceScreen::returnToScanner() {
  QPointer<QuickAttendanceScreen> self(this);
  // The state is tested again when the timer fires: if another card has been resolved in the
  // meantime, its sheet stays open. Passing this as the context drops the timer when the screen is
  // destroyed.
  QTimer::singleShot(kReturnToScannerMs, this, [self] {
    if (self && std::holds_alternative<AttendanceScanSuccess>(self->cubit_->state())) self->resetScanner();
  });
}

void QuickAttendanceScreen::setHomeworkStatus(HomeworkStatus status) {
  // Only a failure is reported here; a saved status shows up through the cubit's state.
  if (!cubit_->setHomeworkStatus(status))
    AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"تعذر حفظ حالة الواجب، حاول مرة أخرى.",
                                                                 u"Couldn't save the homework status, please try again."));
}

void QuickAttendanceScreen::openSessions(const AttendanceScanResolution& resolution) {
  // Only one hub is kept at a time, so an earlier one is discarded first.
  if (hub_) hub_->deleteLater();
  QPointer<QuickAttendanceScreen> self(this);
  auto* hub = new StudentSessionHubScreen(
      resolution,
      [self] {
        if (self && self->hub_) {
          self->hub_->hide();
          // Deferred, because this callback is run by the hub itself, which must not be destroyed
          // in the middle of its own call.
          self->hub_->deleteLater();
        }
      },
      services_.now, this);
  // The hub is in no layout: it covers the whole screen, app bar included, and resizeEvent keeps
  // it at that size.
  hub->setGeometry(rect());
  hub->show();
  hub->raise();
  hub_ = hub;
}

void QuickAttendanceScreen::rebuildScanner() {
  // At most one of the three is present. It is hidden first so that it does not share the slot
  // with its successor until the deferred deletion runs, and the pointers are cleared so that
  // rebuild and resetScanner skip it.
  for (QWidget* old : {static_cast<QWidget*>(usbTab_.data()), static_cast<QWidget*>(cameraTab_.data()),
                       cameraUnavailable_.data()}) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  usbTab_ = nullptr;
  cameraTab_ = nullptr;
  cameraUnavailable_ = nullptr;
  QWidget* host = scannerSlot_->parentWidget();
  QPointer<QuickAttendanceScreen> self(this);
  if (source_ == BarcodeScanSource::usb) {
    auto* tab = new UsbScanTab(
        [self](const QString& code) {
          if (self) self->onScan(code);
        },
        services_.readerClock, host);
    usbTab_ = tab;
    scannerSlot_->addWidget(tab);
    tab->show();
    return;
  }
  // Asked at each switch to the camera, so a camera that has since become available is found by
  // choosing the source again. An injected check takes the place of the tab's own.
  const bool available = services_.cameraAvailable ? services_.cameraAvailable() : BarcodeScanTab::isCameraAvailable();
  if (!available) {
    auto* panel = new CameraScanUnavailablePanel(host);
    cameraUnavailable_ = panel;
    scannerSlot_->addWidget(panel);
    panel->show();
    return;
  }
  // Yields false when the screen is gone, the same answer as for a code that was not taken.
  auto* tab = new BarcodeScanTab([self](const QString& code) { return self && self->onScan(code); }, host);
  cameraTab_ = tab;
  scannerSlot_->addWidget(tab);
  tab->show();
}

void QuickAttendanceScreen::rebuild() {
  // Reads the cubit and not a passed state, since onStateChanged may already have moved it on.
  const AttendanceScanState& state = cubit_->state();
  const bool searching = std::holds_alternative<AttendanceScanSearching>(state);
  const bool recording = std::holds_alternative<AttendanceScanRecording>(state);
  if (usbTab_) {
    usbTab_->setBusy(searching);
    // Codes are blocked while a lookup or a mark is running, but not while a resolved sheet is
    // open: the next card may replace it.
    usbTab_->setCodesEnabled(!searching && !recording);
  }
  if (cameraTab_) cameraTab_->setBusy(searching);
  std::vector<RecentScanRow> rows;
  for (const AttendanceRecentScan& scan : recentScansOf(state)) rows.push_back({scan.student.name, scan.scannedAt});
  recent_->setScans(rows);
  // An unchanged kind of state normally keeps its overlay, which avoids replacing a panel for
  // nothing. Resolved and Recording are the exceptions, as their contents can change within the
  // same kind: choosing another lesson goes from Resolved to Resolved, index 3 both times, yet the
  // sheet must show the new choice.
  if (int(state.index()) != lastStateIndex_ || std::holds_alternative<AttendanceScanResolved>(state) || recording) {
    lastStateIndex_ = int(state.index());
    rebuildOverlay();
  }
}

void QuickAttendanceScreen::rebuildOverlay() {
  if (overlayFrame_) {
    // A button of the old overlay that was clicked holds the focus; hidden,
    // it would pass it along the chain to a control, which the reader then
    // leaves alone. The reader takes it back instead.
    const QWidget* focused = QApplication::focusWidget();
    if (usbTab_ && focused && (focused == overlayFrame_ || overlayFrame_->isAncestorOf(focused)))
      usbTab_->listener()->requestFocus();
    overlayFrame_->hide();
    // Deferred because a button in this overlay may have caused the rebuild: choosing a lesson
    // changes the cubit's state, which leads here while the click is still being handled.
    overlayFrame_->deleteLater();
  }
  // The content is the sheet or panel itself and is what gets measured; the frame is what gets
  // positioned, shown and deleted. They are the same widget unless the content is wrapped in a
  // scroll area below.
  overlayContent_ = nullptr;
  overlayFrame_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AttendanceScanState& state = cubit_->state();
  QWidget* content = nullptr;
  QPointer<QuickAttendanceScreen> self(this);
  // Shared by Resolved and Recording, so the sheet looks the same while the mark is written, apart
  // from the recording flag. The lambda's own reference captures are used only during this call;
  // the callbacks it creates outlive it and hold a guarded pointer to the screen.
  auto sheetFor = [&](const AttendanceScanResolution& resolution, std::optional<AttendanceScanSession> selected,
                      const std::optional<StudentFinanceIndicator>& indicator, std::optional<HomeworkStatus> homework,
                      bool recording) {
    AttendanceResolutionSheet::Inputs in{resolution, std::move(selected), quickAttendancePayment(indicator), homework,
                                         recording, services_.now ? services_.now() : QDateTime::currentDateTime()};
    AttendanceResolutionSheet::Callbacks cb;
    cb.close = [self] {
      if (self) self->resetScanner();
    };
    cb.selectSession = [self](const AttendanceScanSession& s) {
      if (self) self->cubit_->selectSession(s);
    };
    cb.markPresent = [self](const AttendanceScanSession& s) {
      if (self) self->cubit_->markPresent(s);
    };
    cb.setHomeworkStatus = [self](HomeworkStatus h) {
      if (self) self->setHomeworkStatus(h);
    };
    // Copies the resolution, since the parameter refers to the cubit's state, which may be
    // replaced before the button is pressed. The profile callback needs only the id and copies
    // just that.
    cb.viewSessions = [self, resolution] {
      if (self) self->openSessions(resolution);
    };
    cb.openProfile = [self, id = resolution.student.id] {
      if (self && self->navigation_.push) self->navigation_.push(QStringLiteral("/students/") + routeSegment(id));
    };
    return new AttendanceResolutionSheet(std::move(in), std::move(cb), scrim_);
  };
  // Four states have an overlay. Ready, Searching and Error match no branch, leave the content
  // null and so end with a hidden scrim.
  if (const auto* success = std::get_if<AttendanceScanSuccess>(&state)) {
    ScannerFeedbackPanel::Options o;
    o.success = true;
    o.message = l10n.isEnglish() ? success->student.name + QStringLiteral(" was marked present")
                                 : QStringLiteral("تم تسجيل حضور ") + success->student.name;
    o.paymentStatus = quickAttendancePayment(success->financeIndicator);
    content = new ScannerFeedbackPanel(std::move(o), scrim_);
  } else if (std::holds_alternative<AttendanceScanStudentNotFound>(state)) {
    ScannerFeedbackPanel::Options o;
    o.message = l10n.pick(u"لم يتم العثور على طالب بهذا الكود.", u"No student was found with this code.");
    o.onRetry = [self] {
      if (self) self->resetScanner();
    };
    o.onSearch = [self] {
      if (self) self->showSearch();
    };
    content = new ScannerFeedbackPanel(std::move(o), scrim_);
  } else if (const auto* resolved = std::get_if<AttendanceScanResolved>(&state)) {
    content = sheetFor(resolved->resolution, resolved->selectedSession, resolved->financeIndicator,
                       resolved->homeworkStatus, false);
  } else if (const auto* rec = std::get_if<AttendanceScanRecording>(&state)) {
    // The lesson being written is passed as the selected one, so the sheet stays on it during the
    // write.
    content = sheetFor(rec->resolution, rec->session, rec->financeIndicator, rec->homeworkStatus, true);
  }
  overlayContent_ = content;
  overlayFrame_ = content;
  // The cast gives null for a feedback panel and also for null content, so only a sheet is
  // wrapped.
  if (qobject_cast<AttendanceResolutionSheet*>(content)) {
    // A tall sheet scrolls rather than squeezing its tiles.
    auto* scroll = new QScrollArea(scrim_);
    scroll->setObjectName(QStringLiteral("AttendanceResolutionSheetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no focus policy here or on the content below, a click on the sheet's own surface does
    // not take the keyboard focus from the reader.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    // Moves the sheet from the scrim into the scroll area, which now owns it; deleting the frame
    // later deletes both.
    scroll->setWidget(content);
    overlayFrame_ = scroll;
  }
  scrim_->setVisible(content != nullptr);
  if (content) {
    content->setFocusPolicy(Qt::NoFocus);
    content->show();
    overlayFrame_->show();
    placeOverlay();
    // A scanner tab created after the scrim would otherwise lie above it.
    scrim_->raise();
  }
}

// Places the overlay at the bottom centre of the body, at most 640 wide and leaving at least 16
// pixels above it. In a body of 1000 by 700, a sheet wanting 900 gets x 180, y 16 and height 684,
// and scrolls; one wanting 300 gets y 400 and its full height.
void QuickAttendanceScreen::placeOverlay() {
  scrim_->setGeometry(body_->rect());
  // The scrim is sized even when there is nothing to place on it.
  if (!overlayFrame_ || !overlayContent_) return;
  const int width = std::min(body_->width(), 640);
  // heightForWidth gives -1 for a widget whose height does not depend on its width; the size hint
  // is used then. The content is measured because the scroll area around it would not report the
  // sheet's full height.
  const int wanted = overlayContent_->heightForWidth(width) > 0 ? overlayContent_->heightForWidth(width)
                                                                : overlayContent_->sizeHint().height();
  const int height = std::min(body_->height() - 16, wanted);
  overlayFrame_->setGeometry((body_->width() - width) / 2, body_->height() - height, width, height);
}

void QuickAttendanceScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Escape closes one layer per press, from the top down: the hub, then the sheet or panel, then
  // the page. The visibility test matters because a closed hub may still be waiting for deletion,
  // and the next press must go to the layer below it.
  if (hub_ && hub_->isVisible()) {
    hub_->hide();
    hub_->deleteLater();
  } else if (overlayFrame_) {
    // Goes through the cubit and not just the widgets, so the state and the overlay agree.
    resetScanner();
  } else if (navigation_.back) {
    navigation_.back();
  }
  event->accept();
}

void QuickAttendanceScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Neither the overlay nor the hub is managed by a layout, so both are placed again by hand after
  // each resize.
  placeOverlay();
  if (hub_) hub_->setGeometry(rect());
}

}  // namespace quorvi
