// The chat page offscreen over the account scope's real state holder, tool
// registry and proxy client, against the proxy peer: a question, a safe
// tool, a confirmed add_student that lands in the students list, errors,
// the drawer, the no-backend notice, and screenshots in both languages and
// themes.
#include "features/ai_assistant/presentation/pages/chat_page.h"

#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"
#include "features/ai_assistant/presentation/widgets/chat_empty_state.h"
#include "features/ai_assistant/presentation/widgets/chat_history_drawer.h"
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"
#include "features/ai_assistant/presentation/widgets/tool_confirmation_sheet.h"
#include "features/students/domain/students_repository.h"

#include "../../core/startup/fake_identity_service.h"
#include "ai_proxy_peer.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::AiProxyPeer;
using Json = nlohmann::ordered_json;

// Sets the language, direction and theme of the whole application, not of one widget. The locale
// goes first because the theme is chosen from the notifier's value. Whatever a test sets stays in
// force for the next one, so the tests that loop over languages end by going back to Arabic and
// light.
void chatUseLanguage(const char* lang, bool dark) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// Runs the event loop until the predicate holds. It is tested before any event is handled, so a
// condition that is already true returns at once, and once more after the deadline, so a change
// made by the last events still counts. A predicate that is always false turns this into a plain
// pause.
template <class Pred>
bool chatWaitUntil(Pred pred, int ms = 6000) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    if (pred()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return pred();
}

/// An account scope whose hosted backend is the peer (or none).
class ChatScope {
public:
  // The order matters. The peer must know the account before there is a token, the services must
  // be installed before the backend is initialized, and both must be ready before the dependencies
  // and the user scope are built on them. A null peer gives an identity without a token and a
  // backend with an empty URL.
  explicit ChatScope(testing::BackendPeer* peer) {
    auto identity = std::make_shared<testing::FakeIdentityService>();
    identity->user = testing::FakeIdentityService::userWithUid(u"uid-chat"_s);
    if (peer) identity->token = peer->addAccount({u"uid-chat"_s, u"chat@example.com"_s, true});
    PlatformServices services;
    services.identity = identity;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    if (peer) {
      hostedBackend().initialize(peer->url(), peer->anonKey(), testing::peerTokenProvider(identity->token));
    } else {
      // Without a peer the token provider answers at once with no token, so a caller is not left
      // waiting.
      hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    }
    initDependencies(settings_);
    // Waits for the scope to finish, because openPage() asks the service locator for a cubit right
    // after this.
    testing::awaitValue(initializeUserScope(u"uid-chat"_s));
  }
  // Undone in reverse: the dependencies go first, while the platform services and the settings
  // still exist. The members are destroyed only after this body has run.
  ~ChatScope() {
    testing::awaitValue(resetDependencies());
    installPlatformServices({});
  }

private:
  // Declared first because the two members below take their paths from it; being destroyed last,
  // it outlives the settings file opened inside it.
  testing::TempDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(u"settings.ini"_s), QSettings::IniFormat};
};

class ChatPageTest : public ::testing::Test {
protected:
  void SetUp() override { chatUseLanguage("ar", false); }

  // Needs a living ChatScope, since the cubit is created by the service locator. Tests declare the
  // page after the scope, so the page goes before the dependencies it was built from.
  std::unique_ptr<ChatPage> openPage() {
    auto page = std::make_unique<ChatPage>(sl().create<ChatCubit>(), [this] { ++backs; });
    page->resize(420, 760);
    page->show();
    return page;
  }
  // Handles pending events first, so that waiting layout and state changes are in the picture. A
  // failed assertion here ends only this helper; the calling test goes on.
  void shoot(QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(testing::renderToPng(w, testing::screenshotPath(name)));
  }
  static bool loaded(ChatPage& page) { return !page.isSpinnerShown(); }
  // Stricter than "not loading": a call waiting for consent or an error is not idle either,
  // because only ChatLoaded is accepted.
  static bool idle(ChatPage& page) {
    const auto* l = std::get_if<ChatLoaded>(&page.cubit().state());
    return l && !l->isLoading;
  }

  testing::BackendPeer peer;
  AiProxyPeer proxy{peer};
  int backs = 0;
};

TEST_F(ChatPageTest, OpensOnASpinnerThenTheEmptyConversationAndTheDrawer) {
  ChatScope scope(&peer);
  auto page = openPage();
  // Holds because no event has been handled since the page was shown, so the history has not
  // arrived yet.
  EXPECT_TRUE(page->isSpinnerShown());
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
  ASSERT_NE(page->emptyState(), nullptr);
  ASSERT_NE(page->emptyState()->suggestions(), nullptr);
  EXPECT_EQ(QuickSuggestionsRow::labels(),
            (QStringList{u"حصص النهاردة"_s, u"المدفوعات المتأخرة"_s, u"ضيف طالب"_s, u"المجموعات"_s, u"ملخص مالي"_s}));
  EXPECT_TRUE(page->inputBar()->isInputEnabled());
  page->openDrawer();
  EXPECT_TRUE(page->isDrawerOpen());
  // The open conversation has no messages yet, so it is not listed.
  EXPECT_TRUE(page->drawer()->rowTitles().isEmpty());
  // Picking the conversation that is already open still has to close the drawer.
  page->drawer()->pick(page->cubit().currentSessionId());
  EXPECT_FALSE(page->isDrawerOpen());
}

TEST_F(ChatPageTest, AQuestionASafeToolAndAConfirmedStudentEndInTheStudentsList) {
  ChatScope scope(&peer);
  auto page = openPage();
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));

  // A plain question, typed and sent with Enter.
  proxy.answer(AiProxyPeer::message(u"أهلاً! أقدر أساعدك في إيه؟"_s));
  page->inputBar()->setText(u"  إزيك  "_s);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the field can be checked on the next line
  // without running the event loop.
  QCoreApplication::sendEvent(page->inputBar()->field(), &enter);
  EXPECT_EQ(page->inputBar()->text(), u""_s);
  ASSERT_TRUE(chatWaitUntil([&] { return idle(*page) && page->bubbleTexts().size() == 2; }));
  // The bubble shows the trimmed text, although spaces were typed around it.
  EXPECT_EQ(page->bubbleTexts(), (QStringList{u"إزيك"_s, u"أهلاً! أقدر أساعدك في إيه؟"_s}));

  // A safe tool runs at once; its result goes back.
  proxy.answer(AiProxyPeer::toolCall(u"g1"_s, u"get_all_groups"_s, Json::object()));
  proxy.answer(AiProxyPeer::message(u"مفيش مجموعات لسه."_s));
  page->cubit().sendMessage(u"المجموعات"_s);
  // Three more than before: the question, the empty reply that asked for the tool, and the closing
  // answer.
  ASSERT_TRUE(chatWaitUntil([&] { return idle(*page) && page->bubbleTexts().size() == 5; }));
  // This result comes from the real tool over a new account, hence the empty list. The JSON type
  // keeps the order of its keys, so the whole text can be compared.
  EXPECT_EQ(proxy.bodies().back()["tool_result"]["result"].dump(), R"({"count":0,"groups":[]})");

  // A suggestion chip sends its label; the add_student call waits for the sheet.
  Json args = Json::object();
  args["name"] = "يوسف حسن";
  args["phone"] = "01012345678";
  proxy.answer(AiProxyPeer::toolCall(u"a1"_s, u"add_student"_s, args));
  proxy.answer(AiProxyPeer::message(u"ضفت يوسف."_s));
  ASSERT_NE(page->emptyState(), nullptr);
  // The widget is still there, only hidden, which is why visibility is checked and not the
  // pointer.
  EXPECT_FALSE(page->emptyState()->isVisibleTo(page.get())) << "gone once there are messages";
  page->cubit().sendMessage(u"ضيف طالب"_s);
  ASSERT_TRUE(chatWaitUntil([&] { return page->openSheet() != nullptr; }));
  // The last request is still the question: nothing goes back to the proxy while the sheet waits.
  EXPECT_EQ(proxy.bodies().back()["new_message"], "ضيف طالب");
  // A new message cannot be started until the waiting call is decided.
  EXPECT_FALSE(page->inputBar()->isInputEnabled());
  auto* sheet = qobject_cast<ToolConfirmationSheet*>(page->openSheet()->content());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->titleText(), u"تأكيد العملية"_s);
  EXPECT_EQ(sheet->rowTexts(), (QStringList{u"العملية: إضافة طالب"_s, u"الاسم: يوسف حسن"_s, u"التليفون: 01012345678"_s}));
  EXPECT_EQ(sheet->confirmButton()->text(), u"تأكيد"_s);
  chatWaitUntil([] { return false; }, 500);  // the sheet's slide-in
  shoot(*page, u"chat_sheet_add_student_ar_light.png"_s);
  // From here the path is click, tool, result to the proxy, closing reply. The queued answer is
  // used only once the result has been sent.
  sheet->confirmButton()->click();
  ASSERT_TRUE(chatWaitUntil([&] { return idle(*page) && page->bubbleTexts().last() == u"ضفت يوسف."_s; }));
  // The sheet may still be closing when the reply is shown, so its removal gets a wait of its own.
  EXPECT_TRUE(chatWaitUntil([&] { return page->openSheet() == nullptr; }, 3000));
  EXPECT_EQ(proxy.bodies().back()["tool_result"]["result"]["status"], "success");

  // Read from the app's own repository, so this proves that the tool stored the student and did
  // not merely report success.
  const auto students = sl().get<StudentsRepository>().getAllStudents();
  ASSERT_TRUE(students.has_value());
  ASSERT_EQ(students->size(), 1u);
  EXPECT_EQ(students->front().name, u"يوسف حسن"_s);
  EXPECT_EQ(students->front().phone, std::optional<QString>(u"01012345678"_s));
  shoot(*page, u"chat_conversation_ar_light.png"_s);
}

TEST_F(ChatPageTest, EscapeOnTheSheetCancelsTheCallAndNothingIsWritten) {
  ChatScope scope(&peer);
  auto page = openPage();
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
  Json args = Json::object();
  args["name"] = "ممنوع";
  proxy.answer(AiProxyPeer::toolCall(u"a2"_s, u"add_student"_s, args));
  proxy.answer(AiProxyPeer::message(u"تمام، لغيت."_s));
  page->cubit().sendMessage(u"ضيف"_s);
  ASSERT_TRUE(chatWaitUntil([&] { return page->openSheet() != nullptr; }));
  // Tapping outside keeps the sheet.
  EXPECT_FALSE(page->openSheet()->overlay()->options().barrierDismissible);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(page->openSheet(), &escape);
  ASSERT_TRUE(chatWaitUntil([&] { return idle(*page) && page->bubbleTexts().last() == u"تمام، لغيت."_s; }));
  // Escape counts as a refusal: the proxy is told that the call was cancelled, and its reply ends
  // the turn.
  EXPECT_EQ(proxy.bodies().back()["tool_result"]["result"]["status"], "cancelled");
  EXPECT_TRUE(sl().get<StudentsRepository>().getAllStudents()->empty());
}

TEST_F(ChatPageTest, ASheetWhoseCallStoppedWaitingGoesAway) {
  ChatScope scope(&peer);
  auto page = openPage();
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
  // No student has this id, so the sheet has to cope with a look-up that finds nothing.
  proxy.answer(AiProxyPeer::toolCall(u"x1"_s, u"delete_student"_s, Json::parse(R"({"student_id":"ghost"})")));
  page->cubit().sendMessage(u"احذف"_s);
  ASSERT_TRUE(chatWaitUntil([&] { return page->openSheet() != nullptr; }));
  auto* sheet = qobject_cast<ToolConfirmationSheet*>(page->openSheet()->content());
  ASSERT_NE(sheet, nullptr);
  // The tool's own look-up: an id the member cannot see reads "غير موجود".
  EXPECT_EQ(sheet->rowTexts(), (QStringList{u"العملية: حذف طالب"_s, u"معرف الطالب: غير موجود"_s}));
  const std::size_t sent = proxy.bodies().size();
  page->cubit().startNewSession();
  // Checked without running the event loop: the sheet must be gone as soon as the session changes.
  EXPECT_EQ(page->openSheet(), nullptr);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Unlike Escape, a session switch sends no cancelled result; the waiting call is simply dropped.
  EXPECT_EQ(proxy.bodies().size(), sent);
  EXPECT_TRUE(idle(*page));
  EXPECT_TRUE(page->bubbleTexts().isEmpty()) << page->bubbleTexts().join(u'|').toStdString();
}

TEST_F(ChatPageTest, AFailureShowsTheBannerAndClosingItEnablesTheInputAgain) {
  ChatScope scope(&peer);
  auto page = openPage();
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
  // Long enough for the typing indicator to be seen: the wait for it below is 1000 ms, less than
  // this delay.
  proxy.answerLate(1500ms);
  proxy.answer(AiProxyPeer::raw(503, ""));
  page->cubit().sendMessage(u"سؤال"_s);
  ASSERT_TRUE(chatWaitUntil([&] { return page->typingIndicator()->isVisible(); }, 1000));
  EXPECT_FALSE(page->inputBar()->isInputEnabled());
  shoot(*page, u"chat_typing_ar_light.png"_s);
  ASSERT_TRUE(chatWaitUntil([&] { return page->errorBanner() != nullptr; }));
  EXPECT_EQ(page->errorBanner()->text(), u"حدث خطأ داخل خدمة المساعد الذكي (HTTP 503)"_s);
  // The error keeps the input locked after loading has ended; closing the banner is what unlocks
  // it.
  EXPECT_FALSE(page->inputBar()->isInputEnabled());
  shoot(*page, u"chat_error_ar_light.png"_s);
  page->errorBanner()->dismiss();
  ASSERT_TRUE(chatWaitUntil([&] { return page->errorBanner() == nullptr; }));
  EXPECT_TRUE(page->inputBar()->isInputEnabled());
  EXPECT_EQ(page->bubbleTexts(), (QStringList{u"سؤال"_s}));
  // Spaces alone send nothing and stay.
  page->inputBar()->setText(u"   "_s);
  page->inputBar()->handleSend();
  // Compare the sent question in the earlier test, which emptied the field: here nothing was sent,
  // so the text is kept.
  EXPECT_EQ(page->inputBar()->text(), u"   "_s);
}

TEST_F(ChatPageTest, WithoutAHostedBackendThePageSaysSoAndOffersNoInput) {
  ChatScope scope(nullptr);
  auto page = openPage();
  ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
  ASSERT_NE(page->emptyState(), nullptr);
  // Suggestions would send a message, so they are missing along with the input, and a notice takes
  // their place.
  EXPECT_EQ(page->emptyState()->suggestions(), nullptr);
  EXPECT_NE(page->emptyState()->findChild<QWidget*>(u"chatNoBackendNotice"_s), nullptr);
  EXPECT_FALSE(page->inputBar()->isInputEnabled());
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      // The page stays open across the four shots, so each switch has to reach widgets that
      // already exist.
      chatUseLanguage(lang, dark);
      shoot(*page, QStringLiteral("chat_no_backend_%1_%2.png").arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s));
    }
  }
}

TEST_F(ChatPageTest, RendersInBothLanguagesAndThemes) {
  ChatScope scope(&peer);
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      chatUseLanguage(lang, dark);
      const QString suffix = QStringLiteral("%1_%2").arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s);
      // Each combination gets a new page, but the scope and its database are shared. The wait for
      // exactly two bubbles below works only because a page opens on a conversation of its own,
      // not on the one the previous round stored.
      auto page = openPage();
      ASSERT_TRUE(chatWaitUntil([&] { return loaded(*page); }));
      shoot(*page, u"chat_empty_"_s + suffix + u".png"_s);
      proxy.answer(AiProxyPeer::message(u"عندك النهاردة حصتين: الساعة 4 مع مجموعة الأول الثانوي، والساعة 6 مع يوسف."_s));
      page->cubit().sendMessage(u"حصص النهاردة"_s);
      ASSERT_TRUE(chatWaitUntil([&] { return idle(*page) && page->bubbleTexts().size() == 2; }));
      shoot(*page, u"chat_conversation_"_s + suffix + u".png"_s);
      page->openDrawer();
      shoot(*page, u"chat_drawer_"_s + suffix + u".png"_s);
      page->closeDrawer();

      // The sheets, with names in place of ids.
      ToolCall del{u"d"_s, u"delete_student"_s, Json::parse(R"({"student_id":"st-9"})"), ToolRiskLevel::destructive};
      // Built directly, without a cubit, so the details are given by hand. Both callbacks are
      // empty because no button is pressed.
      ToolConfirmationSheet deleteSheet(del, {{u"student_id"_s, u"يوسف حسن"_s}}, [] {}, [] {});
      // The width is fixed and the height follows the content, as the number of rows differs
      // between sheets.
      deleteSheet.resize(420, deleteSheet.sizeHint().height());
      // The destructive level changes both the title and the button: the add_student sheet, at
      // confirm level, reads "تأكيد العملية" and "تأكيد".
      EXPECT_EQ(deleteSheet.titleText(), u"تأكيد عملية خطيرة"_s);
      EXPECT_EQ(deleteSheet.rowTexts(), (QStringList{u"العملية: حذف طالب"_s, u"معرف الطالب: يوسف حسن"_s}));
      EXPECT_EQ(deleteSheet.confirmButton()->text(), u"حذف نهائي"_s);
      shoot(deleteSheet, u"chat_sheet_delete_student_"_s + suffix + u".png"_s);
      ToolCall pay{u"p"_s, u"mark_payment"_s,
                   Json::parse(R"({"student_id":"st-9","obligation_id":"due-1","amount":500,"allocation_amount":300})"),
                   ToolRiskLevel::confirm};
      ToolConfirmationSheet paySheet(pay,
                                     {{u"student_id"_s, u"يوسف حسن"_s},
                                      {u"obligation_id"_s, u"رسوم شهر يناير — المتبقي 500 EGP"_s},
                                      {u"amount"_s, u"500"_s},
                                      {u"allocation_amount"_s, u"300"_s}},
                                     [] {}, [] {});
      paySheet.resize(420, paySheet.sizeHint().height());
      // The values come from the details, not from the raw arguments: due-1 appears as the fee
      // with its remaining amount. Arguments without a label of their own, obligation_id and
      // allocation_amount, are shown under their key.
      EXPECT_EQ(paySheet.rowTexts(),
                (QStringList{u"العملية: تسجيل دفعة"_s, u"معرف الطالب: يوسف حسن"_s,
                             u"obligation_id: رسوم شهر يناير — المتبقي 500 EGP"_s, u"المبلغ: 500"_s,
                             u"allocation_amount: 300"_s}));
      shoot(paySheet, u"chat_sheet_mark_payment_"_s + suffix + u".png"_s);
    }
  }
  chatUseLanguage("ar", false);
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// A bar that takes no input must look so, not only refuse it.
TEST(ChatInputBarTest, ADisabledBarLooksDisabledInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      // Names the combination in any failure message, since all four run inside one test.
      SCOPED_TRACE(std::string(lang) + (dark ? " dark" : " light"));
      chatUseLanguage(lang, dark);
      ChatInputBar bar([](const QString&) {});
      bar.resize(420, 64);
      // The baseline is an enabled bar with no text, the state a disabled bar is easiest to
      // confuse it with.
      bar.setEnabledForInput(true);
      bar.show();
      QCoreApplication::processEvents();
      auto* send = bar.findChild<QAbstractButton*>(QStringLiteral("chatSendButton"));
      auto* field = bar.findChild<QPlainTextEdit*>(QStringLiteral("chatInputField"));
      ASSERT_NE(send, nullptr);
      ASSERT_NE(field, nullptr);
      // Both images are taken while the bar is live; the comparisons below are of pixels, so any
      // visible difference is enough.
      const QImage liveSend = send->grab().toImage();
      const QImage liveField = field->grab().toImage();
      bar.setEnabledForInput(false);
      // Lets the style change take effect before the second pair of images is taken.
      QCoreApplication::processEvents();
      EXPECT_FALSE(send->isEnabled());
      // isEnabled() alone would pass for a button that refuses clicks but looks unchanged, so the
      // picture itself has to differ.
      EXPECT_NE(send->grab().toImage(), liveSend) << "the send button looks as when it waits for text";
      EXPECT_NE(field->grab().toImage(), liveField) << "the field looks as when it takes text";
      ASSERT_TRUE(testing::renderToPng(
          bar, testing::screenshotPath(QStringLiteral("chat_input_disabled_%1_%2.png")
                                           .arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s))));
    }
  }
  chatUseLanguage("ar", false);
}

}  // namespace
}  // namespace quorvi
