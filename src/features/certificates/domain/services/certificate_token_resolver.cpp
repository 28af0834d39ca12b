/*
 * Replaces {{token}} placeholders in a text with certificate values, then repairs the spacing and
 * punctuation that unfilled tokens leave behind. resolve, tokensIn and missingTokens share one
 * pattern, so a token reported as missing is one that resolve would replace with nothing. The
 * number helpers stand apart from this: parseNumber turns typed text into a double, and the format
 * functions turn a double into text. No call keeps state; the compiled patterns are function
 * statics.
 */
#include "features/certificates/domain/services/certificate_token_resolver.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Built once for the program; ASCII classes, as the token names are.
const QRegularExpression& certificateTokenPattern() {
  // A name can't begin with a digit, so {{1st}} does not match and stays in the text as typed.
  // Group 1 leaves out the padding inside the braces.
  static const QRegularExpression pattern(uR"(\{\{[ \t\n\r\f\v]*([A-Za-z_][A-Za-z0-9_]*)[ \t\n\r\f\v]*\}\})"_s);
  return pattern;
}

struct CertificateTidyPatterns {
  QRegularExpression aroundBreaks{uR"([ \t]*\n[ \t]*)"_s};
  QRegularExpression spaceRuns{uR"([ \t]{2,})"_s};
  QRegularExpression spaceBeforeMark{uR"([ \t]+([،؛؟.,:;!?]))"_s};
  QRegularExpression repeatedMark{uR"(([،؛.,:;])\1+)"_s};
  QRegularExpression emptyBrackets{uR"(\([ \t\n\r\f\v]*\))"_s};
};

const CertificateTidyPatterns& certificateTidyPatterns() {
  static const CertificateTidyPatterns patterns;
  return patterns;
}

}  // namespace

double CertificateTokenResolver::roundHalfAway(double value) { return std::round(value); }

QString CertificateTokenResolver::resolve(const QString& text, const CertificateTokenValues& values) {
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  QRegularExpressionMatchIterator it = certificateTokenPattern().globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const auto found = values.find(m.captured(1));
    // An unknown or unset name adds nothing, so the placeholder vanishes. Matches come from text,
    // not out, so braces inside a value are not expanded in turn.
    if (found != values.end() && found->second) out += found->second->trimmed();
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return tidy(out);
}

QString CertificateTokenResolver::tidy(const QString& text) {
  const CertificateTidyPatterns& p = certificateTidyPatterns();
  QString out = text;
  out.replace(p.aroundBreaks, u"\n"_s);
  out.replace(p.spaceRuns, u" "_s);
  // Has to run before the repeated marks: "A, {{x}}, B" without x arrives as "A, , B", becomes
  // "A,, B" here, and can then shrink to "A, B".
  out.replace(p.spaceBeforeMark, u"\\1"_s);
  out.replace(p.repeatedMark, u"\\1"_s);
  out.replace(p.emptyBrackets, QString());
  return out.trimmed();
}

QStringList CertificateTokenResolver::tokensIn(const QString& text) {
  QStringList names;
  QRegularExpressionMatchIterator it = certificateTokenPattern().globalMatch(text);
  while (it.hasNext()) {
    const QString name = it.next().captured(1);
    if (!names.contains(name)) names << name;
  }
  return names;
}

QStringList CertificateTokenResolver::missingTokens(const QString& text, const CertificateTokenValues& values) {
  QStringList missing;
  for (const QString& name : tokensIn(text)) {
    const auto found = values.find(name);
    if (found == values.end() || !found->second || found->second->trimmed().isEmpty()) missing << name;
  }
  return missing;
}

std::optional<double> CertificateTokenResolver::parseNumber(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QString ascii;
  for (const char32_t c : trimmed.toUcs4()) {
    if (c >= 0x0660 && c <= 0x0669) ascii += QChar(u'0' + (c - 0x0660));
    else if (c >= 0x06F0 && c <= 0x06F9) ascii += QChar(u'0' + (c - 0x06F0));
    else if (c == 0x066B) ascii += u'.';
    else ascii += QString::fromUcs4(&c, 1);
  }
  // A comma counts as a decimal mark: "3,5" becomes "3.5", while "1,234,5" ends with two points
  // and is refused below.
  ascii.replace(u',', u'.');
  // Only plain decimal numbers; no exponents, infinities or hex.
  static const QRegularExpression number(uR"(\A[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)\z)"_s);
  if (!number.match(ascii).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = ascii.toDouble(&ok);
  // A digit string too long for a double passes the pattern and is stopped here.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<QString> CertificateTokenResolver::formatNumber(std::optional<double> number) {
  if (!number) return std::nullopt;
  const double whole = roundHalfAway(*number);
  if (whole == *number) return QString::number(whole, 'f', 0);
  // 17.25 gives 172.5, rounds to 173 and prints as "17.3".
  const double tenths = roundHalfAway(*number * 10.0) / 10.0;
  return QString::number(tenths, 'f', 1);
}

std::optional<QString> CertificateTokenResolver::formatPercentage(std::optional<double> number) {
  if (!number) return std::nullopt;
  return QString::number(roundHalfAway(*number), 'f', 0) + u'%';
}

}  // namespace quorvi
