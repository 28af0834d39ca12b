#include "core/platform/http_client.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "time_limited_runs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

// A server that takes every connection and never answers.
class SilentServer {
public:
  SilentServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) held_.push_back(socket);
    });
  }
  [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(server_.serverPort())); }

private:
  QTcpServer server_;
  std::vector<QTcpSocket*> held_;  // children of the server
};

// A server that starts an answer, sends one byte of its declared thousand
// and closes the connection.
class CutServer {
public:
  CutServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n[");
          socket->flush();
          socket->disconnectFromHost();
        });
      }
    });
  }
  [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/cut").arg(server_.serverPort())); }

private:
  QTcpServer server_;
};

// Qt sometimes finishes such a reply without an error when the close comes
// with the data; many runs make that order likely at least once.
TEST(HttpClientTest, AnAnswerCutBeforeItsLengthIsATransportFailure) {
  CutServer server;
  HttpClient http;
  for (int i = 0; i < 25; ++i) {
    HttpRequest request;
    request.method = "POST";
    request.body = "{}";
    request.url = server.url();
    request.timeLimit = HttpTimeLimit::total(10s);
    QFuture<HttpResponse> sent = http.send(request);
    ASSERT_TRUE(testing::waitForFuture(sent, 10s)) << "run " << i;
    const std::exception_ptr error = futureException(sent);
    ASSERT_TRUE(error) << "run " << i << ": a cut answer was taken as status " << sent.result().statusCode;
    EXPECT_THROW(std::rethrow_exception(error), HttpTransportException) << "run " << i;
  }
}

// A coarse timer rounds its deadline to a nearby boundary, earlier for some
// start times. Requests sent 33 ms apart over half a second cover every
// phase, so one of them always starts where the rounding goes early.
TEST(HttpClientTest, ATimeLimitNeverEndsARequestEarlyWhateverTheStartTime) {
  constexpr auto kLimit = 1000ms;
  SilentServer server;
  HttpClient http;
  std::vector<std::shared_ptr<testing::TimeLimitedRun>> runs;
  for (int i = 0; i < 16; ++i) {
    auto run = std::make_shared<testing::TimeLimitedRun>();
    run->started.start();
    HttpRequest request;
    request.url = server.url();
    request.timeLimit = HttpTimeLimit::total(kLimit);
    onFinished(http.send(request), &http, [run](const QFuture<HttpResponse>& done) {
      run->endedAfterNs = run->started.nsecsElapsed();
      run->error = futureException(done);
    });
    runs.push_back(run);
    QThread::msleep(33);
  }
  testing::expectEveryRunEndedByItsLimit<HttpTimeoutException>(runs, kLimit);
}

}  // namespace
}  // namespace quorvi
