/*
 * Lets the user pick a student and a period, shows the report for them and exports it as a PDF.
 * Both choices end in generateReport(), which asks the cubit; the cubit's states come back through
 * the subscription to rebuild(), which swaps the page in the area below the controls. An export
 * copies the loaded report, asks for a title in a dialog and runs one event loop turn later, with
 * isExporting_ blocking a second one. Delayed callbacks hold a shared alive flag or a QPointer,
 * since the screen may be gone when they run. A second, simpler screen shows a fixed text with an
 * id.
 */
#include "features/reports/presentation/pages/student_detailed_report_screen.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/page_loading.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_detailed/student_detailed_report_content.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_detailed_screen_detail {

// Fixed colours that do not follow the theme: red for the export glyph, its ring and the dialog
// icon, grey for the hint.
const QColor kRed{0xD3, 0x3A, 0x3A};
const QColor kGrey{0x7D, 0x88, 0x9D};

// A flat round button painting a glyph.
class GlyphButton final : public QToolButton {
public:
  // An invalid colour, such as a default QColor, stands for the theme's onSurface. It is looked up
  // at paint time and not here, so a repaint after a theme change uses the new colour.
  GlyphButton(const HugeIcon& icon, QColor colour, QWidget* parent) : QToolButton(parent), icon_(icon), colour_(colour) {
    setAutoRaise(true);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent* e) override {
    QToolButton::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph is centred in the fixed 40 by 40 button: 10 of margin, 20 of glyph, 10 of margin.
    // A change of the button size has to change this rectangle too.
    HugeIconPainter::paint(p, QRectF(10, 10, 20, 20), icon_, colour_.isValid() ? colour_ : report_ui::scheme().onSurface);
  }

private:
  // Held by reference, so the icon has to outlive the button.
  const HugeIcon& icon_;
  QColor colour_;
};

// The hint before a student is picked.
QWidget* initialHint(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(u"detailedReportHint"_s);
  auto* c = new QVBoxLayout(w);
  c->addStretch(1);
  class Icon final : public QWidget {
  public:
    explicit Icon(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      MaterialIconPainter::paint(p, QRectF(rect()), MaterialIcons::personSearch, kGrey, layoutDirection());
    }
  };
  c->addWidget(new Icon(w), 0, Qt::AlignHCenter);
  auto* t = report_ui::text(u"يرجى البحث عن طالب واختياره لعرض التقرير"_s, 16, 400, [] { return kGrey; }, 2, w);
  t->setHorizontalAlignment(Qt::AlignHCenter);
  c->addWidget(t);
  c->addStretch(1);
  return w;
}

}  // namespace student_detailed_screen_detail

StudentDetailedReportScreen::Dependencies StudentDetailedReportScreen::Dependencies::fromServiceLocator(
    std::function<void()> onBack) {
  Dependencies deps;
  ServiceLocator& l = sl();
  // The cubit is created when the screen calls this, not when the dependencies are put together,
  // so the screen gets one that it may close itself.
  deps.makeCubit = [] { return std::shared_ptr<StudentDetailedReportCubit>(sl().create<StudentDetailedReportCubit>()); };
  // The exporter is optional. Without it deps.pdf.run stays empty and exportWith() ends as a
  // failed export.
  if (l.isRegistered<StudentDetailedReportPdfExport>()) deps.pdf = l.get<StudentDetailedReportPdfExport>();
  deps.onBack = std::move(onBack);
  return deps;
}

StudentDetailedReportScreen::StudentDetailedReportScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), params_(ReportParams::thisMonth(deps_.clock)) {
  using namespace student_detailed_screen_detail;
  setObjectName(u"studentDetailedReportScreen"_s);
  // makeCubit has to be set, since calling an empty std::function throws. The back action and the
  // exporter are tested before use and may be left out.
  cubit_ = deps_.makeCubit();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back, title, export.
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 8, 8);
  auto* back = new AppBackButton([this] {
    if (deps_.onBack) deps_.onBack();
  }, bar, 24);
  back->setObjectName(u"detailedBack"_s);
  row->addWidget(back);
  row->addWidget(report_ui::text(u"التقرير المفصل للطالب"_s, 20, 700, themetext::color(&AppColorScheme::onSurface), 1, bar),
                 1);
  exportSlot_ = new QWidget(bar);
  exportSlot_->setFixedSize(40, 40);
  auto* slot = new QStackedLayout(exportSlot_);
  export_ = new GlyphButton(HugeIcons::pdf01, kRed, exportSlot_);
  export_->setObjectName(u"detailedExport"_s);
  export_->setToolTip(u"تصدير PDF"_s);
  export_->setAccessibleName(export_->toolTip());
  connect(export_, &QAbstractButton::clicked, this, &StudentDetailedReportScreen::openExportDialog);
  // The order of the two addWidget() calls matters: rebuild() selects by index, 0 for the button
  // and 1 for the ring. The slot's fixed size keeps the title from moving when they change places.
  slot->addWidget(export_);
  auto* spinnerBox = new QWidget(exportSlot_);
  auto* spinnerRow = new QHBoxLayout(spinnerBox);
  spinnerRow->setContentsMargins(0, 0, 0, 0);
  spinner_ = new CircularSpinner(20, 2, spinnerBox);
  spinner_->setColors(kRed, QColor());
  spinnerRow->addWidget(spinner_, 0, Qt::AlignCenter);
  slot->addWidget(spinnerBox);
  row->addWidget(exportSlot_);
  column->addWidget(bar);

  auto* controls = new QWidget(this);
  auto* controlsColumn = new QVBoxLayout(controls);
  controlsColumn->setContentsMargins(16, 4, 16, 8);
  controlsColumn->setSpacing(10);
  // Starts with an empty list; rebuild() hands over the cubit's students.
  search_ = new StudentSearchAutocomplete({}, [this](const Student& s) { selectStudent(s); }, controls);
  controlsColumn->addWidget(search_);
  period_ = new PeriodSelectorWidget(ReportPeriodRange{params_.startDate(), params_.endDate()},
                                     [this](const ReportPeriodRange& r) { selectPeriod(r); },
                                     ReportPeriodPresets::fromClock(deps_.clock), deps_.pickRange, controls);
  controlsColumn->addWidget(period_);
  column->addWidget(controls);

  auto* areaBox = new QWidget(this);
  area_ = new QStackedLayout(areaBox);
  column->addWidget(areaBox, 1);

  // Subscribed only now because rebuild() uses the search field, the export slot and the area,
  // which must exist by then. The direct call after it gives the area its first page without
  // waiting for a change of state.
  changes_ = cubit_->listen([this](const StudentDetailedReportState&) { rebuild(); });
  rebuild();
  // The student list comes without a loading view of its own: the page says
  // it is loading until the list is there.
  setPageLoading(this, true);
  // The load may end after the screen was destroyed, so the callback goes through a QPointer,
  // which is null by then.
  whenFinished(cubit_->loadStudents(), [page = QPointer<StudentDetailedReportScreen>(this)](const QFuture<void>&) {
    if (page) setPageLoading(page, false);
  });
}

StudentDetailedReportScreen::~StudentDetailedReportScreen() {
  *alive_ = false;
  // Cancelled before the cubit is closed, so that no state sent during closing can reach rebuild()
  // on a screen that is being destroyed.
  changes_.cancel();
  cubit_->close();
}

// Null unless a report is loaded, matching the visibility that rebuild() gives the export slot.
QAbstractButton* StudentDetailedReportScreen::exportButton() const {
  return std::holds_alternative<StudentDetailedReportLoaded>(cubit_->state()) ? export_ : nullptr;
}

void StudentDetailedReportScreen::selectStudent(const Student& student) {
  selected_ = student;
  generateReport();
}

// The range is kept even when no student is picked yet: choosing a period first and a student
// second builds the report for that period. setParams() brings the selector in line with the range
// now in force.
void StudentDetailedReportScreen::selectPeriod(const ReportPeriodRange& range) {
  params_ = ReportParams(range.startDate, range.endDate);
  period_->setParams(range);
  generateReport();
}

void StudentDetailedReportScreen::generateReport() {
  // Without a student there is nothing to report on, and the area keeps its hint.
  if (!selected_) return;
  (void)cubit_->generateReportForStudent(*selected_, params_);
}

// Brings the whole screen in line with the cubit's state and isExporting_, and may be called at
// any time after construction. The hint and the loading page have no data, so they are built only
// when the mode changes and a running indicator is not restarted. Error and loaded pages depend on
// the state's content and are built anew on each call, also when just isExporting_ changed.
void StudentDetailedReportScreen::rebuild() {
  using namespace student_detailed_screen_detail;
  const StudentDetailedReportState& state = cubit_->state();
  search_->setStudents(cubit_->studentList());
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&state);
  exportSlot_->setVisible(loaded != nullptr);
  // The cast relies on the constructor having given the slot a QStackedLayout.
  static_cast<QStackedLayout*>(exportSlot_->layout())->setCurrentIndex(isExporting_ ? 1 : 0);
  export_->setEnabled(!isExporting_);

  QWidget* page = nullptr;
  QString mode;
  if (std::holds_alternative<StudentDetailedReportInitial>(state)) {
    mode = u"initial"_s;
    if (areaMode_ != mode) page = initialHint(nullptr);
  } else if (std::holds_alternative<StudentDetailedReportLoading>(state)) {
    mode = u"loading"_s;
    if (areaMode_ != mode) page = new AppLoadingIndicator();
  } else if (const auto* error = std::get_if<StudentDetailedReportError>(&state)) {
    mode = u"error"_s;
    page = new AppErrorState(error->message);
  } else {
    // `loaded` is non-null here only because the other states were handled above; a new state type
    // needs its own branch before this one.
    mode = u"loaded"_s;
    page = new StudentDetailedReportContent(*loaded);
  }
  areaMode_ = mode;
  // The mode is unchanged and its page needs no data, so the shown page stays.
  if (!page) return;
  // removeWidget() takes the page out of the layout without deleting it. Deletion waits for the
  // event loop, because the call may come from an event of that same page.
  if (areaPage_) {
    area_->removeWidget(areaPage_);
    areaPage_->deleteLater();
  }
  areaPage_ = page;
  area_->addWidget(page);
  area_->setCurrentWidget(page);
}

void StudentDetailedReportScreen::openExportDialog() {
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&cubit_->state());
  if (!loaded || isExporting_) return;
  // The report of this moment, whatever loads while the dialog is open.
  const StudentDetailedReportLoaded report = *loaded;
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(report_ui::text(u"يمكنك تخصيص عنوان التقرير (اسم المدرسة أو المركز):"_s, 14, 400,
                                    themetext::color(&AppColorScheme::onSurfaceVariant), 3, content));
  auto* field = new QLineEdit(content);
  field->setObjectName(u"exportTitleField"_s);
  field->setPlaceholderText(u"اسم المدرسة/المركز (اختياري)"_s);
  field->setAccessibleName(field->placeholderText());
  field->setText(title_);
  // Stored on each keystroke, so the text survives a cancelled dialog and fills the field the next
  // time it opens.
  connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { title_ = t; });
  column->addWidget(field);
  auto* cancel = new AppButton(u"إلغاء"_s, AppButtonVariant::text);
  cancel->setObjectName(u"exportCancel"_s);
  auto* go = new AppButton(u"تصدير"_s, AppButtonVariant::primary);
  go->setObjectName(u"exportConfirm"_s);
  // An app button without a press action is drawn and kept disabled.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  go->setOnPressed([go] { AppDialog::closeWith(go, true); });
  auto* dialog = new AppDialog(MaterialIcons::pictureAsPdfRounded, ThemedColor::fixed(student_detailed_screen_detail::kRed),
                               u"تصدير PDF"_s, content, {cancel, go});
  dialog->setObjectName(u"studentExportDialog"_s);
  AppDialogOverlay* overlay = AppDialog::show(this, dialog);
  const std::shared_ptr<bool> alive = alive_;
  // Only a result of true exports. An empty QVariant converts to false, so an overlay that
  // finishes without a result counts as cancelled. The title is read from title_ at this point and
  // so includes the last edit.
  connect(overlay, &AppDialogOverlay::finished, this, [this, alive, report](const QVariant& result) {
    if (!*alive || !result.toBool()) return;
    exportWith(report, title_);
  });
}

void StudentDetailedReportScreen::exportWith(const StudentDetailedReportLoaded& report, const QString& title) {
  if (isExporting_) return;
  // Set before rebuild(), which reads it to show the ring and disable the button.
  isExporting_ = true;
  rebuild();
  const std::shared_ptr<bool> alive = alive_;
  // A turn of the event loop first, so the ring shows before the document is built.
  QTimer::singleShot(0, this, [this, alive, report, title] {
    if (!*alive) return;
    // Starts as a failure, so a missing exporter takes the same path as one that failed: log,
    // message, signal.
    std::expected<QString, QString> saved = std::unexpected(u"no exporter"_s);
    try {
      if (deps_.pdf.run) saved = deps_.pdf.run(report, title, AppLocalizations::of(this));
    } catch (const std::exception& e) {
      saved = std::unexpected(QString::fromUtf8(e.what()));
    }
    if (!saved) {
      // The detailed reason goes to the log only; the user gets a general message.
      qWarning().noquote() << "[StudentDetailedReport] export failed:" << saved.error();
      AppSnackBar::showError(this, report_ui::isEnglish(this) ? u"An error occurred during export"_s
                                                              : u"حدث خطأ أثناء التصدير"_s);
    }
    // The flag is cleared and the button restored before the signal goes out, so a receiver finds
    // the screen ready for another export.
    isExporting_ = false;
    rebuild();
    Q_EMIT exportFinished(saved.has_value());
  });
}

StudentReportScreen::StudentReportScreen(QString id, std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
  using namespace student_detailed_screen_detail;
  setObjectName(u"studentReportScreen"_s);
  // The language is read once here, so the texts keep it for the life of this screen.
  const bool en = report_ui::isEnglish(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 8, 8);
  // The callback is moved into the button's action, so the parameter must not be used below this
  // point.
  auto* back = new AppBackButton([onBack = std::move(onBack)] {
    if (onBack) onBack();
  }, bar, 24);
  row->addWidget(back);
  row->addWidget(report_ui::text(en ? u"Student Report"_s : u"تقرير الطالب"_s, 20, 700,
                                 themetext::color(&AppColorScheme::onSurface), 1, bar),
                 1);
  // Its press does nothing yet.
  auto* download = new GlyphButton(HugeIcons::fileExport, {}, bar);
  download->setObjectName(u"studentReportDownload"_s);
  download->setToolTip(en ? u"Export"_s : u"تصدير"_s);
  row->addWidget(download);
  column->addWidget(bar);
  // The id is appended unchanged: "42" gives "Building student report details... 42".
  auto* text = report_ui::text((en ? u"Building student report details... "_s : u"جاري بناء تفاصيل تقرير الطالب... "_s) + id,
                               16, 400, themetext::color(&AppColorScheme::onSurface), 2, this);
  text->setObjectName(u"studentReportText"_s);
  text->setHorizontalAlignment(Qt::AlignHCenter);
  column->addStretch(1);
  column->addWidget(text);
  column->addStretch(1);
}

}  // namespace quorvi
