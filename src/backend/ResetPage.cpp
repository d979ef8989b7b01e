/*
 * Builds complete HTML pages and their style sheet as strings, without any state. Form and Message
 * put together the inside of a page, run the texts they are given through Escape, and hand the
 * result to Page, which adds the head, the style sheet link and the closing tags.
 */
#include "backend/ResetPage.h"

namespace backend {
namespace {

// `inner` goes in as markup, unescaped, so callers must escape every text in it beforehand.
std::string Page(std::string_view inner) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  html += "<title>" + ResetPage::Escape(ResetPage::kTitle) + "</title>";
  html += "<link rel=\"stylesheet\" href=\"" + std::string(ResetPage::kStylePath) + "\">";
  html += "</head><body><main>";
  html += inner;
  html += "</main></body></html>\n";
  return html;
}

}  // namespace

// Works one character at a time into a new string, so an ampersand it writes is not escaped again:
// `a<b&` becomes `a&lt;b&amp;`. Both quote marks are covered too, which lets the result stand
// inside a quoted attribute as well as between tags.
std::string ResetPage::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string ResetPage::Form(std::string_view token, std::string_view error) {
  std::string inner = "<h1>Choose a new password</h1>";
  if (!error.empty()) inner += "<p class=\"error\" id=\"error\">" + Escape(error) + "</p>";
  inner += "<form method=\"post\" action=\"" + std::string(kPath) + "\">";
  // The token travels back in a hidden field, so the POST carries it without the query string.
  inner += "<input type=\"hidden\" name=\"token\" value=\"" + Escape(token) + "\">";
  inner +=
      "<label for=\"password\">New password</label>"
      "<input type=\"password\" id=\"password\" name=\"password\" minlength=\"8\" required"
      " autocomplete=\"new-password\">"
      "<label for=\"confirm\">New password again</label>"
      "<input type=\"password\" id=\"confirm\" name=\"confirm\" minlength=\"8\" required"
      " autocomplete=\"new-password\">"
      "<button type=\"submit\" id=\"submit\">Change password</button></form>";
  return Page(inner);
}

std::string ResetPage::Message(std::string_view heading, std::string_view text) {
  return Page("<h1>" + Escape(heading) + "</h1><p id=\"message\">" + Escape(text) + "</p>");
}

std::string ResetPage::Style() {
  return "body{font-family:sans-serif;background:#0b0b1e;color:#e8e8ff;margin:0}"
         "main{max-width:26em;margin:3em auto;padding:0 1em}"
         "label,input,button{display:block;width:100%;box-sizing:border-box;margin:.4em 0}"
         "input{padding:.5em}button{padding:.6em;background:#39f;color:#fff;border:0}"
         ".error{color:#ff7b7b}\n";
}

}  // namespace backend
