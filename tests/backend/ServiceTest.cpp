// The service's operations over HTTP against both stores.
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <pqxx/pqxx>

#include "backend/ServiceHarness.h"
#include "backend/Validation.h"

namespace backend_test {
namespace {

using Json = nlohmann::json;

// gtest builds a new fixture for each test and each parameter, so every test starts with its own
// store, clock and log, and runs once on SQLite and once on PostgreSQL.
class ServiceTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  ServiceHarness s{GetParam()};
};

TEST_P(ServiceTest, SignUpAndLogInAnswerEachCase) {
  // The mixed case is deliberate: the rows below write this address differently and must still
  // reach the same account.
  ASSERT_EQ(s.Post("/v1/signup", {{"email", "Ada@Example.org"}, {"password", "password1"}}).status,
            201);
  struct Case {
    const char* what;
    const char* path;
    Json body;
    int status;
    const char* error;  // nullptr: a success
  };
  // The rows run in order on one store and build on the account above. Signing up again acts as a
  // log-in: 200 with the right password, 401 with a wrong one. A wrong password and an unknown
  // account both give "refused", so the answer does not tell them apart. "short7c" has seven
  // characters, one fewer than the accepted row of eight. Wrong passwords also count towards the
  // limit on failures, so further rows of that kind may turn a later 200 into 429.
  const Case cases[] = {
      {"same account, right password, any case",
       "/v1/signup",
       {{"email", "ada@example.ORG"}, {"password", "password1"}},
       200,
       nullptr},
      {"same account, wrong password",
       "/v1/signup",
       {{"email", "ada@example.org"}, {"password", "password2"}},
       401,
       "refused"},
      {"short password",
       "/v1/signup",
       {{"email", "bo@example.org"}, {"password", "short7c"}},
       400,
       "password_too_short"},
      {"eight characters of two bytes each count as eight",
       "/v1/signup",
       {{"email", "cy@example.org"}, {"password", "éééééééé"}},
       201,
       nullptr},
      {"empty e-mail",
       "/v1/signup",
       {{"email", ""}, {"password", "password1"}},
       400,
       "invalid_email"},
      {"no domain",
       "/v1/signup",
       {{"email", "ada@"}, {"password", "password1"}},
       400,
       "invalid_email"},
      {"header break in the address",
       "/v1/signup",
       {{"email", "a@b.org\r\nBcc: x@y.org"}, {"password", "password1"}},
       400,
       "invalid_email"},
      {"log-in",
       "/v1/login",
       {{"email", "ada@example.org"}, {"password", "password1"}},
       200,
       nullptr},
      {"log-in, wrong password",
       "/v1/login",
       {{"email", "ada@example.org"}, {"password", "password9"}},
       401,
       "refused"},
      {"log-in, no such account",
       "/v1/login",
       {{"email", "nobody@example.org"}, {"password", "password1"}},
       401,
       "refused"},
      {"log-in, remember-me not a flag",
       "/v1/login",
       {{"email", "ada@example.org"}, {"password", "password1"}, {"rememberMe", "yes"}},
       400,
       "bad_rememberMe"},
  };
  for (const Case& c : cases) {
    auto a = s.Post(c.path, c.body);
    EXPECT_EQ(a.status, c.status) << c.what;
    if (c.error) {
      EXPECT_EQ(a.body.value("error", ""), c.error) << c.what;
    }
  }
  // Checks the form of the session too, which the table leaves out.
  auto login = s.Post("/v1/login", {{"email", "ada@example.org"}, {"password", "password1"}});
  EXPECT_TRUE(backend::Validation::IsToken(login.body.value("session", "")));
}

TEST_P(ServiceTest, PlayerFilesBelongToTheirOwner) {
  std::string ada = s.Account("ada@example.org");
  std::string bo = s.Account("bo@example.org");
  // The length is given because the text holds a zero byte: 4 + 1 + 2 + 5 = 12. Without it the
  // string would end after "save".
  const std::string bytes("save\0\xff\xfe data", 12);  // scrambled saves are not text
  auto up = s.PostRaw("/v1/files?name=Quorvel&purpose=Quorvel.Dummies&public=0", bytes,
                      "application/octet-stream", ada);
  ASSERT_EQ(up.status, 201);
  int id = up.body["id"].get<int>();
  auto pub = s.PostRaw("/v1/files?name=Open&purpose=p&public=1", "public bytes",
                       "application/octet-stream", ada);
  int publicId = pub.body["id"].get<int>();

  // The private file was stored first and the public one second, so the public one leads the list.
  // Being public does not put it in another player's list, as the empty one for bo shows.
  auto list = s.Get("/v1/files", ada);
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.body["files"].size(), 2u);
  EXPECT_EQ(list.body["files"][0]["id"], publicId);  // newest first
  EXPECT_EQ(list.body["files"][1]["name"], "Quorvel");
  EXPECT_EQ(list.body["files"][1]["purpose"], "Quorvel.Dummies");
  EXPECT_EQ(s.Get("/v1/files", bo).body["files"].size(), 0u);

  auto got = s.Get("/v1/files/" + std::to_string(id), ada);
  ASSERT_EQ(got.status, 200);
  std::string link = got.body["url"].get<std::string>();
  // Asserted first, because the next step cuts off exactly this many characters to get a path that
  // Get() can send.
  ASSERT_TRUE(link.starts_with(s.url() + "/"));
  std::string path = link.substr(s.url().size());
  EXPECT_EQ(s.Get(path).raw, bytes);  // the signed link needs no session

  const std::string idPath = "/v1/files/" + std::to_string(id);
  const std::string publicPath = "/v1/files/" + std::to_string(publicId);
  // Here actual is filled while the table is built, so the requests run in the order of the rows
  // before the loop compares anything.
  struct Case {
    const char* what;
    int status;
    int actual;
  };
  // Public opens a file for reading only: bo gets 200 on reading it but 403 on updating it. The
  // tampered link differs from the good one in its last character, a '0' becoming '1' and anything
  // else becoming '0', so it is sure to have changed.
  const Case cases[] = {
      {"another player's private file", 403, s.Get(idPath, bo).status},
      {"another player's public file", 200, s.Get(publicPath, bo).status},
      {"no session", 401, s.Get(idPath).status},
      {"a file that does not exist", 404, s.Get("/v1/files/999999", ada).status},
      {"update of another player's file", 403, s.Put(idPath, "evil", bo).status},
      {"update of another player's public file", 403, s.Put(publicPath, "evil", bo).status},
      {"tampered signature", 403,
       s.Get(path.substr(0, path.size() - 1) + (path.back() == '0' ? "1" : "0")).status},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.status) << c.what;

  // Has to come after the table, whose tampered link is derived from a path that still works. The
  // old link then gives 404, where the altered one gave 403.
  ASSERT_EQ(s.Put(idPath, "new content", ada).status, 200);
  EXPECT_EQ(s.Get(path).status, 404) << "a link made before the update stops working";
  std::string fresh = s.Get(idPath, ada).body["url"].get<std::string>().substr(s.url().size());
  EXPECT_EQ(s.Get(fresh).raw, "new content");
  EXPECT_EQ(s.Get(publicPath, ada).status, 200);

  // Uses the link made after the update, because the older one is dead already and would prove
  // nothing about time. One second past the lifetime is enough.
  s.Advance(backend::Service::kDownloadSeconds + 1);
  EXPECT_EQ(s.Get(fresh).status, 403) << "download links expire";
}

TEST_P(ServiceTest, FileBodiesAreCapped) {
  std::string ada = s.Account("ada@example.org");
  const std::size_t cap = backend::Service::kMaxFileBytes;
  // The limit itself is still allowed; one byte more is refused with 413.
  auto full = s.PostRaw("/v1/files?name=n&purpose=p", std::string(cap, 'x'),
                        "application/octet-stream", ada);
  EXPECT_EQ(full.status, 201);
  auto over = s.PostRaw("/v1/files?name=n&purpose=p", std::string(cap + 1, 'x'),
                        "application/octet-stream", ada);
  EXPECT_EQ(over.status, 413);
  int id = full.body["id"].get<int>();
  // The file exists and belongs to ada, so its size is the only reason left to refuse the update.
  EXPECT_EQ(s.Put("/v1/files/" + std::to_string(id), std::string(cap + 1, 'y'), ada).status, 413);
  // JSON bodies have a limit of their own. Blanks alone are not valid JSON, so getting 413 instead
  // of 400 shows that the size is judged first.
  auto big = s.PostRaw("/v1/login", std::string(backend::Service::kMaxJsonBytes + 1, ' '),
                       "application/json");
  EXPECT_EQ(big.status, 413);
}

TEST_P(ServiceTest, MemberIdsBelongToTheFirstPoster) {
  std::string ada = s.Account("ada@example.org");
  std::string guest = s.GuestSession("guest-0123456789abcdef");
  const std::string board = "/v1/leaderboards/7001/scores";
  // Unlike a table of finished results, this one holds requests that are sent in the loop, so
  // later rows see what earlier ones stored.
  struct Case {
    const char* what;
    std::string session;
    Json body;
    int status;
  };
  // Ada's posts of 500, 900 and 100 leave 900. The guest's 99999 under her id is refused and must
  // leave no trace. 5000000000 does not fit 32 bits, whose largest signed value is 2147483647. The
  // rows for "G" all fail, so that id must not show up on the board.
  const Case cases[] = {
      {"first post binds the member id", ada, {{"memberId", "Ada"}, {"score", 500}}, 200},
      {"the owner raises it", ada, {{"memberId", "Ada"}, {"score", 900}}, 200},
      {"a lower score keeps the best", ada, {{"memberId", "Ada"}, {"score", 100}}, 200},
      {"another player is refused", guest, {{"memberId", "Ada"}, {"score", 99999}}, 403},
      {"the guest's own member id", guest, {{"memberId", "Guest"}, {"score", 700}}, 200},
      {"an empty member id is one like any", guest, {{"memberId", ""}, {"score", 800}}, 200},
      {"score not a number", guest, {{"memberId", "G"}, {"score", "12"}}, 400},
      {"score not whole", guest, {{"memberId", "G"}, {"score", 1.5}}, 400},
      {"score past 32 bits", guest, {{"memberId", "G"}, {"score", 5000000000LL}}, 400},
      {"no session", "", {{"memberId", "G"}, {"score", 1}}, 401},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.Post(board, c.body, c.session).status, c.status) << c.what;

  auto top = s.Get(board + "?count=1000", ada);
  ASSERT_EQ(top.status, 200);
  // Highest score first, with one entry per member: 900, 800, 700. The comparison covers the whole
  // list, so an extra entry fails as well.
  Json expected = Json::array({{{"memberId", "Ada"}, {"score", 900}},
                               {{"memberId", ""}, {"score", 800}},
                               {{"memberId", "Guest"}, {"score", 700}}});
  EXPECT_EQ(top.body["entries"], expected);
  EXPECT_EQ(s.Get(board + "?count=2", ada).body["entries"].size(), 2u);
  // A board nobody has posted to is an empty list, not an error.
  EXPECT_EQ(s.Get("/v1/leaderboards/other/scores?count=10", ada).body["entries"].size(), 0u);
  // The accepted range is 1 to 1000: 1000 worked above, while 0 and 1001 lie just outside. Text
  // and an empty value are refused too, not replaced by a default.
  for (const char* count : {"0", "1001", "-1", "x", ""})
    EXPECT_EQ(s.Get(board + "?count=" + count, ada).status, 400) << "count " << count;
}

TEST_P(ServiceTest, SessionsExpireAndRememberMeLastsLonger) {
  // Signs up directly because Account() would also log in, and that extra session would upset the
  // row counts below.
  s.Post("/v1/signup", {{"email", "ada@example.org"}, {"password", "password1"}});
  auto login = [&](bool remember) {
    return s
        .Post("/v1/login",
              {{"email", "ada@example.org"}, {"password", "password1"}, {"rememberMe", remember}})
        .body.value("session", "");
  };
  std::string brief = login(false);
  std::string kept = login(true);
  std::string guest = s.GuestSession("guest-0123456789abcdef");
  EXPECT_EQ(s.Get("/v1/files", brief).status, 200);
  // One second past the short lifetime ends the plain session and the guest's, while the
  // remembered one goes on.
  s.Advance(backend::Service::kSessionSeconds + 1);
  EXPECT_EQ(s.Get("/v1/files", brief).status, 401);
  EXPECT_EQ(s.Get("/v1/files", guest).status, 401);
  EXPECT_EQ(s.Get("/v1/files", kept).status, 200);
  // On top of the first step this puts the clock past the longer lifetime as well.
  s.Advance(backend::Service::kRememberedSessionSeconds);
  EXPECT_EQ(s.Get("/v1/files", kept).status, 401);
  // Expired sessions are refused but their rows stay: brief, kept and guest make 3.
  EXPECT_EQ(s.Rows("sessions"), 3);
  // This log-in removes Ada's two expired rows and adds a new one, 3 - 2 + 1 = 2. The guest's
  // expired row belongs to another player and stays.
  login(false);
  EXPECT_EQ(s.Rows("sessions"), 2) << "a new session clears the player's expired ones";
  EXPECT_EQ(s.Get("/v1/files", "not-a-token").status, 401);
}

TEST_P(ServiceTest, GuestIdsKeepTheirPlayer) {
  std::string first = s.GuestSession("install-aaaaaaaaaaaaaaaa");
  ASSERT_EQ(
      s.PostRaw("/v1/files?name=save&purpose=p", "g", "application/octet-stream", first).status,
      201);
  // The same guest id gives a new session for the same player, so the file stored through the
  // first session is visible here. A different id is a different player with no files.
  std::string again = s.GuestSession("install-aaaaaaaaaaaaaaaa");
  std::string other = s.GuestSession("install-bbbbbbbbbbbbbbbb");
  EXPECT_NE(first, again);
  EXPECT_EQ(s.Get("/v1/files", again).body["files"].size(), 1u);
  EXPECT_EQ(s.Get("/v1/files", other).body["files"].size(), 0u);
  // Covers both rules for a guest id: it must not be too short, and a long one may still fail
  // because of a space or a letter outside ASCII.
  for (const char* bad : {"", "short", "has space in it!!", "ü-not-ascii-but-long-enough"})
    EXPECT_EQ(s.Post("/v1/guest", {{"guestId", bad}}).status, 400) << bad;
}

TEST_P(ServiceTest, ResetTokensWorkOnceWithinAnHour) {
  std::string old = s.Account("ada@example.org", "password1");
  ASSERT_EQ(s.Post("/v1/password-reset", {{"email", "ada@example.org"}}).status, 202);
  EXPECT_EQ(s.Post("/v1/password-reset", {{"email", "ghost@example.org"}}).status, 202)
      << "the reply does not tell which addresses have accounts";
  // The token is taken from the mail as a player would get it; the size check also catches a
  // missing mail, which gives an empty string.
  std::string token = TokenInMail(LatestMail(s.dir / "outbox"));
  ASSERT_EQ(token.size(), 64u);

  // Opening the page does not use up the token, since the form still accepts it afterwards.
  EXPECT_EQ(s.Get("/reset?token=" + token).status, 200);
  auto form = [&](const std::string& t, const std::string& p, const std::string& c) {
    // The values are put in without percent-encoding, so use plain letters and digits here.
    return s.PostRaw("/reset", "token=" + t + "&password=" + p + "&confirm=" + c,
                     "application/x-www-form-urlencoded");
  };
  // Two passwords that differ and one that is too short are refused without spending the token;
  // the correct form after them succeeds with the same one. Moving these lines below the success
  // would make them pass for the wrong reason.
  EXPECT_EQ(form(token, "newpassword", "otherpassword").status, 400);
  EXPECT_EQ(form(token, "short", "short").status, 400);
  EXPECT_EQ(form(token, "newpassword", "newpassword").status, 200);
  EXPECT_EQ(form(token, "newpassword", "newpassword").status, 400) << "single use";
  EXPECT_EQ(s.Get("/reset?token=" + token).status, 400);

  // This session was opened before the reset and has not expired, so only the change of password
  // can have ended it.
  EXPECT_EQ(s.Get("/v1/files", old).status, 401) << "sessions on the old password end";
  EXPECT_EQ(s.Post("/v1/login", {{"email", "ada@example.org"}, {"password", "password1"}}).status,
            401);
  EXPECT_EQ(s.Post("/v1/login", {{"email", "ada@example.org"}, {"password", "newpassword"}}).status,
            200);

  ASSERT_EQ(s.Post("/v1/password-reset", {{"email", "ada@example.org"}}).status, 202);
  std::string late = TokenInMail(LatestMail(s.dir / "outbox"));
  // Makes sure the second mail was read: the first token is spent, and its 400 would look just
  // like the expiry tested next.
  ASSERT_NE(late, token);
  s.Advance(backend::Service::kResetSeconds + 1);
  // The passwords match and are long enough, which leaves the token's age as the reason for the
  // refusal.
  EXPECT_EQ(form(late, "thirdpassword", "thirdpassword").status, 400) << "expired";
}

TEST_P(ServiceTest, FailedLogInsAreLimitedPerAccountAndPerAddress) {
  s.Post("/v1/signup", {{"email", "ada@example.org"}, {"password", "password1"}});
  auto login = [&](const std::string& email, const std::string& password) {
    return s.Post("/v1/login", {{"email", email}, {"password", password}}).status;
  };
  // All failures up to the limit are still answered with 401; the block shows on the attempt after
  // them, even with the right password.
  for (int i = 0; i < backend::Service::kMaxFailuresPerAccount; ++i)
    EXPECT_EQ(login("ada@example.org", "wrongpass"), 401);
  EXPECT_EQ(login("ada@example.org", "password1"), 429) << "locked even with the right password";
  EXPECT_EQ(s.Post("/v1/signup", {{"email", "ada@example.org"}, {"password", "password1"}}).status,
            429)
      << "the sign-up check of an existing account is no way around the limit";
  // Moves past the window, so the failures above no longer count, neither for the account nor for
  // the address.
  s.Advance(backend::Service::kFailureWindowSeconds + 1);
  EXPECT_EQ(login("ada@example.org", "password1"), 200);

  // Many accounts from one address.
  int refused = 0;
  // The names all differ, so no single account reaches its own limit and only the count per
  // address grows. A match adds 1 to refused, which must equal the limit: a 429 inside the loop
  // would leave it short.
  for (int i = 0; i < backend::Service::kMaxFailuresPerAddress; ++i)
    refused += login("user" + std::to_string(i) + "@example.org", "wrongpass") == 401;
  EXPECT_EQ(refused, backend::Service::kMaxFailuresPerAddress);
  // Ada has no recent failures of her own and the password is right, so this 429 comes from the
  // address.
  EXPECT_EQ(login("ada@example.org", "password1"), 429);
}

TEST_P(ServiceTest, MalformedRequestsGetClear4xx) {
  std::string ada = s.Account("ada@example.org");
  struct Case {
    const char* what;
    const char* method;
    std::string path;
    std::string body;
    std::string session;
  };
  // Bodies are raw text because several of them are not JSON at all or hold bytes that dump()
  // would reject. Rows about boards and files carry a session where the bad input is the point, so
  // that the missing log-in is not what gets refused. The long file id has more digits than a
  // 64-bit number can hold, and %3Cscript%3E decodes to a script tag.
  const Case cases[] = {
      {"not JSON", "POST", "/v1/login", "{email:", ""},
      {"JSON but not an object", "POST", "/v1/signup", "[1,2]", ""},
      {"JSON null", "POST", "/v1/signup", "null", ""},
      {"e-mail a number", "POST", "/v1/signup", R"({"email":5,"password":"password1"})", ""},
      {"password missing", "POST", "/v1/login", R"({"email":"a@b.org"})", ""},
      {"password an object", "POST", "/v1/login", R"({"email":"a@b.org","password":{}})", ""},
      {"invalid UTF-8 in JSON", "POST", "/v1/signup", "{\"email\":\"a\xff@b.org\"}", ""},
      {"guest id missing", "POST", "/v1/guest", "{}", ""},
      {"reset e-mail null", "POST", "/v1/password-reset", R"({"email":null})", ""},
      {"score body not JSON", "POST", "/v1/leaderboards/1/scores", "score=5", ada},
      {"bad board key", "GET", "/v1/leaderboards/a%20b/scores?count=5", "", ada},
      {"file id too long", "GET", "/v1/files/99999999999999999999999", "", ada},
      {"public flag not 0 or 1", "POST", "/v1/files?name=a&purpose=b&public=yes", "x", ada},
      {"file name not UTF-8", "POST", "/v1/files?name=%FF&purpose=b", "x", ada},
      {"download link without signature", "GET", "/v1/files/1/content", "", ""},
      {"download link with garbage", "GET", "/v1/files/1/content?v=x&expires=y&signature=z", "",
       ""},
      {"unknown route", "GET", "/v1/nothing", "", ""},
      {"reset form without token", "POST", "/reset", "password=a", ""},
      {"reset page with a script for a token", "GET", "/reset?token=%3Cscript%3E", "", ""},
      {"bearer of garbage", "GET", "/v1/files", "", "\x01\x02"},
  };
  for (const Case& c : cases) {
    // Uses the client directly so that a dropped connection can be told from an answer: the
    // assertion below stops the test with the row's name.
    auto client = s.Client();
    httplib::Headers headers;
    if (!c.session.empty()) headers.emplace("Authorization", "Bearer " + c.session);
    httplib::Result r = std::string(c.method) == "GET"
                            ? client.Get(c.path.c_str(), headers)
                            : client.Post(c.path.c_str(), headers, c.body, "application/json");
    ASSERT_TRUE(r) << c.what;
    // Only the class of the status is checked, as the rows end in different 4xx codes. A 5xx would
    // mean that bad input had got as far as an internal failure.
    EXPECT_GE(r->status, 400) << c.what;
    EXPECT_LT(r->status, 500) << c.what;
    // The reset page must not hand the script tag from its token back as markup.
    EXPECT_EQ(r->body.find("<script>"), std::string::npos) << c.what;
  }
  // Asked last, to show that none of the requests above brought the service down.
  EXPECT_EQ(s.Get("/health").status, 200) << "still serving";
}

TEST_P(ServiceTest, TheLogHoldsNoSecret) {
  const std::string email = "secret.person@example.org";
  const std::string password = "hunter2hunter2";
  // From here on, the steps send a password, sessions, file content, a signed link and a reset
  // token through the service, so that each has a chance to end up in the log.
  std::string session = s.Account(email, password, true);
  std::string guest = s.GuestSession("guest-secret-0123456789");
  const std::string content = "PRIVATE-SAVE-CONTENT";
  auto up = s.PostRaw("/v1/files?name=n&purpose=p", content, "application/octet-stream", session);
  std::string link = s.Get("/v1/files/" + std::to_string(up.body["id"].get<int>()), session)
                         .body["url"]
                         .get<std::string>();
  // Fetches the link so that its signature is part of a request path the service has seen.
  s.Get(link.substr(s.url().size()));
  s.Post("/v1/login", {{"email", email}, {"password", "wrong-password"}});
  s.Post("/v1/password-reset", {{"email", email}});
  std::string token = TokenInMail(LatestMail(s.dir / "outbox"));
  s.Get("/reset?token=" + token);
  s.PostRaw("/reset", "token=" + token + "&password=newsecret99&confirm=newsecret99",
            "application/x-www-form-urlencoded");
  // Free text in a path, where a board's name goes and where nothing is served.
  s.Get("/v1/leaderboards/my%20" + password + "/scores");
  s.Get("/no/such/" + email + "%20page");

  auto log = s.Log();
  // Twelve requests were made. Without a lower bound an empty log would pass the search below; the
  // bound is under twelve because the last lines may not be written yet.
  ASSERT_GE(log.size(), 9u);
  // Takes everything after the 10 characters of "signature=", so it relies on the signature being
  // the last part of the link.
  std::string signature = link.substr(link.find("signature=") + 10);
  for (const std::string& line : log) {
    // Besides whole values, the list holds pieces such as "secret.person" and "guest-secret", so a
    // shortened address or id in the log is caught too.
    for (const std::string& secret :
         {email, std::string("secret.person"), password, std::string("newsecret99"), session, guest,
          std::string("guest-secret"), content, token, signature})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  // A request's line is written once its answer is sent, so lines of requests made one after the
  // other may swap places under load: look for the sign-up's line, not at the first one.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("POST /v1/signup 201 ", 0) == 0;
  })) << log.front();
  // The board's name is replaced, but the rest of the route stays readable.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("GET /v1/leaderboards/-/scores ", 0) == 0;
  }));
}

TEST_P(ServiceTest, SchemaIsMigratedOnceAndNewerSchemasAreRefused) {
  EXPECT_EQ(s.service->store().SchemaVersion(), backend::Store::kSchemaVersion);
  std::string ada = s.Account("ada@example.org");
  // The service is stopped before its store is opened a second time and then edited from outside.
  s.service->Stop();
  {
    // Opening a store that is already up to date must leave its version and its data alone. The
    // block closes it again before the direct edit below.
    auto reopened = backend::OpenStore(s.database, 1);
    EXPECT_EQ(reopened->SchemaVersion(), backend::Store::kSchemaVersion);
    EXPECT_TRUE(reopened->FindAccount("ada@example.org").has_value()) << "data kept";
  }
  if (GetParam() == StoreKind::Sqlite) {
    // The file may be read and written by its owner only.
    EXPECT_EQ(storage_test::ModeOf(s.database), 0600u) << "password hashes are private";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(s.database.c_str(), &db), SQLITE_OK);
    // Version 99 stands for a store written by a newer program.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  } else {
    pqxx::connection c(s.database.substr(3));
    // A transaction that has to be committed: without commit() the update would be rolled back and
    // the store would open normally.
    pqxx::work w(c);
    w.exec("UPDATE schema_version SET version = 99");
    w.commit();
  }
  // A schema newer than the program knows must be refused, not used or migrated.
  EXPECT_THROW(backend::OpenStore(s.database, 1), std::runtime_error);
}

// Runs every test above once per store; the last argument names the runs, as in
// Stores/ServiceTest.FileBodiesAreCapped/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return StoreName(info.param); });

}  // namespace
}  // namespace backend_test
