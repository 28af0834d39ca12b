#include "layout_audit.h"

#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/floating_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDebug>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quorvi::testing {

QString LayoutFinding::describe() const {
  return rule + QStringLiteral(": ") + widgetPath + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')');
}

bool LayoutAudit::isInteractive(const QWidget& w) {
  if (qobject_cast<const QScrollBar*>(&w)) return false;  // a scroll area's own bars
  // A picture drawn by a button class that lets clicks through and takes no
  // focus is no control.
  if (w.testAttribute(Qt::WA_TransparentForMouseEvents) && w.focusPolicy() == Qt::NoFocus) return false;
  // Parts of standard controls (a spin box's or combo box's line edit, a
  // list's viewport, a field's clear button) are counted with their control.
  for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p))
      return false;
  if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
      qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
      qobject_cast<const QTabBar*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
      qobject_cast<const QAbstractSlider*>(&w))
    return true;
  // A text box is the control, not its viewport.
  if (qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w))
    return !w.property("readOnly").toBool();
  if (qobject_cast<const QAbstractScrollArea*>(&w) || w.inherits("QTabWidget")) return false;
  if (w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::PointingHandCursor) return true;
  if (!(w.focusPolicy() & Qt::TabFocus) || w.inherits("QLabel")) return false;
  // A page or panel that takes focus for its shortcuts holds the controls:
  // they are what a user works with, not the holder.
  for (const QWidget* child : w.findChildren<QWidget*>())
    if (child->isVisibleTo(&w) && (qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLineEdit*>(child) ||
                                   qobject_cast<const QAbstractItemView*>(child)))
      return false;
  return w.metaObject()->className() != QByteArrayLiteral("QWidget");
}

QRect LayoutAudit::visibleRect(const QWidget& w, const QWidget& root) {
  QRect r(w.mapTo(&root, QPoint(0, 0)), w.size());
  for (const QWidget* p = w.parentWidget(); p && p != root.parentWidget(); p = p->parentWidget()) {
    r &= QRect(p->mapTo(&root, QPoint(0, 0)), p->size());
    if (p == &root) break;
  }
  return r;
}

QString LayoutAudit::pathOf(const QWidget& widget, const QWidget& root) {
  QStringList path;
  for (const QWidget* w = &widget; w && path.size() < 4; w = w->parentWidget()) {
    QString part = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) part += u'#' + w->objectName();
    path.prepend(part);
    if (w == &root) break;
  }
  if (&widget != &root && !path.isEmpty() &&
      !path.first().startsWith(QString::fromLatin1(root.metaObject()->className())))
    path.prepend(QString::fromLatin1(root.metaObject()->className()) + QStringLiteral(" ..."));
  return path.join(u" > ");
}

std::optional<LayoutAudit::LineRoom> LayoutAudit::lineRoomOf(const QWidget& w) {
  LineRoom room;
  room.line = w.fontMetrics().height();
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    if (!label->pixmap().isNull() || label->movie()) return std::nullopt;
    room.text = label->text();
    room.room = label->contentsRect().height() - 2 * label->margin();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(room.text))) {
      // A rich text's line is its first line in its own styles, or less
      // where those styles lay lines closer than their font (a line height
      // under 100 %): what the label asks for its whole text.
      QTextDocument doc;
      doc.setDefaultFont(label->font());
      doc.setDocumentMargin(0);
      doc.setHtml(room.text);
      doc.setTextWidth(room.room > 0 ? label->contentsRect().width() - 2 * label->margin() : 0);
      (void)doc.documentLayout()->documentSize();  // lays the text out
      room.text = doc.toPlainText();
      const QTextBlock first = doc.firstBlock();
      if (!first.isValid() || !first.layout() || first.layout()->lineCount() == 0) return std::nullopt;
      const int chrome = label->height() - room.room;
      const int asked = (label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height()) - chrome;
      room.line = std::min(int(std::ceil(first.layout()->lineAt(0).height())), asked);
    }
  } else if (const auto* styled = qobject_cast<const StyledText*>(&w)) {
    room.text = styled->text();
    // It draws its lines from its top whatever its margins.
    room.room = styled->height();
    room.line = styled->minimumSizeHint().height();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
    if (const auto* tool = qobject_cast<const QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
      return std::nullopt;
    room.text = button->text();
    room.room = button->contentsRect().height();
  } else if (const auto* field = qobject_cast<const QLineEdit*>(&w)) {
    room.text = field->text().isEmpty() ? field->placeholderText() : field->text();
    room.room = field->contentsRect().marginsRemoved(field->textMargins()).height();
  } else {
    return std::nullopt;
  }
  if (room.text.trimmed().isEmpty()) return std::nullopt;
  return room;
}

QString LayoutAudit::accessibleNameOf(QWidget& w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&w);
  QString name = iface ? iface->text(QAccessible::Name) : QString();
  // A tab bar and a list are named by their items: the current item's text
  // is what a reader says on entering them.
  if (name.trimmed().isEmpty() && iface && (qobject_cast<QTabBar*>(&w) || qobject_cast<QAbstractItemView*>(&w))) {
    for (int i = 0; i < iface->childCount() && name.trimmed().isEmpty(); ++i)
      if (QAccessibleInterface* child = iface->child(i)) name = child->text(QAccessible::Name);
  }
  return name.trimmed();
}

namespace {

// The layer (an open dialog overlay, a laid-over screen) a widget is in,
// or null for the window's own content.
bool layoutAuditIsIn(const QWidget* w, const QWidget* layer) { return w == layer || layer->isAncestorOf(w); }

bool layoutAuditInsideScroll(const QWidget& w, const QWidget& root) {
  for (const QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
      return true;
  return false;
}

// The scroll area whose viewport holds `w` and that can still scroll.
QAbstractScrollArea* layoutAuditScroller(const QWidget& w, const QWidget& root) {
  for (QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
        area && area->viewport() == p && area->verticalScrollBar()->maximum() > 0)
      return area;
  return nullptr;
}

bool layoutAuditBlockedBy(const QWidget* hit, const QWidget& control) {
  return hit && hit != &control && !control.isAncestorOf(hit) && !hit->isAncestorOf(&control);
}

// The widget that covers `control` at one of a few points of its visible
// part, or null.
QWidget* layoutAuditCover(QWidget& root, QWidget& control) {
  const QRect vis = LayoutAudit::visibleRect(control, root);
  if (vis.width() < 4 || vis.height() < 4) return nullptr;
  const QRect in = vis.adjusted(2, 2, -2, -2);
  const QPoint points[] = {in.center(), QPoint(in.left() + in.width() / 4, in.center().y()),
                           QPoint(in.right() - in.width() / 4, in.center().y()),
                           QPoint(in.center().x(), in.top() + in.height() / 4),
                           QPoint(in.center().x(), in.bottom() - in.height() / 4)};
  for (const QPoint& p : points) {
    QWidget* hit = root.childAt(p);
    // A disabled or hidden-to-mouse decoration over a control is no cover
    // only when it lets clicks through, which childAt already honours.
    if (layoutAuditBlockedBy(hit, control)) return hit;
  }
  return nullptr;
}

struct LayoutAuditPlaced {
  QWidget* w;
  QRect r;  // in the root's coordinates, not clipped
};

// A part of a standard control (a spin box's field, a combo box's or a
// calendar's list, a field's clear button, a scroll area's bars): the
// control lays it out.
bool layoutAuditIsPart(const QWidget& w) {
  if (qobject_cast<const QScrollBar*>(&w)) return true;
  for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QLineEdit*>(p) ||
        qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QScrollBar*>(p))
      return true;
    if (p->isWindow()) break;
  }
  return false;
}

// Widgets laid over a page on purpose: they float over the content a
// layout places and are drawn over it by design.
bool layoutAuditIsOverlay(const QWidget& w) {
  return isFloatingButton(&w) || qobject_cast<const AppSnackBarNotice*>(&w) ||
         qobject_cast<const AppDialogOverlay*>(&w) || w.inherits("quorvi::QuorviGuideLauncher") || w.isWindow();
}

// The layout that places each widget of `layout`'s tree, and for a grid its
// cell.
struct LayoutAuditHeld {
  QLayout* layout = nullptr;
  QRect cell;  // columns and rows of a grid's cell; null elsewhere
};

void layoutAuditCollectHeld(QLayout& layout, QHash<const QWidget*, LayoutAuditHeld>& held) {
  auto* grid = qobject_cast<QGridLayout*>(&layout);
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (!item) continue;
    if (QWidget* w = item->widget()) {
      LayoutAuditHeld h{&layout, {}};
      if (grid) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        h.cell = QRect(column, row, std::max(columns, 1), std::max(rows, 1));
      }
      held.insert(w, h);
    } else if (QLayout* sub = item->layout()) {
      layoutAuditCollectHeld(*sub, held);
    }
  }
}

// Whether `w` is shown at all: its parents up to the root leave part of it
// visible, or it lies in a scroll area's content, where scrolling shows it.
bool layoutAuditShown(const QWidget& w, const QWidget& root) {
  return !LayoutAudit::visibleRect(w, root).isEmpty() || layoutAuditInsideScroll(w, root);
}

// The part of `w` its parents leave, up to the viewport of the scroll area
// it lies in (what scrolling cannot bring into view), in `w`'s coordinates.
QRect layoutAuditOwnClip(const QWidget& w, const QWidget& root) {
  QRect r = w.rect();
  QPoint offset;
  for (const QWidget* at = &w; at != &root && at->parentWidget(); at = at->parentWidget()) {
    const QWidget* p = at->parentWidget();
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) break;
    offset += at->pos();
    r &= QRect(-offset, p->size());
  }
  return r;
}

// The row holder of a scroll area's content: the content, or the one
// widget its layout holds beside spacers (a column the rows lie in), and
// so on down.
QWidget* layoutAuditRowHolder(QWidget& content) {
  QWidget* at = &content;
  for (int depth = 0; depth < 4 && at->layout(); ++depth) {
    QLayout* layout = at->layout();
    QWidget* only = nullptr;
    int widgets = 0;
    for (int i = 0; i < layout->count(); ++i) {
      QLayoutItem* item = layout->itemAt(i);
      if (!item || item->spacerItem()) continue;
      if (item->widget() && item->widget()->isHidden()) continue;
      ++widgets;
      only = item->widget();
    }
    if (widgets != 1 || !only || !only->layout()) break;
    at = only;
  }
  return at;
}

// The shown child widgets of `holder`, in its coordinates.
QList<QWidget*> layoutAuditShownChildren(const QWidget& holder) {
  QList<QWidget*> shown;
  for (QObject* o : holder.children())
    if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !c->isHidden() && !c->size().isEmpty())
      shown << c;
  return shown;
}

using LayoutAuditAdd = std::function<void(const char* rule, const QString& path, const QString& detail)>;

QString layoutAuditSize(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The least size a layout gives `w` in one direction when it has the room,
// as the layout reckons it: an explicit minimum, else its size hint where
// its policy does not let it shrink, or a button's least size hint; never
// more than its maximum.
int layoutAuditLeast(QSizePolicy::Policy policy, int hint, int leastHint, int explicitLeast, int most, bool button) {
  int least = 0;
  if (explicitLeast > 0) least = explicitLeast;
  else if (policy == QSizePolicy::Ignored) least = 0;
  else if (!(policy & QSizePolicy::ShrinkFlag)) least = std::max(hint, leastHint);
  else if (button) least = leastHint;
  return std::min(least, most);
}

// Whether `cover` floats over `area`'s page: the page that holds the area,
// however deep, floats it (the guide's button, over every page and the
// side bar alike, is no page's).
bool layoutAuditOwnFloat(const QWidget& area, const QWidget& cover) {
  if (cover.inherits("quorvi::QuorviGuideLauncher")) return false;
  const QWidget* holder = cover.parentWidget();
  return holder && holder->isAncestorOf(&area);
}

// How many rows of pixels at the foot of `content` draw nothing: of its
// last `strip` rows, read from the foot up in short bands (most contents
// draw close to their foot), those of the foot's colour.
int layoutAuditBlankFoot(QWidget& content, int strip) {
  strip = std::min(strip, content.height());
  if (strip <= 0 || content.width() <= 0) return 0;
  constexpr int kBand = 48;
  std::optional<QRgb> ground;
  int blank = 0;
  while (blank < strip) {
    const int band = std::min(kBand, strip - blank);
    const int top = content.height() - blank - band;
    const QImage image =
        content.grab(QRect(0, top, content.width(), band)).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return blank;
    if (!ground) ground = image.pixel(0, image.height() - 1);
    for (int y = image.height() - 1; y >= 0; --y, ++blank) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      if (!std::all_of(line, line + image.width(), [&](QRgb p) { return p == *ground; })) return blank;
    }
  }
  return blank;
}

// The blank space a scroll range may end with past its last drawn part:
// the margins of a page and of the cards it holds.
constexpr int kLayoutAuditBlankTail = 64;
// How far up from its foot a content is read for blank space.
constexpr int kLayoutAuditFootRead = 320;

// A control its page floats over its content (an add button in a corner):
// marked as one, or a control its parent lays out of its layout.
bool layoutAuditFloatsOverPage(const QWidget& w, bool outsideParentLayout) {
  return isFloatingButton(&w) || (outsideParentLayout && !layoutAuditIsPart(w) && LayoutAudit::isInteractive(w));
}

bool layoutAuditFloatsOverPage(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  if (!parent || !parent->layout()) return isFloatingButton(&w);
  QHash<const QWidget*, LayoutAuditHeld> held;
  layoutAuditCollectHeld(*parent->layout(), held);
  return layoutAuditFloatsOverPage(w, !held.contains(&w));
}

// The rules on what layouts and scroll areas do with the shown widgets.
void layoutAuditCheckPlacement(const QWidget& root, const std::vector<LayoutAuditPlaced>& placed,
                               const LayoutAuditAdd& add) {
  QSet<const QWidget*> shown;
  std::vector<QWidget*> parents;
  QSet<const QWidget*> parentSeen;
  for (const LayoutAuditPlaced& p : placed) {
    shown.insert(p.w);
    QWidget* parent = p.w->parentWidget();
    if (parent && !parentSeen.contains(parent)) {
      parentSeen.insert(parent);
      parents.push_back(parent);
    }
  }
  QHash<const QWidget*, LayoutAuditHeld> held;
  for (QWidget* parent : parents)
    if (QLayout* layout = parent->layout()) layoutAuditCollectHeld(*layout, held);
  auto laidOut = [&](const QWidget* w) {
    const auto h = held.constFind(w);
    return h != held.constEnd() && !qobject_cast<const QStackedLayout*>(h->layout) && !layoutAuditIsOverlay(*w);
  };

  // Overlap: two widgets one parent's layout places over each other, in
  // painting order (the later one is drawn over the earlier).
  for (QWidget* parent : parents) {
    if (!parent->layout() || !layoutAuditShown(*parent, root)) continue;
    std::vector<QWidget*> laid;
    for (QObject* o : parent->children())
      if (auto* c = qobject_cast<QWidget*>(o); c && shown.contains(c) && laidOut(c)) laid.push_back(c);
    if (laid.size() < 2) continue;
    const QRect bounds = parent->rect();
    int pairs = 0;
    QString path, detail;
    for (size_t j = 1; j < laid.size(); ++j) {
      const QRect over = laid[j]->geometry() & bounds;
      for (size_t i = 0; i < j; ++i) {
        const QRect both = over & (laid[i]->geometry() & bounds);
        if (both.width() <= 2 || both.height() <= 2) continue;
        // A grid's two widgets in one cell are laid over each other on
        // purpose (a badge in its host's corner).
        const LayoutAuditHeld& a = held[laid[i]];
        const LayoutAuditHeld& b = held[laid[j]];
        if (a.layout == b.layout && !a.cell.isNull() && a.cell.intersects(b.cell)) continue;
        if (pairs++ == 0) {
          path = LayoutAudit::pathOf(*laid[j], root);
          detail = QStringLiteral("over %1 by %2").arg(LayoutAudit::pathOf(*laid[i], root), layoutAuditSize(both.size()));
        }
      }
    }
    if (pairs > 1) detail += QStringLiteral("; %1 such pairs in its layout").arg(pairs);
    if (pairs) add(LayoutAudit::kOverlap, path, detail);
  }

  // Squeezed: a widget given less than the least its layout would give it,
  // or a fixed size its parents show in part where scrolling does not help.
  for (const LayoutAuditPlaced& p : placed) {
    QWidget& w = *p.w;
    if (layoutAuditIsPart(w) || !layoutAuditShown(w, root)) continue;
    const bool button = qobject_cast<const QAbstractButton*>(&w) != nullptr;
    if (laidOut(&w)) {
      const QSizePolicy policy = w.sizePolicy();
      const bool askWidth = button || !(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag);
      const bool askHeight = !w.hasHeightForWidth() && (button || !(policy.verticalPolicy() & QSizePolicy::ShrinkFlag));
      const QSize hint = askWidth || askHeight ? w.sizeHint() : QSize();
      const QSize leastHint = button ? w.minimumSizeHint() : QSize();
      const QSize least(askWidth ? layoutAuditLeast(policy.horizontalPolicy(), hint.width(), leastHint.width(),
                                                    w.minimumWidth(), w.maximumWidth(), button)
                                 : 0,
                        askHeight ? layoutAuditLeast(policy.verticalPolicy(), hint.height(), leastHint.height(),
                                                     w.minimumHeight(), w.maximumHeight(), button)
                                  : 0);
      if (w.width() < least.width() - 1 || w.height() < least.height() - 1) {
        add(LayoutAudit::kSqueezed, LayoutAudit::pathOf(w, root),
            QStringLiteral("%1 for a least size of %2").arg(layoutAuditSize(w.size()), layoutAuditSize(least)));
        continue;
      }
    }
    const QSize fixed(w.minimumWidth() == w.maximumWidth() ? w.minimumWidth() : 0,
                      w.minimumHeight() == w.maximumHeight() ? w.minimumHeight() : 0);
    if (fixed.isNull()) continue;
    // Controls and texts outside a scroll area are the cut-off rule's.
    if ((LayoutAudit::isInteractive(w) || w.inherits("QLabel")) && !layoutAuditInsideScroll(w, root)) continue;
    const QRect clip = layoutAuditOwnClip(w, root);
    if (clip.isEmpty()) continue;  // hidden whole (a folded section)
    if ((fixed.width() > 0 && clip.width() < fixed.width() - 2) || (fixed.height() > 0 && clip.height() < fixed.height() - 2))
      add(LayoutAudit::kSqueezed, LayoutAudit::pathOf(w, root),
          QStringLiteral("%1 of its fixed %2 shows").arg(layoutAuditSize(clip.size()), layoutAuditSize(w.size())));
  }

  // The floating controls: laid over a page outside its parent's layout.
  std::vector<const LayoutAuditPlaced*> floats;
  for (const LayoutAuditPlaced& p : placed) {
    const QWidget* parent = p.w->parentWidget();
    if (p.w->inherits("quorvi::QuorviGuideLauncher") ||
        layoutAuditFloatsOverPage(*p.w, parent && parent->layout() && !held.contains(p.w)))
      floats.push_back(&p);
  }

  for (const LayoutAuditPlaced& p : placed) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p.w);
    if (!area || layoutAuditIsPart(*area) || qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area) ||
        !layoutAuditShown(*area, root))
      continue;
    QWidget* viewport = area->viewport();
    if (viewport->width() <= 0 || viewport->height() <= 0) continue;
    auto* scroll = qobject_cast<QScrollArea*>(area);
    QWidget* content = scroll ? scroll->widget() : nullptr;
    QWidget* holder = content ? layoutAuditRowHolder(*content) : nullptr;
    const QList<QWidget*> rows = holder ? layoutAuditShownChildren(*holder) : QList<QWidget*>();
    const QString path = LayoutAudit::pathOf(*area, root);

    // The first row, whole in the viewport.
    int rowHeight = 0;
    QString rowPath;
    if (!rows.isEmpty()) {
      const QWidget* first = *std::min_element(rows.begin(), rows.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() < b->y();
      });
      rowHeight = first->height();
      rowPath = LayoutAudit::pathOf(*first, *area);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(area);
               view && view->model() && view->model()->rowCount(view->rootIndex()) > 0) {
      rowHeight = view->visualRect(view->model()->index(0, 0, view->rootIndex())).height();
      rowPath = QStringLiteral("row 1");
    }
    // A page or sheet that scrolls as a whole (half the window high or
    // more) may hold a part taller than itself; a list within a page may
    // not be shorter than its row.
    if (rowHeight > viewport->height() + 1 && viewport->height() < root.height() / 2)
      add(LayoutAudit::kShortViewport, path, QStringLiteral("a %1 px viewport for a first row of %2 px: %3")
                                                 .arg(viewport->height()).arg(rowHeight).arg(rowPath));

    // A scroll bar that brings nothing into view.
    const QRect port(viewport->mapTo(&root, QPoint()), viewport->size());
    for (const Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
      const bool vertical = o == Qt::Vertical;
      const QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
      const int range = bar->maximum() - bar->minimum();
      if (range <= 0 || !bar->isVisibleTo(area)) continue;
      QString why;
      auto* view = qobject_cast<QAbstractItemView*>(area);
      const bool perItem = view && (vertical ? view->verticalScrollMode() : view->horizontalScrollMode()) ==
                                       QAbstractItemView::ScrollPerItem;
      if (range <= 2 && !perItem) {
        why = QStringLiteral("a range of %1 px").arg(range);
      } else if (content) {
        // A list under a floating button of its page may end with room to
        // scroll its last row clear of it.
        int clearance = 0;
        for (const LayoutAuditPlaced* f : floats)
          if (!area->isAncestorOf(f->w) && f->r.intersects(port) && layoutAuditOwnFloat(*area, *f->w))
            clearance = std::max(clearance, vertical ? port.bottom() - f->r.top() + 1 : (f->r & port).width());
        if (vertical) {
          // What the range brings into view, read in pixels: the content's
          // foot past the viewport, drawn or blank.
          const int blank = layoutAuditBlankFoot(*content, std::min(range, kLayoutAuditFootRead) + clearance) - clearance;
          // Under a floating button the range is blank only when the last
          // drawn part is clear of the button before any scrolling.
          if (blank >= range - (clearance > 0 ? 0 : 2))
            why = QStringLiteral("a range of %1 px over blank space").arg(range);
          else if (blank > kLayoutAuditBlankTail)
            why = QStringLiteral("a range of %1 px whose last %2 px draw nothing").arg(range).arg(blank);
        } else if (!rows.isEmpty()) {
          int end = 0;
          for (const QWidget* row : rows) {
            const QRect g(row->mapTo(content, QPoint()), row->size());
            end = std::max(end, g.right() + 1);
          }
          if (end <= viewport->width() - clearance + 2)
            why = QStringLiteral("a range of %1 px past a content that ends at %2 px of a %3 px viewport")
                      .arg(range).arg(end).arg(viewport->width());
        }
      }
      if (!why.isEmpty())
        add(LayoutAudit::kBlankScroll, path, (vertical ? QStringLiteral("vertical: ") : QStringLiteral("horizontal: ")) + why);
    }
  }
}

}  // namespace

std::vector<LayoutFinding> LayoutAudit::check(QWidget& window, QWidget& layer, const Options& options,
                                              Counts* counts, QSet<int>* usedRows) {
  std::vector<LayoutFinding> findings;
  auto add = [&](const char* rule, const QString& path, const QString& detail) {
    const QString name = QString::fromLatin1(rule);
    for (int i = 0; i < int(options.allow.size()); ++i) {
      const LayoutAllowRow& row = options.allow[size_t(i)];
      if (row.rule != u"*" && row.rule != name) continue;
      if (!row.widget.match(path + QStringLiteral(" (") + detail + u')').hasMatch()) continue;
      if (usedRows) usedRows->insert(i);
      return;
    }
    findings.push_back({name, path, detail});
  };
  // The root the layer's coordinates are read in: its own window for a
  // dialog, else the app's window.
  QWidget& root = layer.isWindow() ? layer : window;
  const QRect rootRect = root.rect();

  // The layer's other parts: a dialog overlay covers everything below it
  // and must dim all of it (it blocks all of it).
  if (auto* overlay = qobject_cast<AppDialogOverlay*>(&layer)) {
    const QRect o(overlay->mapTo(&root, QPoint()), overlay->size());
    if (!o.contains(rootRect)) add(kUndimmed, pathOf(*overlay, root), QStringLiteral("scrim %1,%2 %3x%4 of a %5x%6 window")
                                                                          .arg(o.x()).arg(o.y()).arg(o.width())
                                                                          .arg(o.height()).arg(rootRect.width())
                                                                          .arg(rootRect.height()));
  }

  // The controls of the layer, and within a page the ones no overlay holds.
  const QList<AppDialogOverlay*> overlays = window.findChildren<AppDialogOverlay*>();
  auto inScope = [&](const QWidget* w) {
    if (!layoutAuditIsIn(w, &layer)) return false;
    if (&layer == &window)
      for (const AppDialogOverlay* o : overlays)
        if (o->isVisible() && layoutAuditIsIn(w, o)) return false;
    return true;
  };
  std::vector<LayoutAuditPlaced> controls;
  // Every shown widget of the layer, for the rules on layouts and scroll
  // areas below.
  std::vector<LayoutAuditPlaced> placed;
  QList<QWidget*> all = layer.findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (!w->isVisibleTo(&root) || !inScope(w) || w->window() != root.window()) continue;
    const QRect r(w->mapTo(&root, QPoint()), w->size());
    if (r.isEmpty()) continue;
    const QRect vis = visibleRect(*w, root);
    placed.push_back({w, r});
    // Outside the window or cut off by a parent that does not scroll:
    // only for what shows content (controls and texts).
    const bool shows = isInteractive(*w) || w->inherits("QLabel");
    if (shows && !vis.isEmpty() && !layoutAuditInsideScroll(*w, root)) {
      if (!rootRect.adjusted(-1, -1, 1, 1).contains(r))
        add(kOutside, pathOf(*w, root), QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
      else if (vis.width() < r.width() - 2 || vis.height() < r.height() - 2)
        add(kCutOff, pathOf(*w, root), QStringLiteral("%1x%2 of %3x%4 shows").arg(vis.width()).arg(vis.height())
                                            .arg(r.width()).arg(r.height()));
    }
    // A text given less height than its line shows slivers of it; one a
    // parent that does not scroll hides whole is not shown at all.
    if (vis.isEmpty() && !layoutAuditInsideScroll(*w, root)) continue;
    if (const std::optional<LineRoom> line = lineRoomOf(*w); line && line->room < line->line)
      add(kTextSqueezed, pathOf(*w, root), QStringLiteral("%1 px for a line of %2 px: \"%3\"")
                                               .arg(line->room)
                                               .arg(line->line)
                                               .arg(line->text.simplified().left(40)));
    if (!w->isEnabled() || !isInteractive(*w) || vis.width() < 4 || vis.height() < 4) continue;
    controls.push_back({w, r});
  }
  if (counts) counts->controls += int(controls.size());
  layoutAuditCheckPlacement(root, placed, add);
  if (qEnvironmentVariableIsSet("QUORVI_LAYOUT_AUDIT_DEBUG")) {
    qInfo().noquote() << "[LayoutAudit] layer=" << pathOf(layer, root) << "controls=" << controls.size();
    for (const LayoutAuditPlaced& c : controls) qInfo().noquote() << "   " << pathOf(*c.w, root) << c.r;
  }

  // A notice lies over the page's foot for a few seconds and goes: what it
  // covers is looked at beneath it first, so that a widget that stays over
  // a control (a floating button) is found under it too.
  QList<QWidget*> notices;
  for (AppSnackBarNotice* notice : window.findChildren<AppSnackBarNotice*>())
    if (notice->isVisible() && !notice->testAttribute(Qt::WA_TransparentForMouseEvents)) notices << notice;
  auto noticesLetThrough = [&](bool through) {
    for (QWidget* notice : notices) notice->setAttribute(Qt::WA_TransparentForMouseEvents, through);
  };
  auto coverOf = [&](QWidget& control) -> QWidget* {
    const bool inNotice = std::any_of(notices.begin(), notices.end(), [&](QWidget* n) { return n->isAncestorOf(&control); });
    if (notices.isEmpty() || inNotice) return layoutAuditCover(root, control);
    noticesLetThrough(true);
    QWidget* cover = layoutAuditCover(root, control);
    noticesLetThrough(false);
    return cover ? cover : layoutAuditCover(root, control);
  };

  for (const LayoutAuditPlaced& c : controls) {
    QWidget& w = *c.w;
    const QString path = pathOf(w, root);
    // Covered: a control a floating widget lies over may be fine while the
    // page can scroll it clear; it is a finding where it cannot.
    if (QWidget* cover = coverOf(w)) {
      bool clear = false;
      QAbstractScrollArea* area = layoutAuditScroller(w, root);
      // Scrolling clears a control only from a floating button of the page
      // that scrolls (the guide's button over the side bar is no such one).
      if (area && layoutAuditOwnFloat(*area, *cover)) {
        QScrollBar* bar = area->verticalScrollBar();
        const int was = bar->value();
        const int top = w.mapTo(area->viewport(), QPoint()).y();
        for (const int value : {std::clamp(was + top - 8, 0, bar->maximum()), 0, bar->maximum()}) {
          bar->setValue(value);
          if (visibleRect(w, root).height() >= 4 && !coverOf(w)) {
            clear = true;
            break;
          }
        }
        bar->setValue(was);
      }
      if (!clear) add(kCovered, path, QStringLiteral("under ") + pathOf(*cover, root));
    }
    // The name a reader says, in the screen's language.
    const QString name = accessibleNameOf(w);
    if (name.isEmpty()) {
      add(kNoName, path, {});
    } else {
      DrawnText asText;
      asText.text = name;
      asText.widget = &w;
      asText.widgetPath = path;
      for (const TextFinding& f : ScreenTextAudit::check({asText}, options.text))
        if (f.rule == QLatin1String(ScreenTextAudit::kArabicOnEnglish) ||
            f.rule == QLatin1String(ScreenTextAudit::kLatinOnArabic) ||
            f.rule == QLatin1String(ScreenTextAudit::kWesternDigitOnArabic))
          add(kNameLanguage, path, f.rule + QStringLiteral(" \"") + name + u'"');
    }
  }

  // Tab order: the focus chain among the layer's focusable controls, read
  // from the one that comes first in reading order.
  std::vector<LayoutAuditPlaced> focusable;
  for (LayoutAuditPlaced c : controls) {
    if (!(c.w->focusPolicy() & Qt::TabFocus) || !c.w->isEnabled()) continue;
    // A page's floating button is read after the page it floats over,
    // wherever over it it lies.
    if (const QWidget* page = c.w->parentWidget(); page && layoutAuditFloatsOverPage(*c.w))
      c.r.moveTop(page->mapTo(&root, QPoint(0, page->height())).y());
    focusable.push_back(c);
  }
  if (counts) counts->focusable += int(focusable.size());
  if (focusable.size() < 2) return findings;
  // Within a row the reading direction is the one of the pair's closest
  // common holder (a time or a phone number may be laid left to right).
  auto rtlOf = [&](const QWidget* a, const QWidget* b) {
    const QWidget* p = a;
    while (p && p != b && !p->isAncestorOf(b)) p = p->parentWidget();
    return (p ? p : &layer)->layoutDirection() == Qt::RightToLeft;
  };
  constexpr int kTolerance = 6;
  auto sameRow = [](const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > std::min(a.height(), b.height()) / 2;
  };
  // Reading order: true when b comes after a.
  auto after = [&](const QRect& a, const QRect& b, bool rtl) {
    if (sameRow(a, b)) return rtl ? b.center().x() < a.center().x() + kTolerance : b.center().x() > a.center().x() - kTolerance;
    if (b.top() >= a.top() - kTolerance) return true;  // a later row
    // Back up the page: fine only into a later column (the content beside
    // a side bar, a form's second column).
    const bool columnApart = b.right() < a.left() || b.left() > a.right();
    return columnApart && (rtl ? b.right() < a.left() : b.left() > a.right());
  };
  QHash<QWidget*, int> index;
  for (int i = 0; i < int(focusable.size()); ++i) index.insert(focusable[size_t(i)].w, i);
  // The chain, from any of its controls round to it again.
  std::vector<int> ring;
  {
    QWidget* start = focusable.front().w;
    QWidget* at = start;
    ring.push_back(0);
    for (int guard = 0; guard < 4000 && ring.size() < focusable.size(); ++guard) {
      at = at->nextInFocusChain();
      if (at == start) break;
      if (const auto it = index.constFind(at); it != index.constEnd()) ring.push_back(*it);
    }
  }
  if (ring.size() < focusable.size())
    add(kTabOrder, pathOf(*focusable.front().w, root),
        QStringLiteral("%1 of %2 controls in the focus chain").arg(ring.size()).arg(focusable.size()));
  // The chain is a ring: it is read from the control where it breaks the
  // reading order least (one step always wraps back to the start).
  const int n = int(ring.size());
  auto stepBad = [&](int i) {  // the step from ring[i] to ring[i + 1]
    const LayoutAuditPlaced& a = focusable[size_t(ring[size_t(i)])];
    const LayoutAuditPlaced& b = focusable[size_t(ring[size_t((i + 1) % n)])];
    return !after(a.r, b.r, rtlOf(a.w, b.w));
  };
  std::vector<char> bad(static_cast<size_t>(n));
  int badCount = 0;
  for (int i = 0; i < n; ++i) badCount += (bad[size_t(i)] = stepBad(i));
  // The wrap is taken to be the longest bad step (the jump from the last
  // control back to the first).
  int wrap = n - 1;
  qint64 longest = -1;
  for (int i = 0; i < n && badCount; ++i) {
    if (!bad[size_t(i)]) continue;
    const QPoint d = focusable[size_t(ring[size_t(i)])].r.center() - focusable[size_t(ring[size_t((i + 1) % n)])].r.center();
    const qint64 length = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    if (length > longest) {
      longest = length;
      wrap = i;
    }
  }
  std::vector<int> chain;
  for (int k = 1; k <= n; ++k) chain.push_back(ring[size_t((wrap + k) % n)]);
  for (size_t i = 1; i < chain.size(); ++i) {
    if (!bad[size_t((wrap + int(i)) % n)]) continue;
    const LayoutAuditPlaced& a = focusable[size_t(chain[i - 1])];
    const LayoutAuditPlaced& b = focusable[size_t(chain[i])];
    add(kTabOrder, pathOf(*a.w, root) + QStringLiteral(" -> ") + pathOf(*b.w, root),
        QStringLiteral("%1,%2 then %3,%4").arg(a.r.x()).arg(a.r.y()).arg(b.r.x()).arg(b.r.y()));
  }
  // Backward: Shift+Tab walks the same chain the other way.
  for (size_t i = 1; i < chain.size(); ++i) {
    QWidget* b = focusable[size_t(chain[i])].w;
    QWidget* back = b->previousInFocusChain();
    while (back && back != b && !index.contains(back)) back = back->previousInFocusChain();
    if (back != focusable[size_t(chain[i - 1])].w) {
      add(kTabOrder, pathOf(*b, root), QStringLiteral("Shift+Tab leaves it for another control than Tab came from"));
      break;
    }
  }
  return findings;
}

}  // namespace quorvi::testing
