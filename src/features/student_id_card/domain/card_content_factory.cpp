/*
 * Merges the card settings, the teacher's row and one student into the finished strings and flags
 * a card is drawn from. The constructor settles the language and labels once, and build then runs
 * per student. Most values pass through trimmedCardValue, so a blank string and an absent one both
 * end up as "nothing to draw". Two fallback styles are in use: settingOrTeacher lets a blank
 * setting hide the teacher's value, while brandName skips blanks and moves on to the next source.
 */
#include "features/student_id_card/domain/card_content_factory.h"

#include "core/input/barcode/code128_writer.h"
#include "core/utils/phone_number_normalizer.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QRegularExpression>

namespace quorvi {

namespace {

std::optional<QString> trimmedCardValue(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  QString trimmed = value->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::optional<QString> cardPhone(const std::optional<QString>& value) {
  const std::optional<QString> trimmed = trimmedCardValue(value);
  if (!trimmed) return std::nullopt;
  return PhoneNumberNormalizer::formatForDisplay(*trimmed);
}

// The setting when it is set (even blank), else the teacher's value.
std::optional<QString> settingOrTeacher(const std::optional<QString>& setting, const std::optional<QString>& teacher) {
  // The choice is made before trimming: a setting of "  " wins over the teacher's value and then
  // trims to nothing, which is how a field is hidden on the card.
  return trimmedCardValue(setting ? setting : teacher);
}

}  // namespace

// The body reads settings_ because the parameter has already been moved from. labels_ holds an
// address, so the object CardLabels hands out must outlive the factory. A failed lookup falls back
// to the Arabic labels.
CardContentFactory::CardContentFactory(CardSettings settings, std::optional<TeacherData> teacher)
    : settings_(std::move(settings)), teacher_(std::move(teacher)) {
  const AppLocalizationsLookup texts = lookupAppLocalizations(QLocale(settings_.language));
  english_ = texts ? (*texts)->isEnglish() : false;
  labels_ = english_ ? &CardLabels::english() : &CardLabels::arabic();
}

const QString& CardContentFactory::brandName() const {
  // The cache cannot go stale because settings_ and teacher_ have no setters; new settings mean a
  // new factory. The returned reference lives as long as this factory.
  if (!brandName_) {
    std::optional<QString> brand = trimmedCardValue(settings_.brandName);
    if (!brand && teacher_) brand = trimmedCardValue(teacher_->centerName);
    if (!brand && teacher_) brand = trimmedCardValue(teacher_->name);
    brandName_ = brand.value_or(QStringLiteral("QUORVI"));
  }
  return *brandName_;
}

std::optional<QString> CardContentFactory::logoPath() const {
  return trimmedCardValue(settings_.logoPath ? settings_.logoPath
                                             : (teacher_ ? teacher_->avatarPath : std::optional<QString>()));
}

bool CardContentFactory::isBarcodeEncodable(const QString& text) {
  // The class runs from space to tilde, the printable ASCII range, and the lower bound of 1 makes
  // an empty string fail.
  static const QRegularExpression printable(QStringLiteral("^[ -~]{1,80}$"));
  return printable.match(text).hasMatch() && !code128Modules(text).isNull();
}

QString CardContentFactory::barcodeDataFor(const Student& student) {
  if (student.code) {
    const QString code = student.code->trimmed();
    // A code in Arabic letters, an empty one or one of 81 characters fails here, and the id is
    // tried instead.
    if (isBarcodeEncodable(code)) return code;
  }
  const QString id = student.id.trimmed();
  if (isBarcodeEncodable(id)) return id;
  return QStringLiteral("0");
}

// Gives up to two capitals for a Latin name and one character for other scripts: "omar ali hassan"
// gives "OA", "محمد علي" gives "م", and a blank name gives "?".
QString CardContentFactory::initialsOf(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList pieces = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  if (pieces.isEmpty()) return QStringLiteral("?");
  const QChar first = pieces.first().front();
  const bool latin = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
  if (latin) {
    QString out = pieces.first().left(1).toUpper();
    if (pieces.size() > 1) out += QString(pieces[1].front()).toUpper();
    return out;
  }
  // Going through UCS-4 keeps a character stored as a surrogate pair whole; taking the first QChar
  // would cut it in half.
  const QList<uint> codePoints = pieces.first().toUcs4();
  const char32_t c = codePoints.first();
  return QString::fromUcs4(&c, 1);
}

CardContent CardContentFactory::build(const std::optional<QString>& groupName, bool hasLogo, bool hasPhoto,
                                      const std::optional<QString>& parentPortalUrl, const Student& student) const {
  CardContent c;
  // Direction depends on the language string alone: anything but "en" is laid out right to left.
  c.rtl = settings_.language != u"en";
  c.labels = *labels_;
  c.name = student.name.trimmed();
  c.initials = initialsOf(c.name);
  c.grade = trimmedCardValue(student.grade);
  if (settings_.showGroup) {
    // An individually enrolled student gets the fixed label even when a group name is passed in.
    if (student.enrollmentType == student_values::kIndividual) {
      c.groupLabel = english_ ? QStringLiteral("Private Student") : QStringLiteral("طالب برايفت");
    } else {
      c.groupLabel = trimmedCardValue(groupName);
    }
  }
  if (settings_.showCode) c.code = trimmedCardValue(student.code);
  // Independent of showCode: with the code text hidden, the barcode still carries the code.
  if (settings_.showBarcode) c.barcodeData = barcodeDataFor(student);
  if (settings_.showPhone) c.phone = cardPhone(student.phone);
  c.hasPhoto = hasPhoto && settings_.showPhoto;
  if (settings_.showParentQr) c.parentPortalUrl = trimmedCardValue(parentPortalUrl);
  c.brandName = brandName();
  const auto teacherValue = [this](std::optional<QString> TeacherData::*field) {
    return teacher_ ? (*teacher_).*field : std::optional<QString>();
  };
  c.subject = settingOrTeacher(settings_.subject, teacherValue(&TeacherData::specialization));
  c.teacherPhone = cardPhone(settingOrTeacher(settings_.teacherPhone, teacherValue(&TeacherData::phone)));
  c.secondaryPhone = cardPhone(settings_.secondaryPhone);
  c.address = settingOrTeacher(settings_.address, teacherValue(&TeacherData::address));
  if (settings_.showTeacherQr) c.contactUrl = trimmedCardValue(settings_.contactLink);
  c.hasLogo = hasLogo;
  // An unset note gives the default text, while a set but blank one gives an empty note.
  if (settings_.note) {
    c.note = settings_.note->trimmed();
  } else {
    c.note = english_ ? QStringLiteral("This card belongs to the student\nPlease do not lend it to others")
                      : QStringLiteral("هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين");
  }
  return c;
}

}  // namespace quorvi
