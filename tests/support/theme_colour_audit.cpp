#include "theme_colour_audit.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_color_remap.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace quorvi::testing {

namespace {

using namespace Qt::StringLiterals;

// The colours fixed across light and dark, which either scheme may show.
bool themeAuditIsFixed(const QColor& color) {
  const AppSemanticColors c = AppSemanticColors::of(AppColorScheme::light());
  for (const QColor& fixed : {c.paid, c.overdue, c.due, c.absent, c.secondaryLabel, c.destructive})
    if ((fixed.rgb() & 0xFFFFFFu) == (color.rgb() & 0xFFFFFFu)) return true;
  return false;
}

bool themeAuditIsInverse(const char* role) { return QLatin1StringView(role).contains("nverse"_L1); }

// The colours of roles of `before` a widget of `after` should no longer
// hold, with those roles: a colour `after` has in no role, and one it has
// only in an inverse role (few views use one) where `before` had it in a main
// role that changed (the light primary is the dark inverse primary). A
// colour some role keeps in both schemes is not among them.
QMap<QRgb, QStringList> themeAuditOld(const AppColorScheme& before, const AppColorScheme& after) {
  auto rgbOf = [](const QColor& c) { return c.rgb() & 0xFFFFFFu; };
  QMap<QRgb, QStringList> heldAfter;
  for (const AppColorRole& role : appColorRoles())
    if ((after.*role.color).alpha() != 0) heldAfter[rgbOf(after.*role.color)] << QString::fromLatin1(role.name);
  QMap<QRgb, QStringList> old;
  QSet<QRgb> keptByARole;
  for (const AppColorRole& role : appColorRoles()) {
    const QColor& c = before.*role.color;
    if (c.alpha() == 0 || themeAuditIsFixed(c)) continue;
    const QRgb rgb = rgbOf(c);
    if (rgbOf(after.*role.color) == rgb) {
      keptByARole.insert(rgb);
      continue;
    }
    const auto held = heldAfter.find(rgb);
    const bool onlyInverseAfter =
        held != heldAfter.end() && std::all_of(held->begin(), held->end(), [](const QString& r) {
          return themeAuditIsInverse(r.toLatin1().constData());
        });
    if (held == heldAfter.end() || (onlyInverseAfter && !themeAuditIsInverse(role.name)))
      old[rgb] << QString::fromLatin1(role.name);
  }
  for (const QRgb rgb : keptByARole) old.remove(rgb);
  return old;
}

const QRegularExpression& themeAuditLiteral() {
  static const QRegularExpression literal(
      u"#([0-9a-fA-F]{8}|[0-9a-fA-F]{6})(?![0-9a-zA-Z_-])|rgba?\\(\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})(?:\\s*,\\s*[0-9.]+%?)?\\s*\\)"_s);
  return literal;
}

// The colours `sheet` writes marked fixed (fixedColorCss() writes hex).
QSet<QRgb> themeAuditMarkedFixed(const QString& sheet) {
  QSet<QRgb> out;
  if (!sheet.contains(kFixedColorMark)) return out;
  QRegularExpressionMatchIterator it = themeAuditLiteral().globalMatch(sheet);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedLength(1) > 0 && isMarkedFixedColor(sheet, m.capturedEnd()))
      out.insert(m.captured(1).right(6).toUInt(nullptr, 16));
  }
  return out;
}

QString themeAuditWidgetName(const QWidget& w) {
  QString name = QString::fromLatin1(w.metaObject()->className());
  if (!w.objectName().isEmpty()) name += u'#' + w.objectName();
  if (const QWidget* parent = w.parentWidget())
    name += u" in "_s + QString::fromLatin1(parent->metaObject()->className()) +
            (parent->objectName().isEmpty() ? QString() : u'#' + parent->objectName());
  return name;
}

// White on purpose: the signature and the ID card's logo sit on the white
// paper they are printed on, in either look.
bool themeAuditShowsPaper(const QWidget& w) {
  return w.objectName() == u"certificateSettingsSignature"_s || w.objectName() == u"CardLogoBox"_s;
}

}  // namespace

std::vector<QString> themeColourLeftovers(const AppColorScheme& before, const AppColorScheme& after,
                                          const std::function<bool(const QWidget&)>& skip) {
  const QMap<QRgb, QStringList> old = themeAuditOld(before, after);
  std::vector<QString> faults;
  for (QWidget* w : QApplication::allWidgets()) {
    if (themeAuditShowsPaper(*w) || (skip && skip(*w))) continue;
    QSet<QString> seen;
    auto report = [&](const QString& where, QRgb rgb) {
      const auto it = old.find(rgb);
      if (it == old.end()) return;
      const QString line = u"%1: %2 %3 (%4)"_s.arg(themeAuditWidgetName(*w), where,
                                                   QColor::fromRgb(rgb).name(), it->join(u", "_s));
      if (!seen.contains(line)) {
        seen.insert(line);
        faults.push_back(line);
      }
    };
    const QString sheet = w->styleSheet();
    QRegularExpressionMatchIterator it = themeAuditLiteral().globalMatch(sheet);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      if (isMarkedFixedColor(sheet, m.capturedEnd())) continue;
      if (m.capturedLength(1) > 0) {
        const QString hex = m.captured(1);
        report(u"sheet"_s, hex.right(6).toUInt(nullptr, 16));
      } else {
        report(u"sheet"_s, qRgb(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()) & 0xFFFFFFu);
      }
    }
    if (!w->testAttribute(Qt::WA_SetPalette)) continue;
    // A colour the widget's sheet or an ancestor's marks fixed is fixed in
    // the palette the sheets give too.
    QSet<QRgb> fixedInSheet;
    for (const QWidget* a = w; a != nullptr; a = a->parentWidget()) fixedInSheet.unite(themeAuditMarkedFixed(a->styleSheet()));
    const QPalette palette = w->palette();
    const QPalette app = QApplication::palette(w);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        if (QPalette::ColorRole(r) == QPalette::NoRole) continue;
        const QBrush& brush = palette.brush(group, QPalette::ColorRole(r));
        // What the application's palette gives is the new scheme's.
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() == 0 ||
            brush == app.brush(group, QPalette::ColorRole(r)) || keepsColorFixed(*w, brush.color()) ||
            fixedInSheet.contains(brush.color().rgb() & 0xFFFFFFu))
          continue;
        report(u"palette "_s + QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(r)), brush.color().rgb() & 0xFFFFFFu);
      }
    }
  }
  return faults;
}

}  // namespace quorvi::testing
