#pragma once

// Reads every text a widget tree draws, labels and buttons as well as what
// widgets paint themselves, and checks it against the screen's language:
// no Arabic letter on an English screen and no Latin word or Western digit
// on an Arabic one (except the account's own data, e-mail addresses, links,
// codes and the product's name), one percent sign and one money form per
// language, every text inside the widget that drew it, and every arrow or
// chevron pointing the way the screen reads.
#include <QPointer>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace quorvi::testing {

/// One line of text as the paint engine received it: the items one widget
/// drew on one baseline (a line of mixed scripts or fonts comes in runs).
struct DrawnText {
  QString text;
  /// The item's box, in the audited root's coordinates.
  QRectF rect;
  /// The painter's clip at the time, in the root's coordinates; empty when
  /// the painter did not clip.
  QRectF clip;
  /// Whether the run was laid out right to left (its bidi level).
  bool rightToLeft = false;
  /// The widget that drew it and its rectangle in the root's coordinates.
  QPointer<QWidget> widget;
  QRect widgetRect;
  /// The widget's class and object names up to the root, for messages.
  QString widgetPath;
  /// A run of the line reaches past the widget's sides or the painter's
  /// clip, without an ellipsis.
  bool cut = false;
  /// `text` with each arrow or chevron (text glyphs and the icon font's)
  /// replaced by u'\u2190' or u'\u2192', the way it points on screen: after
  /// the bidi mirroring of its run and any mirroring of the painter.
  QString shown;
  /// The drawing widget's layout direction (a page may keep one of its own
  /// in both languages); Auto when no widget is known.
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
};

/// A fault found in one drawn text.
struct TextFinding {
  QString rule;
  QString text;
  QString widgetPath;
  [[nodiscard]] QString describe() const;
};

/// An exception: a text (matched anywhere in the drawn item) that a rule
/// lets through, and why.
struct TextAllowRow {
  QString rule;  // one of ScreenTextAudit's rule names, or "*" for any
  QRegularExpression text;
  QString reason;
  /// When set, the row holds only for texts of widgets whose path matches.
  QRegularExpression widget = {};
  /// When set, the row holds only for a drawn line that is one of these
  /// texts, or a line of one of them wrapped over several: a run of one
  /// text's whole words in order, punctuation aside.
  QStringList texts = {};
};

class ScreenTextAudit {
public:
  // The rules' names, as findings and allow rows carry them.
  static constexpr auto kArabicOnEnglish = "arabic-on-english";
  static constexpr auto kLatinOnArabic = "latin-on-arabic";
  static constexpr auto kWesternDigitOnArabic = "western-digit-on-arabic";
  static constexpr auto kPercentSign = "percent-sign";
  static constexpr auto kMoneyForm = "money-form";
  static constexpr auto kClipped = "clipped";
  static constexpr auto kArrowDirection = "arrow-direction";

  /// Which way an arrow or chevron character points when drawn left to right
  /// and unmirrored: -1 left, 1 right, 0 not a direction glyph.
  [[nodiscard]] static int glyphPointing(QChar c);
  /// The role of the arrow at `index` of a drawn text: a back (or previous)
  /// arrow, which points to the reading start, or a forward one, which points
  /// to the reading end. Back: the drawing widget's path names back or
  /// previous, or the arrow leads a longer text ("← Back"). Forward: any
  /// other (a trailing chevron, a lone one on a row, "from → to").
  [[nodiscard]] static bool isBackArrow(const QString& text, qsizetype index, const QString& widgetPath);

  struct Options {
    /// "ar" or "en".
    QString language;
    /// Texts of the account's own data (names, phones, codes, notes), which
    /// may be in any script.
    QStringList accountData;
    std::vector<TextAllowRow> allow;
  };

  /// Renders `root` (laid out and shown offscreen) into a recording device
  /// and gives every text item drawn, with the widget that drew it.
  [[nodiscard]] static std::vector<DrawnText> record(QWidget& root);
  /// The findings of `texts` under `options`; `usedRows`, when given, gets
  /// the index of every allow row that let a text through.
  [[nodiscard]] static std::vector<TextFinding> check(const std::vector<DrawnText>& texts, const Options& options,
                                                      QSet<int>* usedRows = nullptr);
};

}  // namespace quorvi::testing
