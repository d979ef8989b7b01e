// Reset mails through SMTP (libcurl) to a small mail server on loopback, and into the outbox.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "backend/Mailer.h"
#include "platform/storage/TempDir.h"

namespace backend_test {
namespace {

// Accepts one SMTP session on a loopback port and keeps what the client sent.
class SmtpSink {
 public:
  SmtpSink() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and getsockname() reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket listens and port_ is set. A client may connect at once, even
    // before the thread reaches accept().
    thread_ = std::thread([this] { Serve(); });
  }
  ~SmtpSink() {
    // Joined before the socket is closed, because Serve() polls it. If nobody connects, this takes
    // up to 10 s.
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  [[nodiscard]] std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
  // Everything the client said, once the session is over.
  std::string Session() {
    // The join makes said_ complete and readable without a lock. A second call finds nothing to
    // join and returns the same text.
    if (thread_.joinable()) thread_.join();
    return said_;
  }

 private:
  // Answers command lines until DATA, then collects the mail until its closing dot line. The poll
  // limits and the round limit end the session if the client falls silent.
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    int c = ::accept(fd_, nullptr, nullptr);
    Say(c, "220 sink ready\r\n");
    bool data = false;
    std::string pending;
    char buf[4096];
    for (int round = 0; round < 200; ++round) {
      pollfd q{c, POLLIN, 0};
      if (::poll(&q, 1, 5000) <= 0) break;
      ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      said_.append(buf, static_cast<std::size_t>(n));
      pending.append(buf, static_cast<std::size_t>(n));
      if (data) {
        // The end mark may be split over two reads, so the search covers everything collected and
        // not just the newest bytes.
        if (pending.find("\r\n.\r\n") == std::string::npos) continue;
        data = false;
        pending.clear();
        Say(c, "250 queued\r\n");
        continue;
      }
      std::size_t eol;
      // One read may bring several commands or half of one. Complete lines are answered in turn,
      // and the rest stays in pending for the next read.
      while ((eol = pending.find("\r\n")) != std::string::npos) {
        std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 2);
        // A one-line reply to EHLO announces no extensions, so the client sends the mail with
        // plain SMTP commands.
        if (line.starts_with("EHLO"))
          Say(c, "250 sink\r\n");
        else if (line.starts_with("DATA")) {
          Say(c, "354 go on\r\n");
          data = true;
        } else if (line.starts_with("QUIT")) {
          Say(c, "221 bye\r\n");
          ::close(c);
          return;
        } else
          Say(c, "250 ok\r\n");
      }
    }
    ::close(c);
  }
  // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
  // end the test program.
  static void Say(int c, const std::string& text) {
    (void)::send(c, text.data(), text.size(), MSG_NOSIGNAL);
  }

  int fd_ = -1;
  int port_ = 0;
  std::string said_;
  std::thread thread_;
};

TEST(MailerTest, SendsThroughSmtpWhenAServerIsSet) {
  storage_test::TempDir dir;
  SmtpSink sink;
  backend::MailSettings settings;
  settings.smtpUrl = sink.url();
  settings.from = "no-reply@quorvel.example";
  settings.outbox = dir / "outbox";
  backend::Mailer mailer(settings);
  std::string error;
  ASSERT_TRUE(mailer.Send("ada@example.org", "Reset", "line one\nline two", error)) << error;
  // Waits for the session to end, so the checks below see the whole of it.
  std::string session = sink.Session();
  // The body was given with a bare line feed, and SMTP needs CR LF, so "line one\nline two" must
  // arrive converted.
  for (const char* part : {"MAIL FROM:<no-reply@quorvel.example>", "RCPT TO:<ada@example.org>",
                           "To: ada@example.org\r\n", "Subject: Reset\r\n",
                           "Content-Type: text/plain; charset=utf-8", "line one\r\nline two"})
    EXPECT_NE(session.find(part), std::string::npos) << part;
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox")) << "nothing went to the outbox";
}

TEST(MailerTest, WithoutAServerMailsGoToTheOutboxAndAFailedServerSaysSo) {
  storage_test::TempDir dir;
  backend::MailSettings settings;
  settings.outbox = dir / "outbox";
  std::string error;
  // The outbox folder does not exist yet, so the mailer has to create it.
  ASSERT_TRUE(backend::Mailer(settings).Send("ada@example.org", "Reset", "body", error));
  int mails = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "outbox")) {
    EXPECT_EQ(e.path().extension(), ".eml");
    EXPECT_EQ(storage_test::ModeOf(e.path()), 0600u) << "a reset mail holds a live link";
    ++mails;
  }
  EXPECT_EQ(mails, 1);

  // The outbox is still set, but with a server named, a failed delivery has to be reported as a
  // failure.
  settings.smtpUrl = "smtp://127.0.0.1:1";
  EXPECT_FALSE(backend::Mailer(settings).Send("ada@example.org", "Reset", "body", error));
  EXPECT_FALSE(error.empty());
  // The error text must not carry the recipient's address.
  EXPECT_EQ(error.find("ada@example.org"), std::string::npos) << error;
}

}  // namespace
}  // namespace backend_test
