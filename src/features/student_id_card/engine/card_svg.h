#pragma once

#include "features/student_id_card/engine/card_canvas.h"

#include <QString>

// Small writers of the SVG elements the designs' art is made of; numbers in
// the art number format, colours as #RRGGBB.
namespace quorvi::card_svg {

inline QString num(double v) { return cardArtNumber(v); }

/// ` fill="#RRGGBB"`, with ` fill-opacity` when given (written as given).
inline QString fill(quint32 color, const char* opacity = nullptr) {
  QString out = QStringLiteral(" fill=\"%1\"").arg(CardColors::hex(color));
  if (opacity) out += QStringLiteral(" fill-opacity=\"%1\"").arg(QLatin1String(opacity));
  return out;
}

/// ` fill="none" stroke=... stroke-width=...`, with ` stroke-opacity` when given.
inline QString stroke(quint32 color, double width, const char* opacity = nullptr) {
  QString out = QStringLiteral(" fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"").arg(CardColors::hex(color), num(width));
  if (opacity) out += QStringLiteral(" stroke-opacity=\"%1\"").arg(QLatin1String(opacity));
  return out;
}

inline QString circle(double cx, double cy, double r, const QString& attributes) {
  return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"%4/>").arg(num(cx), num(cy), num(r), attributes);
}

inline QString ellipse(double cx, double cy, double rx, double ry, const QString& attributes) {
  return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5/>")
      .arg(num(cx), num(cy), num(rx), num(ry), attributes);
}

inline QString rect(double x, double y, double w, double h, const QString& attributes = {}) {
  return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5/>")
      .arg(num(x), num(y), num(w), num(h), attributes);
}

/// A rectangle with rounded corners of radius `rx`.
inline QString roundRect(double x, double y, double w, double h, double rx, const QString& attributes = {}) {
  return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>")
      .arg(num(x), num(y), num(w), num(h), num(rx), attributes);
}

inline QString path(const QString& data, const QString& attributes = {}) {
  return QStringLiteral("<path d=\"%1\"%2/>").arg(data, attributes);
}

/// A group; `attributes` begins with a space (" transform=..." or " fill=...").
inline QString group(const QString& attributes, const QString& body) {
  return QStringLiteral("<g%1>%2</g>").arg(attributes, body);
}

inline QString transform(const QString& value) { return QStringLiteral(" transform=\"%1\"").arg(value); }

/// Round line caps and joins.
inline QString roundCaps() { return QStringLiteral(" stroke-linecap=\"round\" stroke-linejoin=\"round\""); }

}  // namespace quorvi::card_svg
