// Month step 7: the assistant. The teacher asks the chat a question that a
// safe tool answers at once, then asks it to record a payment: the model
// looks the student and her dues up, asks for the payment, the teacher
// confirms it in the sheet that names the student and the due, and the
// model asks for the very same call once more, which the teacher confirms
// again and which records nothing new. The payment shows on the student's
// finance page.
// The model is a stand-in on the road's backend (roadAssistantAnswer, in
// the driver's process); it reads what each call carries, as a model does.
#include "month_steps.h"
#include "road.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/widgets/buttons/app_button.h"
#include "features/ai_assistant/presentation/pages/chat_page.h"
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"
#include "features/ai_assistant/presentation/widgets/tool_confirmation_sheet.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace assistant_step {

using testing::AiProxyPeer;
using testing::PeerJson;

// The ids the stand-in model gives its tool calls.
constexpr char kPhoneSearch[] = "road-phone-search";
constexpr char kPaySearch[] = "road-pay-search";
constexpr char kPayStatus[] = "road-pay-status";
constexpr char kPayMark[] = "road-pay-mark";
/// The payment call's id: the registry records one payment per call id, and
/// a kept folder may already hold the one of an earlier road.
QString payMarkId() {
  static const QString id = QLatin1String(kPayMark) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12);
  return id;
}
/// The student who pays through the assistant, and how much.
constexpr int kPayer = 3;
constexpr qint64 kPaid = 100;

// The conversation in the road's language (the chat's own texts are Arabic
// in both; the teacher and the model speak the teacher's language).
QString phoneQuestion(bool ar) {
  const QString name = plan::studentName(0, ar);
  return ar ? QStringLiteral(u"إيه رقم تليفون ") + name + QStringLiteral(u"؟")
            : QStringLiteral("What is ") + name + QStringLiteral("'s phone number?");
}
QString phoneAnswer(bool ar, const QString& name, const QString& phone) {
  return ar ? QStringLiteral(u"رقم تليفون ") + name + QStringLiteral(": ") + phone
            : name + QStringLiteral("'s phone number is ") + phone;
}
QString paymentRequest(bool ar) {
  const QString name = plan::studentName(kPayer, ar);
  return ar ? QStringLiteral(u"سجل دفعة %1 جنيه باسم ").arg(kPaid) + name
            : QStringLiteral("Record a payment of %1 for ").arg(kPaid) + name;
}
QString paymentAsk(bool ar) {
  const QString name = plan::studentName(kPayer, ar);
  return ar ? QStringLiteral(u"هسجل %1 جنيه باسم ").arg(kPaid) + name + QStringLiteral(u"، أكد من فضلك.")
            : QStringLiteral("I'll record %1 for ").arg(kPaid) + name + QStringLiteral(". Please confirm.");
}
QString paymentDone(bool ar) {
  const QString name = plan::studentName(kPayer, ar);
  return ar ? QStringLiteral(u"تم تسجيل الدفعة باسم ") + name + u'.'
            : QStringLiteral("The payment for ") + name + QStringLiteral(" is recorded.");
}
QString notFoundReply(bool ar) {
  return ar ? QStringLiteral(u"مش لاقي اللي بتسأل عليه.") : QStringLiteral("I could not find that.");
}

QString jsonText(const PeerJson& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

const PeerJson& member(const PeerJson& o, const char* key) {
  static const PeerJson none;
  return o.is_object() && o.contains(key) ? o.at(key) : none;
}

/// The road's language, from the teacher's words in the call.
std::optional<bool> conversationLanguage(const PeerJson& body) {
  QStringList said;
  said << jsonText(member(body, "new_message"));
  for (const PeerJson& m : member(body, "messages"))
    if (jsonText(member(m, "role")) == u"user") said << jsonText(member(m, "content"));
  for (const QString& text : said)
    for (const bool ar : {true, false})
      if (text == phoneQuestion(ar) || text == paymentRequest(ar)) return ar;
  return std::nullopt;
}

std::optional<AiProxyPeer::Answer> modelAnswer(const PeerJson& body) {
  const std::optional<bool> language = conversationLanguage(body);
  if (!language) return std::nullopt;
  const bool ar = *language;
  if (body.contains("new_message")) {
    const QString text = jsonText(body.at("new_message"));
    const int who = text == phoneQuestion(ar) ? 0 : kPayer;
    return AiProxyPeer::toolCall(QString::fromLatin1(who == 0 ? kPhoneSearch : kPaySearch),
                                 QStringLiteral("search_student"),
                                 PeerJson{{"query", plan::studentName(who, ar).toStdString()}});
  }
  const PeerJson& toolResult = member(body, "tool_result");
  const std::string id = jsonText(member(toolResult, "tool_call_id")).toStdString();
  const PeerJson& result = member(toolResult, "result");
  const PeerJson& found = member(result, "students");
  const PeerJson& student = found.is_array() && !found.empty() ? found.at(0) : PeerJson();
  if (id == kPhoneSearch) {
    if (!student.is_object()) return AiProxyPeer::message(notFoundReply(ar));
    return AiProxyPeer::message(phoneAnswer(ar, jsonText(member(student, "name")), jsonText(member(student, "phone"))));
  }
  if (id == kPaySearch) {
    if (!student.is_object()) return AiProxyPeer::message(notFoundReply(ar));
    return AiProxyPeer::toolCall(QString::fromLatin1(kPayStatus), QStringLiteral("get_student_payment_status"),
                                 PeerJson{{"student_id", member(student, "id")}});
  }
  if (id == kPayStatus) {
    for (const PeerJson& due : member(result, "outstanding_obligations")) {
      const PeerJson& remaining = member(due, "remaining");
      if (!remaining.is_number() || remaining.get<qint64>() < kPaid) continue;
      return AiProxyPeer::toolCall(payMarkId(), QStringLiteral("mark_payment"),
                                   PeerJson{{"student_id", member(result, "student_id")},
                                            {"obligation_id", member(due, "obligation_id")},
                                            {"amount", kPaid},
                                            {"allocation_amount", kPaid},
                                            {"method", "cash"}},
                                   paymentAsk(ar), QStringLiteral("confirm"));
    }
    return AiProxyPeer::message(notFoundReply(ar));
  }
  if (QString::fromStdString(id).startsWith(QLatin1String(kPayMark))) {
    // The first answer is as if it never reached the model, which asks for
    // the same call, with the same id, once more.
    int asked = 0;
    PeerJson arguments;
    for (const PeerJson& m : member(body, "messages"))
      for (const PeerJson& call : member(m, "tool_calls"))
        if (jsonText(member(call, "id")) == QString::fromStdString(id)) {
          ++asked;
          arguments = member(call, "arguments");
        }
    if (asked == 1)
      return AiProxyPeer::toolCall(QString::fromStdString(id), QStringLiteral("mark_payment"), arguments,
                                   paymentAsk(ar), QStringLiteral("confirm"));
    return AiProxyPeer::message(paymentDone(ar));
  }
  return std::nullopt;
}

// The number a shown amount holds, whatever its digits ("٢٠٠ ج.م", "200 EGP").
std::optional<qint64> amountShown(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c.isDigit()) digits += QChar(u'0' + c.digitValue());
  if (digits.isEmpty()) return std::nullopt;
  return digits.toLongLong();
}

/// What the student owes, as the hero of her finance tab says.
std::optional<qint64> owedShown(Road& road) {
  auto* hero = road.shown<QLabel>(QStringLiteral("student-finance-hero-title"));
  return hero ? amountShown(hero->text()) : std::nullopt;
}

bool openFinanceTab(Road& road, const QString& name) {
  return openStudentDetail(road, name) && openStudentDetailTab(road, int(StudentDetailPrimaryTab::finance)) &&
         road.waitShown<StudentFinanceSection>() != nullptr && road.waitUntil([&] { return owedShown(road).has_value(); });
}

/// Types the message key by key and sends it with Enter.
void askInChat(Road& road, ChatPage& chat, const QString& text) {
  road.type(chat.inputBar()->field(), text);
  ASSERT_TRUE(chat.inputBar()->canSend()) << describe(road);
  road.key(chat.inputBar()->field(), Qt::Key_Return);
}

/// Waits for the turn to end with `bubbles` messages on screen.
bool turnEnded(Road& road, ChatPage& chat, int bubbles) {
  return road.waitUntil([&] { return chat.bubbleTexts().size() == bubbles && chat.inputBar()->isInputEnabled(); },
                        20000);
}

// The due's row of the sheet: what it is and what is left of it.
struct SheetDue {
  QString text;
  qint64 remaining = -1;
};

SheetDue dueRowOf(const QStringList& rows) {
  static const QRegularExpression left(QStringLiteral(u"^obligation_id: (.+) — المتبقي (\\d+) EGP$"));
  for (const QString& row : rows)
    if (const QRegularExpressionMatch m = left.match(row); m.hasMatch())
      return {m.captured(1), m.captured(2).toLongLong()};
  return {};
}

}  // namespace assistant_step

std::optional<testing::AiProxyPeer::Answer> roadAssistantAnswer(const testing::PeerJson& body) {
  return assistant_step::modelAnswer(body);
}

void expectAssistantOnProxy(const testing::AiProxyPeer& proxy) {
  using namespace assistant_step;
  QStringList paymentIds;
  int phoneSearches = 0;
  for (const PeerJson& body : proxy.bodies()) {
    const PeerJson& toolResult = member(body, "tool_result");
    const std::string id = jsonText(member(toolResult, "tool_call_id")).toStdString();
    const PeerJson& result = member(toolResult, "result");
    if (id == kPhoneSearch) {
      ++phoneSearches;
      EXPECT_EQ(member(result, "count"), PeerJson(1)) << toolResult.dump();
    }
    if (id != payMarkId().toStdString()) continue;
    EXPECT_EQ(member(toolResult, "is_error"), PeerJson(false)) << toolResult.dump();
    EXPECT_EQ(jsonText(member(result, "status")), QStringLiteral("recorded")) << toolResult.dump();
    paymentIds << jsonText(member(result, "payment_id"));
  }
  EXPECT_EQ(phoneSearches, 1);
  // The replayed call answered with the payment the first one recorded.
  ASSERT_EQ(paymentIds.size(), 2) << paymentIds.join(u' ').toStdString();
  EXPECT_FALSE(paymentIds[0].isEmpty());
  EXPECT_EQ(paymentIds[0], paymentIds[1]);
}

void stepAssistant(Road& road) {
  using namespace assistant_step;
  const bool ar = road.arabic();
  const QString payer = plan::studentName(kPayer, ar);
  const QString payerId = studentIdNamed(road, payer);
  const QString firstId = studentIdNamed(road, plan::studentName(0, ar));
  ASSERT_FALSE(payerId.isEmpty());
  ASSERT_FALSE(firstId.isEmpty());

  // What the payer owes before, as her finance tab shows it.
  ASSERT_TRUE(openFinanceTab(road, payer)) << describe(road);
  const qint64 owedBefore = owedShown(road).value_or(-1);
  ASSERT_GE(owedBefore, kPaid) << describe(road);
  road.shot(QStringLiteral("m07a_finance_before"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  const DatabaseSnapshot before = road.snapshot();
  const QStringList paymentsBefore = road.rowTexts(QStringLiteral("SELECT id FROM payments"));

  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المساعد الذكي"), QStringLiteral("Smart Assistant"))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/chat"))) << describe(road);
  auto* chat = road.waitShown<ChatPage>();
  ASSERT_NE(chat, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !chat->isSpinnerShown() && chat->inputBar()->isInputEnabled(); }))
      << describe(road);

  // A question a safe tool answers: the search runs at once, without asking.
  askInChat(road, *chat, phoneQuestion(ar));
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(turnEnded(road, *chat, 3)) << chat->bubbleTexts().join(u'\n').toStdString();
  const QString phone = road.scalar(QStringLiteral("SELECT phone FROM students WHERE id = ?"), {firstId})->toString();
  EXPECT_EQ(phone, QString::fromLatin1(plan::kEditedPhone));
  EXPECT_EQ(chat->bubbleTexts(),
            (QStringList{phoneQuestion(ar), QString(), phoneAnswer(ar, plan::studentName(0, ar), phone)}));
  road.settle();
  road.shot(QStringLiteral("m07b_safe_answer"));

  // A payment: two safe look-ups, then the call that changes data waits
  // for the teacher in the sheet.
  askInChat(road, *chat, paymentRequest(ar));
  if (::testing::Test::HasFatalFailure()) return;
  QPointer<ToolConfirmationSheet> sheet = road.waitShown<ToolConfirmationSheet>({}, 20000);
  ASSERT_NE(sheet.data(), nullptr) << chat->bubbleTexts().join(u'\n').toStdString() << describe(road);
  road.settle();
  const QStringList firstRows = sheet->rowTexts();
  const SheetDue due = dueRowOf(firstRows);
  ASSERT_GE(due.remaining, kPaid) << firstRows.join(u'\n').toStdString();
  EXPECT_EQ(due.text, QStringLiteral(u"اشتراك شهر ديسمبر ٢٠٢٦"));
  const auto expectedRows = [&](const SheetDue& d) {
    return QStringList{QStringLiteral(u"العملية: تسجيل دفعة"), QStringLiteral(u"معرف الطالب: ") + payer,
                       QStringLiteral(u"obligation_id: %1 — المتبقي %2 EGP").arg(d.text).arg(d.remaining),
                       QStringLiteral(u"المبلغ: %1").arg(kPaid), QStringLiteral("allocation_amount: %1").arg(kPaid),
                       QStringLiteral("method: cash")};
  };
  EXPECT_EQ(firstRows, expectedRows(due));
  EXPECT_EQ(sheet->titleText(), QStringLiteral(u"تأكيد العملية"));
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM payments")), paymentsBefore.size()) << "written unasked";
  road.shot(QStringLiteral("m07c_confirm_payment"));
  ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);

  // The one payment and its allocation to the due the sheet named.
  QString paymentId;
  ASSERT_TRUE(road.waitUntil([&] {
    for (const QString& id : road.rowTexts(QStringLiteral("SELECT id FROM payments")))
      if (!paymentsBefore.contains(id)) paymentId = id;
    return !paymentId.isEmpty();
  }, 20000)) << describe(road);
  const QString paymentLine = QStringList{payerId, QString::number(kPaid), QStringLiteral("EGP|cash"),
                                          QString::number(road.now().toSecsSinceEpoch()), QStringLiteral("0")}
                                  .join(u'|');
  const auto paymentRows = [&] {
    return road.rowTexts(QStringLiteral("SELECT student_id, amount, currency, method, paid_at, is_deleted FROM payments "
                                        "WHERE id = '%1'")
                             .arg(paymentId));
  };
  const auto allocationRows = [&] {
    return road.rowTexts(QStringLiteral("SELECT a.amount, a.currency, a.is_deleted, o.student_id, o.target_month, o.target_year "
                                        "FROM payment_allocations a JOIN billing_obligations o ON o.id = a.obligation_id "
                                        "WHERE a.payment_id = '%1'")
                             .arg(paymentId));
  };
  // Her one due, December's (she joined on the 1st), as the sheet named it.
  const QStringList allocationLine = {QStringLiteral("%1|EGP|0|").arg(kPaid) + payerId + QStringLiteral("|12|2026")};
  EXPECT_EQ(paymentRows(), QStringList{paymentLine});
  EXPECT_EQ(allocationRows(), allocationLine);

  // The same call again: the sheet asks once more, the due now shows what
  // the first payment left of it.
  ASSERT_TRUE(road.waitUntil([&] {
    auto* again = road.shown<ToolConfirmationSheet>();
    return again != nullptr && again != sheet.data();
  }, 20000)) << chat->bubbleTexts().join(u'\n').toStdString() << describe(road);
  sheet = road.shown<ToolConfirmationSheet>();
  road.settle();
  EXPECT_EQ(sheet->rowTexts(), expectedRows({due.text, due.remaining - kPaid}));
  road.shot(QStringLiteral("m07d_confirm_again"));
  ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
  ASSERT_TRUE(turnEnded(road, *chat, 9)) << chat->bubbleTexts().join(u'\n').toStdString();
  EXPECT_EQ(chat->bubbleTexts(), (QStringList{phoneQuestion(ar), QString(), phoneAnswer(ar, plan::studentName(0, ar), phone),
                                              paymentRequest(ar), QString(), QString(), paymentAsk(ar), paymentAsk(ar),
                                              paymentDone(ar)}));
  road.settle();
  road.shot(QStringLiteral("m07e_payment_done"));

  // The replay wrote nothing: one payment, one allocation, the messages.
  EXPECT_EQ(paymentRows(), QStringList{paymentLine});
  EXPECT_EQ(allocationRows(), allocationLine);
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM chat_messages")), before.value(QStringLiteral("chat_messages")).rows + 9);
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("payments"), {1}},
                                                              {QStringLiteral("payment_allocations"), {1}},
                                                              {QStringLiteral("student_credit_balances"), {}},
                                                              {QStringLiteral("chat_messages"), {9}},
                                                              {QStringLiteral("sync_queue"), {}},
                                                              {QStringLiteral("sessions"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();

  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("chatBackButton")))) << describe(road);
  road.settle();
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // On her finance tab: the payment in her history, 100 less owed.
  ASSERT_TRUE(openFinanceTab(road, payer)) << describe(road);
  QWidget* historyRow = road.waitShown<QWidget>(QStringLiteral("payment-history-row-") + paymentId);
  EXPECT_NE(historyRow, nullptr) << describe(road);
  scrollIntoView(road, historyRow);
  EXPECT_TRUE(road.waitUntil([&] { return owedShown(road) == owedBefore - kPaid; }))
      << "owed " << owedShown(road).value_or(-1) << " before " << owedBefore;
  road.shot(QStringLiteral("m07f_finance_after"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace quorvi::e2e
