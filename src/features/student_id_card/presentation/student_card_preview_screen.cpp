/*
 * Shows the cards of a list of students as a scrolling grid and lets the user print or save them.
 * The screen loads a StudentCardContext asynchronously and swaps a spinner, an error page or the
 * content into one stacked widget. The grid's delegate asks for a tile by row, and the grid paints
 * it on first request and caches it. output() asks for the recipients, renders their PDF and
 * passes it on, with busy_ barring a second run meanwhile. Asynchronous callbacks hold the screen
 * through a QPointer, as it may be gone when they run.
 */
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include "core/utils/arabic_numerals.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/utils/log.h"
#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "features/settings/presentation/card_settings/card_settings_text.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "features/student_id_card/engine/card_scene_painter.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPromise>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

// ---- Grid ------------------------------------------------------------------

class StudentCardTileModel final : public QAbstractListModel {
public:
  explicit StudentCardTileModel(int count, QObject* parent) : QAbstractListModel(parent), count_(count) {}
  // The list is flat, so a valid parent has no rows.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
  // Rows carry no data: the delegate asks the grid for a picture by row number.
  QVariant data(const QModelIndex&, int) const override { return {}; }
  void refresh() {
    if (count_ > 0) Q_EMIT dataChanged(index(0), index(count_ - 1));
  }

private:
  // Fixed for the model's life, which is why no signals for inserted or removed rows are needed.
  int count_;
};

class StudentCardTileDelegate final : public QStyledItemDelegate {
public:
  explicit StudentCardTileDelegate(StudentCardTileGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return grid_->tileSize(); }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QPixmap pixmap = grid_->tilePixmap(index.row());
    const QRectF card(option.rect.topLeft(), QSizeF(grid_->tileSize()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A soft shadow under the card.
    const QColor shadow = AppTheme::current().scheme.shadow;
    // Three layers, from grow 1 at 12 % opacity to grow 3 at 4 %, so the shadow is darkest next to
    // the card; all of them sit 3 px lower than the card.
    for (int i = 3; i >= 1; --i) {
      QColor c = shadow;
      c.setAlphaF(0.04 * i);
      painter->setPen(Qt::NoPen);
      painter->setBrush(c);
      const double grow = 4 - i;
      painter->drawRoundedRect(card.adjusted(-grow, -grow + 3, grow, grow + 3), 10 + grow, 10 + grow);
    }
    painter->drawPixmap(card.topLeft(), pixmap);
    painter->restore();
  }

private:
  // Also the delegate's parent, so the grid owns the delegate and not the other way round.
  StudentCardTileGrid* grid_;
};

StudentCardTileGrid::StudentCardTileGrid(StudentCardContext context, QList<Student> students, QString groupName,
                                         QWidget* parent)
    : QListView(parent), context_(std::move(context)), students_(std::move(students)), groupName_(std::move(groupName)) {
  setObjectName(QStringLiteral("StudentCardTileGrid"));
  // The grid of a group's cards is known by the group.
  setAccessibleName(groupName_);
  // Counts the member list, as the parameter has been moved from by now. The row numbers of the
  // model are indexes into students_.
  model_ = new StudentCardTileModel(int(students_.size()), this);
  setModel(model_);
  setItemDelegate(new StudentCardTileDelegate(this));
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  // Lets the view measure one item for all, which holds because tileSize() does not depend on the
  // row.
  setUniformItemSizes(true);
  setSpacing(kGap / 2);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setSingleStep(24);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setViewportMargins(kGap / 2, kGap / 2, kGap / 2, kGap / 2);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  // Sets a first tile width from the present geometry; resizeEvent() corrects it once the view
  // gets its real size.
  relayoutTiles();
}

StudentCardTileGrid::~StudentCardTileGrid() = default;

QSize StudentCardTileGrid::tileSize() const {
  // Height per width of a card of 85.6 x 53.98 mm: a tile 200 px wide is 317 px high in portrait
  // and 126 px in landscape.
  const double ratio = context_.settings.design.portrait() ? 85.6 / 53.98 : 53.98 / 85.6;
  return {tileWidth_, int(std::lround(tileWidth_ * ratio))};
}

void StudentCardTileGrid::relayoutTiles() {
  const int maxTile = context_.settings.design.portrait() ? kPortraitMaxTile : kLandscapeMaxTile;
  // Room inside the 16 px free space around the grid, the scroll bar's kept
  // whether it shows or not: tiles that fit only without it would hide it
  // when it shows, and grow to need it again.
  const QMargins margins = viewportMargins();
  const int bar = verticalScrollBar()->sizeHint().width();
  const int room = std::max(1, contentsRect().width() - margins.left() - margins.right() - bar - kGap - 2);
  // Rounded up, so tiles shrink to fill the row instead of stopping at maxTile with space left
  // over. For example, a room of 700, a gap of 16 and a limit of 300 give ceil(716 / 316) = 3
  // columns, and a width of (700 - 32) / 3 - 1 = 221.
  const int columns = std::max(1, int(std::ceil(double(room + kGap) / double(maxTile + kGap))));
  const int width = std::max(1, std::min(maxTile, (room - (columns - 1) * kGap) / columns - 1));
  // An unchanged width keeps the painted tiles; a resize that alters only the height ends here.
  if (width == tileWidth_) return;
  tileWidth_ = width;
  // The cache keys do not hold the size, so tiles of the old width would otherwise be drawn at the
  // new one.
  cache_.clear();
  doItemsLayout();
  viewport()->update();
}

void StudentCardTileGrid::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  relayoutTiles();
}

void StudentCardTileGrid::setShowBack(bool back) {
  if (showBack_ == back) return;
  // The cache stays, as each side has its own key; turning back to a side already seen repaints
  // nothing.
  showBack_ = back;
  viewport()->update();
}

QPixmap StudentCardTileGrid::tilePixmap(int row) {
  // A row outside the list gives a null pixmap, which draws nothing.
  if (row < 0 || row >= students_.size()) return {};
  const Student& student = students_[row];
  // One entry per student and side. Ids must differ within the list, or two rows would share the
  // first one's picture.
  const QString key = student.id + (showBack_ ? QStringLiteral("#b") : QStringLiteral("#f"));
  if (const auto found = cache_.constFind(key); found != cache_.constEnd()) return *found;
  const CardScene scene = context_.sceneFor(student, showBack_, groupName_);
  const CardImageProviders images = context_.imagesFor(student);
  const qreal dpr = devicePixelRatioF();
  const QSize size = tileSize();
  // Rounded up so that no edge is cut off: 201 px at a ratio of 1.25 is 251.25 and becomes 252
  // device pixels.
  QPixmap pixmap(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))));
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is copied into the cache and returned.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintCardScene(painter, scene, QRectF(QPointF(0, 0), QSizeF(size)), context_.settings.fontInEffect(),
                   CardPaintImages{images.photo, images.logo});
  }
  // Counts tiles really painted; cache hits return earlier.
  ++drawn_;
  cache_.insert(key, pixmap);
  return pixmap;
}

// ---- Screen ----------------------------------------------------------------

StudentCardPreviewScreen* StudentCardPreviewScreen::batch(const QString& name, QList<Student> students,
                                                          std::function<void()> onBack, Services services,
                                                          QWidget* parent) {
  return new StudentCardPreviewScreen(name, std::move(students), std::move(onBack), std::move(services), parent);
}

StudentCardPreviewScreen::StudentCardPreviewScreen(QString name, QList<Student> students,
                                                   std::function<void()> onBack, Services services, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), students_(std::move(students)), onBack_(std::move(onBack)),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("StudentCardPreviewScreen"));
  // Must come before showBody(), which may call services_.loadContext at once.
  services_.fillDefaults();

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  bar_ = new SettingsPageBar(t(u"بطاقة الطالب", u"Student Card"),
                             [self = QPointer<StudentCardPreviewScreen>(this)] {
                               if (self && self->onBack_) self->onBack_();
                             },
                             this);
  root->addWidget(bar_);
  // Escape leaves the preview as its back arrow does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Limits Escape to when the focus is in this screen or its children, leaving it free for the
  // rest of the window.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [self = QPointer<StudentCardPreviewScreen>(this)] {
    if (self && self->onBack_) self->onBack_();
  });
  body_ = new QStackedWidget(this);
  root->addWidget(body_, 1);
  showBody();
}

QString StudentCardPreviewScreen::t(QStringView arabic, QStringView english) const {
  return CardSettingsText::t(this, arabic, english);
}

void StudentCardPreviewScreen::showBody() {
  // Without students nothing is loaded, so context_ stays empty and no grid or buttons are built.
  if (students_.isEmpty()) {
    auto* empty = new QLabel(t(u"لا يوجد طلاب", u"No students found"), body_);
    empty->setObjectName(QStringLiteral("StudentCardPreviewEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty);
    body_->setCurrentWidget(empty);
    return;
  }
  reload();
}

// Starts a load from a clean stack, both for the first showing and for the retry button of the
// error page.
void StudentCardPreviewScreen::reload() {
  while (body_->count() > 0) {
    QWidget* old = body_->widget(0);
    body_->removeWidget(old);
    // removeWidget() does not delete the page. Deletion is put off because a retry calls this from
    // within the error page that is being removed.
    old->deleteLater();
  }
  // Both pointed into pages that were just removed.
  error_ = nullptr;
  grid_ = nullptr;
  auto* loading = new QWidget(body_);
  loading->setObjectName(QStringLiteral("StudentCardPreviewLoading"));
  auto* centre = new QVBoxLayout(loading);
  centre->addWidget(new CircularSpinner(32, 3, loading), 0, Qt::AlignCenter);
  body_->addWidget(loading);
  body_->setCurrentWidget(loading);

  // Replacing the token frees the previous one, which expires the weak pointer held by an earlier
  // load. A late answer to that load is then ignored instead of overwriting the newer page.
  loadToken_ = std::make_shared<int>(0);
  std::weak_ptr<int> token = loadToken_;
  QPointer<StudentCardPreviewScreen> self(this);
  QFuture<StudentCardContext> pending;
  try {
    pending = services_.loadContext(students_);
  } catch (...) {
    // A loader that throws at once is turned into a failed future, so the continuation below
    // handles both kinds of failure.
    QPromise<StudentCardContext> failed;
    failed.start();
    failed.setException(std::current_exception());
    failed.finish();
    pending = failed.future();
  }
  // Runs on this object's thread. It takes the future and not its value, because a continuation
  // taking the value would be skipped when the load fails.
  pending.then(this, [self, token](QFuture<StudentCardContext> done) {
    if (!self || token.expired()) return;
    QString failure;
    try {
      // result() rethrows the exception stored by a failed load.
      self->context_.emplace(done.result());
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    } catch (...) {
      failure = QStringLiteral("unknown error");
    }
    // The second test catches an exception whose message is empty, which would otherwise pass for
    // success.
    if (!failure.isEmpty() || !self->context_) {
      logEvent(u"StudentCardPreview", {{u"load", QStringLiteral("failed")}, {u"error", failure}});
      while (self->body_->count() > 0) {
        QWidget* old = self->body_->widget(0);
        self->body_->removeWidget(old);
        old->deleteLater();
      }
      AppErrorState::Options options;
      options.onRetry = [self] {
        if (self) self->reload();
      };
      self->error_ = new AppErrorState(failure, options, self->body_);
      self->error_->setObjectName(QStringLiteral("StudentCardPreviewError"));
      self->body_->addWidget(self->error_);
      self->body_->setCurrentWidget(self->error_);
      return;
    }
    self->showLoaded();
  });
}

QString StudentCardPreviewScreen::summaryText() const {
  // Empty until the context has loaded, as the design's name comes from it.
  if (!context_) return {};
  const CardDesign design = context_->settings.design;
  const QString count = QString::number(students_.size());
  return t(QString(ArabicNumerals::toArabic(count) + QStringLiteral(" بطاقة · تصميم ") + design.nameAr()),
           QString(count + QStringLiteral(" cards · ") + design.nameEn() + QStringLiteral(" design")));
}

// Needs context_ to be set, as the grid is built from a copy of it. Replaces the spinner with the
// header, grid and buttons.
void StudentCardPreviewScreen::showLoaded() {
  while (body_->count() > 0) {
    QWidget* old = body_->widget(0);
    body_->removeWidget(old);
    old->deleteLater();
  }
  auto* content = new QWidget(body_);
  content->setObjectName(QStringLiteral("StudentCardPreviewContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(content);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 12, 16, 4);
  summary_ = new QLabel(summaryText(), header);
  summary_->setObjectName(QStringLiteral("StudentCardPreviewSummary"));
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);
  headerRow->addWidget(summary_, 1);
  QuorviSegmentedTabBar::Options sideOptions;
  sideOptions.padding = QMargins(0, 0, 0, 0);
  side_ = new QuorviSegmentedTabBar({t(u"الوجه", u"Front"), t(u"الظهر", u"Back")}, sideOptions, header);
  side_->setObjectName(QStringLiteral("StudentCardPreviewSide"));
  side_->setFixedWidth(220);
  // Set before the signal is connected, so restoring the kept side does not call setShowBack().
  side_->setCurrentIndex(showBack_ ? 1 : 0);
  connect(side_, &QuorviSegmentedTabBar::currentChanged, this, [this](int index) { setShowBack(index == 1); });
  headerRow->addWidget(side_, 0);
  column->addWidget(header);

  grid_ = new StudentCardTileGrid(*context_, students_, name_, content);
  // A new grid takes over the side held in showBack_.
  grid_->setShowBack(showBack_);
  column->addWidget(grid_, 1);

  auto* bottom = new QWidget(content);
  auto* bottomColumn = new QVBoxLayout(bottom);
  bottomColumn->setContentsMargins(16, 0, 16, 12);
  bottomColumn->setSpacing(8);
  progress_ = new QProgressBar(bottom);
  progress_->setObjectName(QStringLiteral("StudentCardPreviewProgress"));
  // An empty range makes the bar show endless activity, as the share of work done is not known.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(3);
  progress_->setVisible(busy_);
  bottomColumn->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  QPointer<StudentCardPreviewScreen> self(this);
  // Both buttons get a future that ends with the whole run; if the screen is gone they get one
  // that is already finished.
  print_ = new OutputActionButton(t(u"طباعة", u"Print"),
                                  [self] { return self ? self->output(true) : QtFuture::makeReadyFuture(); }, bottom);
  print_->setObjectName(QStringLiteral("StudentCardPrintButton"));
  save_ = new OutputActionButton(t(u"حفظ الكروت PDF", u"Save cards PDF"),
                                 [self] { return self ? self->output(false) : QtFuture::makeReadyFuture(); }, bottom);
  save_->setObjectName(QStringLiteral("StudentCardSaveButton"));
  buttons->addWidget(print_);
  buttons->addWidget(save_);
  buttons->addStretch(1);
  bottomColumn->addLayout(buttons);
  column->addWidget(bottom);

  body_->addWidget(content);
  body_->setCurrentWidget(content);
}

void StudentCardPreviewScreen::setShowBack(bool back) {
  showBack_ = back;
  // The tab bar and the grid are kept on the same side. The comparison stops a change that came
  // from the tab bar from being set on it again.
  if (side_ && side_->currentIndex() != (back ? 1 : 0)) side_->setCurrentIndex(back ? 1 : 0);
  if (grid_) grid_->setShowBack(back);
}

void StudentCardPreviewScreen::setBusy(bool busy) {
  // Kept apart from the bar, which may not exist yet; showLoaded() reads it when it builds one.
  busy_ = busy;
  if (progress_) progress_->setVisible(busy);
}

// Returns a future that finishes when the user cancels, when the output is done, or with the
// exception that stopped it. A call while busy gets a finished future and starts nothing.
QFuture<void> StudentCardPreviewScreen::output(bool print) {
  if (busy_) return QtFuture::makeReadyFuture();
  // Shared because QPromise can only be moved, while several callbacks need the same one. Every
  // path below has to finish it, or whoever holds the future would wait on.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> result = promise->future();
  QPointer<StudentCardPreviewScreen> self(this);
  // Busy from the question on, so a second press while the sheet is open does nothing.
  setBusy(true);
  selectPrintRecipients<Student>(
      this, students_, [](const Student& s) { return s.name; },
      [self, print, promise](std::optional<QList<Student>> chosen) {
        if (!self) {
          promise->finish();
          return;
        }
        // No answer and an empty choice both count as cancelling, which is not an error.
        if (!chosen || chosen->isEmpty()) {
          self->setBusy(false);
          promise->finish();
          return;
        }
        // One chosen student gives a page of the card's size, two or more give A4 sheets. The
        // number chosen decides, not the number shown.
        const CardPrintLayout layout = chosen->size() == 1 ? CardPrintLayout::cardSized : CardPrintLayout::a4Sheet;
        self->lastLayout_ = layout;
        QFuture<QByteArray> rendering;
        try {
          rendering = self->services_.render(*chosen, self->name_, layout);
        } catch (...) {
          // As in reload(), an exception thrown by the call itself takes the same path as one from
          // the running job.
          QPromise<QByteArray> failed;
          failed.start();
          failed.setException(std::current_exception());
          failed.finish();
          rendering = failed.future();
        }
        // Back on this thread through the app's own hand-off, which orders
        // the render's result before it is read.
        whenFinished(rendering, [self, print, promise](const QFuture<QByteArray>& done) {
          std::exception_ptr error;
          try {
            // Rethrows a failed render, so errors of rendering, printing and saving all end in the
            // one catch below.
            const QByteArray bytes = done.result();
            if (self) {
              // The result is dropped on purpose: a cancelled dialog ends the run as normally as a
              // finished one.
              if (print) (void)self->services_.print(self, bytes);
              else (void)self->services_.save(self, bytes);
            }
          } catch (...) {
            error = std::current_exception();
          }
          // Checked anew, since the screen may have been closed while a dialog was open. Busy is
          // cleared for success and failure alike.
          if (self) self->setBusy(false);
          if (error) {
            try {
              // Thrown again only to read its message for the log. Types outside std::exception
              // are not logged but still reach the promise.
              std::rethrow_exception(error);
            } catch (const std::exception& e) {
              logEvent(u"StudentCardPreview", {{u"output", QStringLiteral("failed")}, {u"error", QString::fromUtf8(e.what())}});
            } catch (...) {
            }
            // Has to be stored before finish(), as a finished promise takes no more results or
            // exceptions.
            promise->setException(error);
          }
          promise->finish();
        });
      });
  return result;
}

}  // namespace quorvi
