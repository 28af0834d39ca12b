/*
 * Runs a debounced student search and shows one of three pages: loading, a line of text, or the
 * results. Typing restarts a timer; when it fires, runSearch() numbers the search, shows the
 * loading page and calls the search function, whose answer fills students_ if no later search has
 * replaced it. showResults() picks the page from searching_ and students_, so both must be set
 * before it is called. The model holds one row per student in the same order, which lets a clicked
 * row index straight into students_.
 */
#include "features/attendance/presentation/widgets/student_search_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kStudentSearchNameIcon{0xe8b6, MaterialIconStyle::filled};
constexpr MaterialIcon kStudentSearchPhoneIcon{0xe0cd, MaterialIconStyle::filled};
constexpr MaterialIcon kStudentSearchClearIcon{0xe5cd, MaterialIconStyle::filled};
constexpr MaterialIcon kStudentSearchChevronIcon{0xe5cc, MaterialIconStyle::filled, true};
// showResults() stores the subtitle lines and avatar letters under these roles, and the row
// delegate reads them back.
constexpr int kStudentSearchSubtitleRole = Qt::UserRole + 1;
constexpr int kStudentSearchAvatarRole = Qt::UserRole + 2;
constexpr int kStudentSearchAvatar = 40;

// Draws at 48 pixels with a margin of 6, leaving 36 for the glyph; the field then shows it
// smaller, at 22 for the leading icon and 20 for the clear button. The colour is baked in, so a
// theme change needs a new icon.
QIcon studentSearchFieldIcon(const MaterialIcon& icon, const QColor& color) {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  MaterialIconPainter::paint(painter, QRectF(6, 6, 36, 36), icon, color, Qt::LeftToRight);
  return QIcon(pixmap);
}

/// One student: a round avatar with the name's letters, the name, the
/// subtitle lines and a chevron toward the end side, a thin divider under it.
class StudentSearchRowDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int lines = static_cast<int>(index.data(kStudentSearchSubtitleRole).toStringList().size());
    // Must match paint(): 10 above, 24 for the name, 20 per subtitle line and 10 below. One line
    // gives 64, two give 84.
    return {option.rect.width(), 44 + 20 * lines};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& scheme = theme.scheme;
    const Qt::LayoutDirection dir = option.direction;
    const QRect row = option.rect;
    // The view uses the same painter for other rows, so pen, brush, font and hints are put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver) painter->fillRect(row, scheme.surfaceContainerHigh);

    // Positions are worked out left to right and then mirrored inside the row by visualRect. In a
    // row 400 wide starting at 0, the avatar's left edge is 16, or 344 in a right-to-left layout.
    const QRect avatarLogical(row.left() + 16, row.center().y() - kStudentSearchAvatar / 2, kStudentSearchAvatar,
                              kStudentSearchAvatar);
    const QRect avatar = QStyle::visualRect(dir, row, avatarLogical);
    QColor tint = scheme.primary;
    tint.setAlphaF(0.10);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawEllipse(avatar);
    painter->setPen(scheme.primary);
    painter->setFont(theme.textTheme.titleSmall.withWeight(QFont::Bold).font());
    painter->drawText(avatar, Qt::AlignCenter, index.data(kStudentSearchAvatarRole).toString());

    const QRect chevron = QStyle::visualRect(dir, row, QRect(row.right() - 40, row.center().y() - 12, 24, 24));
    MaterialIconPainter::paint(*painter, chevron, kStudentSearchChevronIcon, scheme.onSurfaceVariant, dir);

    const int textLeft = row.left() + 16 + kStudentSearchAvatar + 16;
    // The text starts at 72 from the row's left (16 + 40 + 16) and ends 8 short of the chevron,
    // which begins 40 before the right edge. Changing the avatar or chevron geometry means
    // changing this too.
    const QRect textLogical(textLeft, row.top() + 10, row.right() - 48 - textLeft, row.height() - 20);
    const QRect text = QStyle::visualRect(dir, row, textLogical);
    const Qt::Alignment align = QStyle::visualAlignment(dir, Qt::AlignLeft) | Qt::AlignTop;
    painter->setPen(scheme.onSurface);
    painter->setFont(theme.textTheme.bodyLarge.withWeight(QFont::DemiBold).font());
    painter->drawText(text, align, index.data(Qt::DisplayRole).toString());
    painter->setPen(scheme.onSurfaceVariant);
    painter->setFont(theme.textTheme.bodySmall.font());
    // Skips the 24 reserved for the name; the step of 20 per line is the one sizeHint() counts.
    int y = text.top() + 24;
    for (const QString& line : index.data(kStudentSearchSubtitleRole).toStringList()) {
      painter->drawText(QRect(text.left(), y, text.width(), 20), align, line);
      y += 20;
    }
    // The last row gets no divider.
    if (index.row() + 1 < index.model()->rowCount()) {
      painter->setPen(QPen(scheme.outlineVariant, 1));
      painter->drawLine(row.left() + 16, row.bottom(), row.right() - 16, row.bottom());
    }
    painter->restore();
  }
};

// Adapts a call that returns its result to the callback form. The call runs on the caller's thread
// and the answer is delivered before the search function returns, so runSearch() must have its
// state ready beforehand.
StudentSearch studentSearchOver(std::function<Result<std::vector<Student>>(const QString&)> call) {
  return [call = std::move(call)](const QString& text, std::function<void(Result<std::vector<Student>>)> answer) {
    answer(call(text));
  };
}

}  // namespace

// The captured shared pointer keeps the use case alive for as long as the search function exists.
StudentSearch studentSearchByName(std::shared_ptr<SearchStudentByNameUseCase> useCase) {
  return studentSearchOver([useCase](const QString& text) { return useCase->call(text); });
}

StudentSearch studentSearchByPhone(std::shared_ptr<SearchStudentByPhoneUseCase> useCase) {
  return studentSearchOver([useCase](const QString& text) { return useCase->call(text); });
}

StudentSearchTab::StudentSearchTab(Kind kind, StudentSearch search, std::function<void(const Student&)> onSelected,
                                   QWidget* parent)
    : QWidget(parent), kind_(kind), search_(std::move(search)), onSelected_(std::move(onSelected)) {
  setObjectName(kind == Kind::name ? QStringLiteral("NameSearchTab") : QStringLiteral("PhoneSearchTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(12);
  // A filled, borderless field: the leading icon, the text, and a clear
  // button while there is text.
  fieldBox_ = new QFrame(this);
  fieldBox_->setObjectName(QStringLiteral("studentSearchField"));
  fieldBox_->setFixedHeight(48);
  auto* fieldRow = new QHBoxLayout(fieldBox_);
  fieldRow->setContentsMargins(14, 0, 6, 0);
  fieldRow->setSpacing(8);
  fieldIcon_ = new QLabel(fieldBox_);
  fieldIcon_->setFixedSize(22, 22);
  field_ = new QLineEdit(fieldBox_);
  field_->setFrame(false);
  field_->setAttribute(Qt::WA_MacShowFocusRect, false);
  if (kind == Kind::phone) field_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  clearButton_ = new QToolButton(fieldBox_);
  clearButton_->setAutoRaise(true);
  clearButton_->setFixedSize(36, 36);
  clearButton_->setIconSize(QSize(20, 20));
  clearButton_->setCursor(Qt::PointingHandCursor);
  clearButton_->hide();
  // Clearing emits textChanged, so the button resets the results through onSearchChanged() as
  // typing does.
  connect(clearButton_, &QToolButton::clicked, field_, &QLineEdit::clear);
  fieldRow->addWidget(fieldIcon_);
  fieldRow->addWidget(field_, 1);
  fieldRow->addWidget(clearButton_);
  column->addWidget(fieldBox_);

  body_ = new QStackedWidget(this);
  loading_ = new AppLoadingIndicator(body_);
  empty_ = new QLabel(body_);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  model_ = new QStandardItemModel(this);
  results_ = new QListView(body_);
  results_->setModel(model_);
  results_->setItemDelegate(new StudentSearchRowDelegate(results_));
  results_->setFrameShape(QFrame::NoFrame);
  results_->setMouseTracking(true);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setSelectionMode(QAbstractItemView::NoSelection);
  // The view may measure one row and reuse its size. This holds because subtitleLines() gives a
  // tab the same number of lines for each student: one by name, two by phone.
  results_->setUniformItemSizes(true);
  results_->viewport()->setAutoFillBackground(false);
  results_->setAutoFillBackground(false);
  body_->addWidget(loading_);
  body_->addWidget(empty_);
  body_->addWidget(results_);
  column->addWidget(body_, 1);

  debounce_ = new QTimer(this);
  debounce_->setSingleShot(true);
  debounce_->setInterval(kDebounceMs);
  connect(debounce_, &QTimer::timeout, this, &StudentSearchTab::runSearch);
  connect(field_, &QLineEdit::textChanged, this, &StudentSearchTab::onSearchChanged);
  connect(results_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
  // Both calls need the field, the pages and the model in place, so they come last. showResults()
  // opens on the prompt, as there are no students yet.
  applyTexts();
  showResults();
}

StudentSearchTab::~StudentSearchTab() { *alive_ = false; }

void StudentSearchTab::onSearchChanged(const QString& text) {
  // Tests the untrimmed text: a field with just spaces counts as empty for the search but still
  // offers the clear button.
  clearButton_->setVisible(!text.isEmpty());
  debounce_->stop();
  if (text.trimmed().isEmpty()) {
    // Taking a new number disowns a search still running, so its late answer cannot fill a field
    // that has been emptied.
    ++searchSequence_;
    students_.clear();
    searching_ = false;
    showResults();
    return;
  }
  // Restarts the full delay, so letters typed with gaps shorter than kDebounceMs lead to one
  // search for the final text. Earlier results stay visible until then.
  debounce_->start();
}

void StudentSearchTab::runSearch() {
  const QString text = field_->text().trimmed();
  // The text is read afresh from the field, not remembered from the signal. Calling an empty
  // std::function would throw, hence the second check.
  if (text.isEmpty() || !search_) return;
  // Identifies this search: if number 4 answers after number 5 has begun, 4 no longer equals
  // searchSequence_ and is dropped.
  const quint64 sequence = ++searchSequence_;
  // Has to be set before search_ is called, because the answer may arrive inside that call; set
  // afterwards, it would leave the tab on its loading page.
  searching_ = true;
  showResults();
  // A weak pointer does not extend the life of alive_, so it expires with the tab. The callback
  // must test it before touching a member through this.
  std::weak_ptr<bool> alive = alive_;
  search_(text, [this, alive, sequence](Result<std::vector<Student>> answer) {
    // A tab that is gone, or an answer overtaken by a later search.
    if (alive.expired() || sequence != searchSequence_) return;
    // A failed result becomes an empty list and shows the same line as a search without matches.
    students_ = answer ? std::move(*answer) : std::vector<Student>{};
    searching_ = false;
    showResults();
  });
}

// Empty while searching or with students present. Otherwise text in the field means the search
// found no one, and a blank field gives the prompt for this kind of tab.
QString StudentSearchTab::emptyLineText() const {
  if (searching_ || !students_.empty()) return {};
  if (!field_->text().trimmed().isEmpty()) return AppLocalizations::of(this).pick(u"لا توجد نتائج مطابقة", u"No matching results");
  return kind_ == Kind::name ? AppLocalizations::of(this).pick(u"اكتب اسم الطالب للبدء بالبحث", u"Type a student's name to search")
                             : AppLocalizations::of(this).pick(u"اكتب رقم الهاتف للبدء بالبحث", u"Type a phone number to search");
}

QString StudentSearchTab::avatarLetters(const QString& name) {
  const QString trimmed = name.trimmed();
  // Three or more characters give the first two, fewer give the first: "Omar" becomes "Om", "Al"
  // becomes "A", and a blank name gives no letters.
  return trimmed.size() <= 2 ? trimmed.left(1) : trimmed.left(2);
}

QStringList StudentSearchTab::subtitleLines(const Student& student) const {
  // A phone that is absent and one that is just spaces both give the placeholder; a present one is
  // returned untrimmed.
  const auto phoneOr = [](const std::optional<QString>& phone, const QString& missing) {
    return phone && !phone->trimmed().isEmpty() ? *phone : missing;
  };
  if (kind_ == Kind::name) return {phoneOr(student.phone, QStringLiteral("لا يوجد رقم هاتف"))};
  const AppLocalizations& l = AppLocalizations::of(this);
  const QString none = QStringLiteral("لا يوجد");
  return {l.pick(u"الطالب: ", u"Student: ") + phoneOr(student.phone, none),
          l.pick(u"ولي الأمر: ", u"Parent: ") + phoneOr(student.parentPhone, none)};
}

void StudentSearchTab::chooseRow(int row) {
  if (row < 0 || row >= static_cast<int>(students_.size()) || !onSelected_) return;
  // Copied because the handler may close the sheet, which can destroy this tab and students_
  // during the call.
  const Student chosen = students_[static_cast<std::size_t>(row)];
  onSelected_(chosen);
}

void StudentSearchTab::showResults() {
  // Leaves the model alone, so the old rows remain behind the loading page until the answer
  // arrives.
  if (searching_) {
    body_->setCurrentWidget(loading_);
    return;
  }
  if (students_.empty()) {
    model_->clear();
    empty_->setText(emptyLineText());
    body_->setCurrentWidget(empty_);
    return;
  }
  model_->clear();
  // Rows are appended in the order of students_; sorting or filtering the model alone would make
  // chooseRow() report the wrong student.
  for (const Student& student : students_) {
    auto* item = new QStandardItem(student.name);
    item->setData(subtitleLines(student), kStudentSearchSubtitleRole);
    item->setData(avatarLetters(student.name), kStudentSearchAvatarRole);
    model_->appendRow(item);
  }
  body_->setCurrentWidget(results_);
}

void StudentSearchTab::applyTexts() {
  const AppTheme& theme = AppTheme::current();
  // No label above the field: a reader hears what it searches by.
  field_->setAccessibleName(kind_ == Kind::name ? AppLocalizations::of(this).pick(u"البحث باسم الطالب", u"Search by student name")
                                                : AppLocalizations::of(this).pick(u"البحث برقم الهاتف", u"Search by phone number"));
  field_->setPlaceholderText(kind_ == Kind::name ? AppLocalizations::of(this).pick(u"ابحث باسم الطالب...", u"Search by student name...")
                                                 : AppLocalizations::of(this).pick(u"ابحث برقم الهاتف (الطالب أو ولي الأمر)...", u"Search by phone number (student or guardian)..."));
  // The icons are pixmaps drawn in a fixed colour, so they are drawn again here when the palette
  // changes.
  fieldIcon_->setPixmap(studentSearchFieldIcon(kind_ == Kind::name ? kStudentSearchNameIcon : kStudentSearchPhoneIcon,
                                              theme.scheme.primary)
                            .pixmap(22, 22));
  clearButton_->setIcon(studentSearchFieldIcon(kStudentSearchClearIcon, theme.scheme.onSurfaceVariant));
  ThemeApplier::followStyleSheet(fieldBox_, [](const AppTheme& t) { return QString(QStringLiteral("QFrame#studentSearchField { background: %1; border: none; border-radius: 12px; }"
                                          " QFrame#studentSearchField QLineEdit { background: transparent; border: none;"
                                          " padding: 0; color: %2; }")
                               .arg(t.scheme.surfaceContainerHighest.name(), t.scheme.onSurface.name())); });
  field_->setFont(theme.textTheme.bodyLarge.font());
  empty_->setFont(theme.textTheme.bodyMedium.font());
  ThemeApplier::followColor(empty_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  empty_->setText(emptyLineText());
}

void StudentSearchTab::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LocaleChange) {
    applyTexts();
    // The subtitle lines are stored in the model as finished text, so the rows are rebuilt to pick
    // up the new language. During a search this just keeps the loading page.
    if (!students_.empty()) showResults();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
