#include "features/student_id_card/engine/card_font_names.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace quorvi {

namespace {

struct CardFontTable {
  QByteArray tag;
  QByteArray data;
};

quint32 cardFontRead32(const QByteArray& b, qsizetype at) {
  return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
         quint32(quint8(b[at + 3]));
}

quint16 cardFontRead16(const QByteArray& b, qsizetype at) {
  return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

void cardFontPut16(QByteArray& b, quint16 v) {
  b.append(char(v >> 8));
  b.append(char(v & 0xFF));
}

void cardFontPut32(QByteArray& b, quint32 v) {
  cardFontPut16(b, quint16(v >> 16));
  cardFontPut16(b, quint16(v & 0xFFFF));
}

quint32 cardFontChecksum(const QByteArray& data) {
  quint32 sum = 0;
  QByteArray padded = data;
  while (padded.size() % 4 != 0) padded.append('\0');
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += cardFontRead32(padded, i);
  return sum;
}

QByteArray cardFontUtf16(const QString& s) {
  QByteArray out;
  for (QChar c : s) cardFontPut16(out, c.unicode());
  return out;
}

QString cardFontStyle(int weight) {
  if (weight >= 800) return QStringLiteral("ExtraBold");
  if (weight >= 700) return QStringLiteral("Bold");
  if (weight >= 600) return QStringLiteral("SemiBold");
  return QStringLiteral("Regular");
}

QByteArray cardFontNameTable(const QString& family, const QString& style) {
  const QList<std::pair<int, QByteArray>> names = {{1, cardFontUtf16(family)},
                                                    {2, cardFontUtf16(style)},
                                                    {4, cardFontUtf16(family + u' ' + style)},
                                                    {6, cardFontUtf16(family + u'-' + style)}};
  QByteArray table;
  cardFontPut16(table, 0);
  cardFontPut16(table, quint16(names.size()));
  cardFontPut16(table, quint16(6 + 12 * names.size()));
  QByteArray strings;
  for (const auto& [id, text] : names) {
    cardFontPut16(table, 3);
    cardFontPut16(table, 1);
    cardFontPut16(table, 0x409);
    cardFontPut16(table, quint16(id));
    cardFontPut16(table, quint16(text.size()));
    cardFontPut16(table, quint16(strings.size()));
    strings += text;
  }
  return table + strings;
}

}  // namespace

QByteArray renamedCardFont(const QByteArray& bytes, const QString& family, int weight) {
  if (bytes.size() < 12) return {};
  const QByteArray version = bytes.left(4);
  if (version != QByteArray("\x00\x01\x00\x00", 4) && version != "true") return {};
  const int count = cardFontRead16(bytes, 4);
  if (bytes.size() < 12 + 16 * count) return {};
  QList<CardFontTable> tables;
  for (int i = 0; i < count; ++i) {
    const qsizetype at = 12 + 16 * i;
    const QByteArray tag = bytes.mid(at, 4);
    const quint32 offset = cardFontRead32(bytes, at + 8);
    const quint32 length = cardFontRead32(bytes, at + 12);
    if (qsizetype(offset) + qsizetype(length) > bytes.size()) return {};
    if (tag == "DSIG") continue;
    tables.append({tag, tag == "name" ? cardFontNameTable(family, cardFontStyle(weight)) : bytes.mid(offset, length)});
  }
  std::sort(tables.begin(), tables.end(), [](const CardFontTable& a, const CardFontTable& b) { return a.tag < b.tag; });
  const int n = int(tables.size());
  int power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  QByteArray out;
  cardFontPut32(out, 0x00010000);
  cardFontPut16(out, quint16(n));
  cardFontPut16(out, quint16(16 * power));
  cardFontPut16(out, quint16(log2));
  cardFontPut16(out, quint16(16 * n - 16 * power));
  qsizetype offset = 12 + 16 * n;
  qsizetype headAt = -1;
  QByteArray body;
  for (CardFontTable& t : tables) {
    if (t.tag == "head" && t.data.size() >= 12) {
      for (int i = 8; i < 12; ++i) t.data[i] = 0;
      headAt = offset;
    }
    out += t.tag;
    cardFontPut32(out, cardFontChecksum(t.data));
    cardFontPut32(out, quint32(offset));
    cardFontPut32(out, quint32(t.data.size()));
    QByteArray padded = t.data;
    while (padded.size() % 4 != 0) padded.append('\0');
    body += padded;
    offset += padded.size();
  }
  out += body;
  if (headAt >= 0) {
    const quint32 adjust = 0xB1B0AFBAu - cardFontChecksum(out);
    for (int i = 0; i < 4; ++i) out[headAt + 8 + i] = char((adjust >> (24 - 8 * i)) & 0xFF);
  }
  return out;
}

}  // namespace quorvi
