/*
 * Builds a plain-text mail and hands it on by one of two routes: SMTP through libcurl when a
 * server URL is set, else a file in the outbox folder. Send composes the whole message first, so
 * both routes get the same text. The settings are only read, and a call has its own buffers and
 * curl handle. Delivery failures come back as false with error set, but a failing random generator
 * throws.
 */
#include "backend/Mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>

#include "backend/Crypto.h"

namespace backend {
namespace {

// Covers the whole transfer, connecting included, so Send can block its caller for up to 20
// seconds.
constexpr long kSmtpTimeoutMs = 20000;

std::string RfcDate() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

// The sender's domain, for the message id.
std::string DomainOf(const std::string& address) {
  auto at = address.rfind('@');
  return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

struct Upload {
  const std::string* data;
  size_t offset = 0;
};

// libcurl calls this until it returns 0, which ends the mail. With a 16384-byte buffer, a
// 40000-byte message goes out as 16384, 16384 and 7232 bytes, then 0.
size_t ReadChunk(char* buffer, size_t size, size_t count, void* user) {
  auto* up = static_cast<Upload*>(user);
  size_t room = size * count;
  size_t left = up->data->size() - up->offset;
  size_t n = left < room ? left : room;
  std::memcpy(buffer, up->data->data() + up->offset, n);
  up->offset += n;
  return n;
}

}  // namespace

Mailer::Mailer(MailSettings settings) : settings_(std::move(settings)) {}

// The header values are joined as given, so to and subject must hold no line breaks.
std::string Mailer::Compose(const std::string& to, const std::string& subject,
                            const std::string& body) const {
  std::string from = settings_.from.empty() ? "no-reply@localhost" : settings_.from;
  std::string m;
  m += "From: " + from + "\r\n";
  m += "To: " + to + "\r\n";
  m += "Subject: " + subject + "\r\n";
  m += "Date: " + RfcDate() + "\r\n";
  m += "Message-ID: <" + Crypto::Hex(Crypto::RandomBytes(12)) + "@" + DomainOf(from) + ">\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: text/plain; charset=utf-8\r\n";
  m += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  // Bare line feeds become CRLF, as mail wants.
  for (char c : body) {
    // Bodies should use bare line feeds: a CRLF already there would become CR CR LF.
    if (c == '\n')
      m += "\r\n";
    else
      m.push_back(c);
  }
  m += "\r\n";
  return m;
}

bool Mailer::Send(const std::string& to, const std::string& subject, const std::string& body,
                  std::string& error) const {
  std::string message = Compose(to, subject, body);
  if (settings_.smtpUrl.empty()) return WriteToOutbox(message, error);
  return SendSmtp(to, message, error);
}

bool Mailer::WriteToOutbox(const std::string& message, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(settings_.outbox, ec);
  if (ec) {
    error = "cannot make the outbox folder: " + ec.message();
    return false;
  }
  auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  std::string name = std::to_string(stamp) + "-" + Crypto::Hex(Crypto::RandomBytes(6));
  // The temporary file sits in the outbox itself, so the rename stays on one file system and is a
  // single step.
  std::filesystem::path temp = settings_.outbox / ("." + name + ".tmp");
  std::filesystem::path final = settings_.outbox / (name + ".eml");
  // O_EXCL refuses an existing name, and setting the mode at creation leaves no moment when other
  // users could read the file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::string("cannot write to the outbox: ") + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < message.size()) {
    // A write may take only part of the message, or be interrupted before taking any; the loop
    // carries on from done.
    ssize_t n = ::write(fd, message.data() + done, message.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot write to the outbox: ") + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  // Renamed whole, so a reader of the outbox never sees half a mail.
  std::filesystem::rename(temp, final, ec);
  if (ec) {
    error = "cannot write to the outbox: " + ec.message();
    // This reuses ec, so the error text has to be built first.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool Mailer::SendSmtp(const std::string& to, const std::string& message, std::string& error) const {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "cannot start the mail transfer";
    return false;
  }
  std::string from = "<" + (settings_.from.empty() ? "no-reply@localhost" : settings_.from) + ">";
  // libcurl keeps only pointers to this list and to up, so both must live until curl_easy_perform
  // returns.
  curl_slist* rcpt = curl_slist_append(nullptr, ("<" + to + ">").c_str());
  Upload up{&message};
  curl_easy_setopt(curl, CURLOPT_URL, settings_.smtpUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadChunk);
  curl_easy_setopt(curl, CURLOPT_READDATA, &up);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kSmtpTimeoutMs);
  // Keeps libcurl from using signals for timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!settings_.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
    // A log-in never crosses the network in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  } else {
    // Without a log-in, TLS is used if the server offers it, else the mail goes in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    error = std::string("mail server: ") + curl_easy_strerror(rc);
    return false;
  }
  return true;
}

}  // namespace backend
