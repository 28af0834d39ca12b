/*
 * Estimates how text wraps from character counts to pick a font size, and builds output file
 * names. For sizes, a descending ladder is tried from the top, and each step asks the line
 * estimate whether the text fits. For names, the parts are joined, cleaned by one shared routine
 * and only then given their extension; deduplication is a separate step for the caller.
 */
#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Skipping these code points gives a word the same length with or without its vowel marks.
bool isCertificateZeroWidthMark(char32_t c) {
  return (c >= 0x064B && c <= 0x0652) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) || c == 0x0640;
}

// Average advance of a character as a share of the font size: at size 20 a character counts as 11
// wide, so widths must be in the unit of the font size.
constexpr double kCertificateCharAdvance = 0.55;

}  // namespace

std::vector<double> CertificateTextFitter::ladder(double min, double max) {
  std::vector<double> sizes;
  // Counted in steps so that repeated subtraction gathers no error.
  for (int step = 0;; ++step) {
    // From 11.2 down to 10 this gives 11.2, 10.7 and 10.2; 9.7 ends the loop and 10 is added
    // below.
    const double v = max - 0.5 * step;
    if (v < min - 1e-9) break;
    sizes.push_back(v);
  }
  // The tolerance avoids adding min twice after rounding. With min above max the loop yields
  // nothing and the result is min alone.
  if (sizes.empty() || std::abs(sizes.back() - min) > 1e-9) sizes.push_back(min);
  return sizes;
}

int CertificateTextFitter::visibleLength(const QString& word) {
  int n = 0;
  for (const char32_t c : word.toUcs4()) {
    if (!isCertificateZeroWidthMark(c)) ++n;
  }
  return n;
}

// Greedy word wrap. Blank text or a non-positive width or size counts as one line, which also
// guards the division below.
int CertificateTextFitter::estimateLineCount(const QString& text, double fontSize, double width) {
  static const QRegularExpression spaces(u"\\s+"_s);
  const QStringList words = text.trimmed().split(spaces, Qt::SkipEmptyParts);
  if (words.isEmpty() || width <= 0 || fontSize <= 0) return 1;
  const double charWidth = kCertificateCharAdvance * fontSize;
  const double space = charWidth / 2;
  int lines = 1;
  double used = 0;
  for (const QString& word : words) {
    const double w = visibleLength(word) * charWidth;
    if (w > width) {
      // An overlong word starts on a fresh line and is cut into k pieces. At width 100, a word 220
      // wide takes k = 3, adds two lines, plus one if the current line was in use, and leaves 20
      // used on the last.
      const int k = static_cast<int>(std::ceil(w / width));
      lines += k - 1 + (used > 0 ? 1 : 0);
      used = w - (k - 1) * width;
    } else if (used != 0) {
      if (used + space + w > width) {
        ++lines;
        used = w;
      } else {
        used += space + w;
      }
    } else {
      used = w;
    }
  }
  return lines;
}

CertificateTextFit CertificateTextFitter::fit(const std::vector<double>& sizes, const QString& text, double width) {
  for (const double size : sizes) {
    const int lines = estimateLineCount(text, size, width);
    if (lines <= 3) return {size, lines};
  }
  // Nothing fitted in three lines, so the count returned may exceed 3. An empty ladder gives size
  // 0 and one line.
  const double last = sizes.empty() ? 0 : sizes.back();
  return {last, estimateLineCount(text, last, width)};
}

// The one-line pass runs through the whole ladder first, so a smaller size on one line beats a
// larger one on two. Two 10-letter words at width 200 need 225.5 at size 20 but about 197 at 17.5,
// so 17.5 wins.
CertificateTextFit CertificateTextFitter::fitName(const QString& text, double width, double min, double max) {
  const std::vector<double> sizes = ladder(min, max);
  for (const double size : sizes) {
    if (estimateLineCount(text, size, width) == 1) return {size, 1};
  }
  for (const double size : sizes) {
    const int lines = estimateLineCount(text, size, width);
    if (lines <= 2) return {size, lines};
  }
  // Even min needs more than two lines; the real count is returned so the caller can tell.
  return {min, estimateLineCount(text, min, width)};
}

// ---- File names -------------------------------------------------------------

QString CertificateFilename::leftWhole(const QString& text, qsizetype units) {
  if (text.size() <= units) return text;
  // The early return guarantees that units - 1 is a valid index.
  if (units > 0 && text.at(units - 1).isHighSurrogate()) --units;
  return text.left(units);
}

// Forbidden characters become spaces first, so they merge with nearby whitespace into one
// underscore: "a / b" ends as "a_b". The fallback skips this cleaning and the length limit, so it
// must already be a valid name.
QString CertificateFilename::sanitize(const QString& text, const QString& fallback) {
  QString s;
  s.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool forbidden = u == u'\\' || u == u'/' || u == u':' || u == u'*' || u == u'?' || u == u'"' ||
                           u == u'<' || u == u'>' || u == u'|' || u <= 0x1F || u == 0x7F;
    s += forbidden ? QChar(u' ') : c;
  }
  static const QRegularExpression whitespace(u"\\s+"_s, QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression underscores(u"_{2,}"_s);
  static const QRegularExpression edges(u"^[._\\s]+|[._\\s]+$"_s, QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression trailing(u"[._\\s]+$"_s, QRegularExpression::UseUnicodePropertiesOption);
  s.replace(whitespace, u"_"_s);
  s.replace(underscores, u"_"_s);
  s.replace(edges, QString());
  if (s.size() > 100) {
    s = leftWhole(s, 100);
    // The cut can expose a dot or underscore at the end; the start was already trimmed.
    s.replace(trailing, QString());
  }
  if (s.isEmpty()) s = fallback;
  static const QStringList reserved = [] {
    QStringList names = {u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s};
    for (int i = 1; i <= 9; ++i) names << u"COM%1"_s.arg(i) << u"LPT%1"_s.arg(i);
    return names;
  }();
  // Windows reserves these device names in any letter case. This comes after trimming, which would
  // strip the added underscore again.
  if (reserved.contains(s.toUpper())) s += u'_';
  return s;
}

// With "a.pdf" and "a_2.pdf" taken, the result is "a_3.pdf". The result is not added to taken, so
// a caller naming several files must add it before the next call.
QString CertificateFilename::deduplicate(const QString& name, const std::vector<QString>& taken) {
  const auto isTaken = [&](const QString& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); };
  if (!isTaken(name)) return name;
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString base = dot < 0 ? name : name.left(dot);
  const QString ext = dot < 0 ? QString() : name.mid(dot);
  for (int n = 2;; ++n) {
    const QString candidate = base + u'_' + QString::number(n) + ext;
    if (!isTaken(candidate)) return candidate;
  }
}

// Day, month, year with padding: 5 March 2024 gives 05-03-2024. The hyphens pass through sanitize
// unchanged.
QString CertificateFilename::formatDateForFilename(const QDate& date) {
  return u"%1-%2-%3"_s.arg(date.day(), 2, 10, QChar(u'0')).arg(date.month(), 2, 10, QChar(u'0')).arg(date.year());
}

// Removes every dot, not just a leading one, so ".PDF" gives "pdf"; a blank extension becomes
// "pdf".
QString CertificateFilename::normalizeExtension(const QString& extension) {
  QString e = extension.trimmed().toLower();
  e.remove(u'.');
  return e.isEmpty() ? u"pdf"_s : e;
}

QString CertificateFilename::forCertificate(const QString& extension, const QString& studentName,
                                            const QString& title) {
  // The extension is added after cleaning, so the 100-unit cut cannot remove it. If title and name
  // are both blank, the default fallback is used.
  return sanitize(title.trimmed() + u' ' + studentName.trimmed()) + u'.' + normalizeExtension(extension);
}

// A blank scope is left out rather than leaving a gap. "Group A" on 5 March 2024 gives
// certificates_Group_A_05-03-2024.pdf.
QString CertificateFilename::forBatch(bool isArabic, const QDate& date, const QString& scopeName) {
  const QString prefix = isArabic ? u"شهادات"_s : u"certificates"_s;
  QStringList parts = {prefix};
  if (!scopeName.trimmed().isEmpty()) parts << scopeName.trimmed();
  parts << formatDateForFilename(date);
  return sanitize(parts.join(u' '), prefix) + u".pdf"_s;
}

}  // namespace quorvi
