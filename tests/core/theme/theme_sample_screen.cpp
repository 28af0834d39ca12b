/*
 * Builds a page and a dialog that show a theme at work, with their texts in Arabic or English. One
 * flag picks the language and the layout direction together, and the children inherit that
 * direction from the root widget. Variants such as a card, a filled button or a field in error are
 * marked with dynamic properties, which leaves the colours to whatever theme is applied. The
 * layouts hand the widgets to the returned root, so deleting the root deletes them all. Object
 * names mark the widgets that a test looks up.
 */
#include "theme_sample_screen.h"

#include "core/theme/theme_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace quorvi::testing {

namespace {

// Both texts are read as UTF-8, which the Arabic literals need; fromLatin1 would break them into
// wrong characters.
QString t(bool arabic, const char* ar, const char* en) {
  return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

// The role is stored as a dynamic property for the theme to match on. With no parent given, the
// label belongs to nobody until a layout that sits on a widget takes it in.
QLabel* label(const QString& text, const char* role, QWidget* parent = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setProperty(themeprop::kTextRole, QString::fromLatin1(role));
  return l;
}

}  // namespace

// The page has no parent, so the caller owns it and must delete it.
QWidget* makeThemeSampleScreen(bool arabic) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("samplePage"));
  // A plain QWidget that is a child does not paint a background of its own by default; this makes
  // the page fill itself from the palette wherever it is placed.
  page->setAutoFillBackground(true);
  // Box layouts follow this direction, so the same order of addWidget calls puts the first item on
  // the right in Arabic and on the left in English.
  page->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* root = new QVBoxLayout(page);
  root->setContentsMargins(24, 20, 24, 24);
  root->setSpacing(14);

  root->addWidget(label(t(arabic, "الطلاب", "Students"), "headlineSmall"));
  root->addWidget(label(t(arabic, "كل طلابك ومجموعاتهم في مكان واحد.",
                          "All your students and their groups in one place."),
                        "bodySmall"));

  auto* tabs = new QTabBar;
  tabs->setObjectName(QStringLiteral("sampleTabs"));
  tabs->setExpanding(false);
  tabs->setDrawBase(true);
  tabs->addTab(t(arabic, "الكل", "All"));
  tabs->addTab(t(arabic, "المجموعات", "Groups"));
  tabs->addTab(t(arabic, "الخاص", "Private"));
  root->addWidget(tabs);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(16);
  // The stretch of 1 gives the columns the height left over by the headings and tabs, which keep
  // their own.
  root->addLayout(columns, 1);

  // The card: a titled summary with the two main buttons.
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("sampleCard"));
  card->setProperty(themeprop::kSurface, QString::fromLatin1(themeprop::surface::kCard));
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(18, 16, 18, 18);
  cardLayout->setSpacing(10);
  cardLayout->addWidget(label(t(arabic, "مجموعة الرياضيات — الصف الثالث", "Maths group — Grade 3"),
                              "titleMedium"));
  cardLayout->addWidget(label(t(arabic, "١٢ طالبًا · الأحد والثلاثاء ٤:٠٠ م",
                                "12 students · Sun and Tue 4:00 PM"),
                              "bodySmall"));

  auto* name = new QLineEdit;
  name->setObjectName(QStringLiteral("sampleField"));
  name->setPlaceholderText(t(arabic, "اسم الطالب", "Student name"));
  cardLayout->addWidget(name);

  auto* phone = new QLineEdit(QStringLiteral("01012345678"));
  // The field holds ordinary text and no validator runs; the property alone puts it in the error
  // state.
  phone->setProperty(themeprop::kHasError, true);
  cardLayout->addWidget(phone);
  cardLayout->addWidget(label(t(arabic, "رقم الهاتف مسجّل لطالب آخر.",
                                "This phone number belongs to another student."),
                              "bodySmall"));

  auto* combo = new QComboBox;
  combo->addItems({t(arabic, "الصف الثالث", "Grade 3"), t(arabic, "الصف الرابع", "Grade 4")});
  cardLayout->addWidget(combo);

  auto* checks = new QHBoxLayout;
  auto* check = new QCheckBox(t(arabic, "حضر", "Attended"));
  check->setChecked(true);
  auto* unchecked = new QCheckBox(t(arabic, "واجب", "Homework"));
  auto* toggle = new QCheckBox(t(arabic, "تذكير", "Reminder"));
  // Same class as the two check boxes beside it: the property is what tells the switch apart, so a
  // theme rule for QCheckBox has to look at it.
  toggle->setProperty(themeprop::kCheckStyle, QString::fromLatin1(themeprop::kSwitch));
  toggle->setChecked(true);
  auto* radio = new QRadioButton(t(arabic, "شهري", "Monthly"));
  radio->setChecked(true);
  checks->addWidget(check);
  checks->addWidget(unchecked);
  checks->addWidget(toggle);
  checks->addWidget(radio);
  checks->addStretch(1);
  cardLayout->addLayout(checks);

  auto* progress = new QProgressBar;
  // A new QProgressBar runs from 0 to 100, so this shows as 60 %.
  progress->setValue(60);
  cardLayout->addWidget(progress);
  cardLayout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  auto* save = new QPushButton(t(arabic, "حفظ", "Save"));
  save->setObjectName(QStringLiteral("sampleFilled"));
  save->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kFilled));
  auto* cancel = new QPushButton(t(arabic, "إلغاء", "Cancel"));
  // This button carries no style property, so it shows how the theme draws a plain QPushButton.
  // The object name says which look the test expects of it.
  cancel->setObjectName(QStringLiteral("sampleOutlined"));
  auto* more = new QPushButton(t(arabic, "المزيد", "More"));
  more->setFlat(true);
  auto* disabled = new QPushButton(t(arabic, "إرسال", "Send"));
  disabled->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kFilled));
  // The button keeps the filled property as well, so the disabled look is shown on the same
  // variant as the save button.
  disabled->setEnabled(false);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  buttons->addWidget(more);
  buttons->addStretch(1);
  buttons->addWidget(disabled);
  cardLayout->addLayout(buttons);
  // The stretch factors 3 here and 2 for the list share the width. On a page 980 wide, 48 of
  // margins and 16 of spacing leave 916, about 550 for the card and 366 for the list if the
  // minimum sizes allow it.
  columns->addWidget(card, 3);

  // The list beside the card.
  auto* side = new QVBoxLayout;
  side->setSpacing(8);
  side->addWidget(label(t(arabic, "آخر الطلاب", "Recent students"), "titleSmall"));
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  for (int i = 0; i < 3; ++i) {
    static const char* ar[] = {"الكل", "متأخر", "مدفوع"};
    static const char* en[] = {"All", "Overdue", "Paid"};
    auto* chip = new QPushButton(t(arabic, ar[i], en[i]));
    chip->setCheckable(true);
    // Only the first chip starts checked, so both states are on view. The chips are not set as
    // exclusive: checking one does not clear another.
    chip->setChecked(i == 0);
    chip->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kChip));
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  side->addLayout(chips);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("sampleList"));
  // One name in each list is written in the other script, so that text running against the layout
  // direction is on the page in both languages.
  const char* arNames[] = {"أحمد محمود", "سارة علي", "يوسف إبراهيم", "مريم حسن", "Omar Khaled",
                           "ليلى عبد الرحمن", "كريم سامي", "نور الهدى"};
  const char* enNames[] = {"Ahmed Mahmoud", "Sara Ali", "Youssef Ibrahim", "Mariam Hassan",
                           "عمر خالد", "Laila Abdelrahman", "Karim Samy", "Nour Elhoda"};
  // The bound is written out, so it must match the length of both name arrays; adding a name means
  // changing all three.
  for (int i = 0; i < 8; ++i) list->addItem(t(arabic, arNames[i], enNames[i]));
  // The selected row sits between unselected ones. The test reads its colour from item 1, so the
  // two have to stay in step.
  list->setCurrentRow(1);
  side->addWidget(list, 1);
  columns->addLayout(side, 2);
  return page;
}

// The caller owns the dialog, which is returned without being shown. Title and message are told
// apart by the value of one shared property.
QDialog* makeThemeSampleDialog(bool arabic) {
  auto* dialog = new QDialog;
  dialog->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(12);
  auto* title = new QLabel(t(arabic, "حذف الطالب؟", "Delete student?"));
  title->setProperty(themeprop::kDialogRole, QStringLiteral("title"));
  auto* content = new QLabel(t(arabic, "سيُحذف الطالب وسجل حضوره ومدفوعاته. لا يمكن التراجع عن ذلك.",
                               "The student, their attendance and payments will be deleted. "
                               "This cannot be undone."));
  content->setProperty(themeprop::kDialogRole, QStringLiteral("content"));
  // Without wrapping, the message would stay on one line and force the dialog to be as wide as the
  // text.
  content->setWordWrap(true);
  layout->addWidget(title);
  layout->addWidget(content);
  layout->addSpacing(8);
  auto* box = new QDialogButtonBox;
  // The box places its buttons by role and by the style's own button order, so the order of these
  // calls does not fix where they appear.
  auto* yes = box->addButton(t(arabic, "حذف", "Delete"), QDialogButtonBox::AcceptRole);
  box->addButton(t(arabic, "إلغاء", "Cancel"), QDialogButtonBox::RejectRole);
  yes->setDefault(true);
  layout->addWidget(box);
  return dialog;
}

}  // namespace quorvi::testing
