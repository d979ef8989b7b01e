#pragma once

#include <filesystem>
#include <string>

namespace backend {

struct MailSettings {
  std::string smtpUrl;   // "smtp://host:587" or "smtps://host:465"; empty: write to the outbox
  std::string from;      // the sender address
  std::string user;      // SMTP log-in, optional
  std::string password;  // from the environment, never from the command line
  std::filesystem::path outbox;  // where mails go without SMTP
};

// Sends the service's mails: through SMTP (libcurl) when a server is set, else as one .eml file
// per mail in the outbox folder (mode 0600: a reset mail holds a live link).
class Mailer {
 public:
  explicit Mailer(MailSettings settings);

  // `to` must be a validated address (no line breaks). False with `error` set when the mail
  // could not be handed on; the error names no address and no content.
  bool Send(const std::string& to, const std::string& subject, const std::string& body,
            std::string& error) const;

  [[nodiscard]] const MailSettings& settings() const { return settings_; }

 private:
  [[nodiscard]] std::string Compose(const std::string& to, const std::string& subject,
                                    const std::string& body) const;
  bool WriteToOutbox(const std::string& message, std::string& error) const;
  bool SendSmtp(const std::string& to, const std::string& message, std::string& error) const;

  MailSettings settings_;
};

}  // namespace backend
