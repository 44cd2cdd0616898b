// The server's failures reach the game as the embedded backend's errors: the same sources,
// codes and texts, wrapped by the request ("Sign-in failed: ..."); anything else is a Failure
// (code 1) of the service that was asked.

#include <gtest/gtest.h>

#include <functional>

#include "services/ServicesRuntime.h"
#include "tests/services/network/NetworkTestRuntime.h"
#include "tests/services/network/StubGameServer.h"
#include "tests/services/network/StubServer.h"

namespace {

using services::ErrorSource;
using testing_support::Await;
using testing_support::ServerSettings;

// Starts one request and returns its error (nullptr on success) and text.
using Request = std::function<std::pair<services::ErrorPtr, std::string>(services::ServicesRuntime&)>;

// Sends the same few requests through a ServicesRuntime and compares the error's source, code and
// text with what the game expects. The first test plays fixed HTTP answers from a stub server; the
// second runs each request on an embedded and a networked runtime and wants equal results. A
// Request takes the runtime as its argument, so one request can be run against either. Outcome
// waits for the task and then reduces it to its error and text, whatever its result type, which
// lets sign-ins, reads and writes share one table.
template <class T>
std::pair<services::ErrorPtr, std::string> Outcome(const services::Task<T>& task) {
  Await(task);
  return {task.ExceptionPtr(), task.ExceptionText()};
}

// The requests use fixed addresses and paths because the expected texts quote the path: a failed
// kWrite has to say Write of "leaderboard/Ann/score" failed.
const Request kSignIn = [](services::ServicesRuntime& r) { return Outcome(r.Auth()->SignInWithEmailAsync("a@b.c", "x")); };
const Request kRead = [](services::ServicesRuntime& r) {
  return Outcome(r.DefaultDatabase().GetReference("leaderboard").GetValueAsync());
};
const Request kWrite = [](services::ServicesRuntime& r) {
  return Outcome(r.DefaultDatabase().GetReference("leaderboard/Ann/score").SetValueAsync(3));
};
// Writes only where no node exists, which is the request that a server answers with 409 when the
// name is taken.
const Request kReserve = [](services::ServicesRuntime& r) {
  return Outcome(r.DefaultDatabase().GetReference("usernames/Ann").SetValueIfAbsentAsync(""));
};
const Request kDevice = [](services::ServicesRuntime& r) { return Outcome(r.DeviceSignIn()->SignInAsync()); };

TEST(ErrorMappingTest, EachAnswerBecomesTheErrorTheGameKnows) {
  // One canned answer and the error it must become. An error whose source is "auth" or "database"
  // keeps its code, while one from "request", or an answer without a readable error, becomes code
  // 1 of the service asked: a 413 on kWrite gives Database, 1, with the 413 only in the text. A
  // null text marks a 200 answer that cannot be used, where only the start of the message is
  // fixed.
  struct Case {
    const char* name;
    Request request;
    int status;
    const char* body;
    ErrorSource source;
    int code;
    const char* text;
  } cases[] = {
      {"wrong password", kSignIn, 400, R"({"error":{"source":"auth","code":12,"message":"The password is wrong."}})",
       ErrorSource::Authentication, 12, "Sign-in failed: The password is wrong."},
      {"rate limited sign-in", kSignIn, 429,
       R"({"error":{"source":"auth","code":13,"message":"Too many requests; try again later."}})",
       ErrorSource::Authentication, 13, "Sign-in failed: Too many requests; try again later."},
      {"an auth code without a text takes the service's wording", kSignIn, 400,
       R"({"error":{"source":"auth","code":37}})", ErrorSource::Authentication, 37,
       "Sign-in failed: An email address must be given."},
      {"name already reserved", kReserve, 409,
       R"({"error":{"source":"database","code":3,"message":"\"usernames/Ann\" already exists"}})",
       ErrorSource::Database, 3, "Write of \"usernames/Ann\" failed: \"usernames/Ann\" already exists"},
      {"another player's entry", kWrite, 403, R"({"error":{"source":"database","code":4,"message":"Permission denied"}})",
       ErrorSource::Database, 4, "Write of \"leaderboard/Ann/score\" failed: Permission denied"},
      {"a refused request", kWrite, 413, R"({"error":{"source":"request","code":413,"message":"too large"}})",
       ErrorSource::Database, 1, "Write of \"leaderboard/Ann/score\" failed: The server refused the request (HTTP 413): too large"},
      {"a server in trouble without a body", kRead, 503, "busy", ErrorSource::Database, 1,
       "Read of \"leaderboard\" failed: The server could not carry out the request (HTTP 503)."},
      {"a control character in the server's text is escaped", kRead, 500,
       "{\"error\":{\"source\":\"database\",\"code\":1,\"message\":\"bad\\nline\"}}", ErrorSource::Database, 1,
       "Read of \"leaderboard\" failed: bad\\nline"},
      {"device sign-in refused", kDevice, 503, R"({"error":{"source":"request","code":503,"message":"later"}})",
       ErrorSource::DeviceSignIn, 1, "Device sign-in failed: The server refused the request (HTTP 503): later"},
      {"a success that is not JSON", kSignIn, 200, "<html>", ErrorSource::Authentication, 1, nullptr},
      {"a success without the account", kSignIn, 200, R"({"token":"t"})", ErrorSource::Authentication, 1, nullptr},
      {"a read without its fields", kRead, 200, R"({"value":1})", ErrorSource::Database, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Server, data folder and runtime are new for each case, so no sign-in or stored file carries
    // over to the next one.
    testing_support::StubServer server;
    // The answer is set before the server starts, so even the first request the runtime sends gets
    // it.
    server.AnswerAll(c.status, c.body);
    server.Start();
    testing_support::TempDataDir dir;
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
    auto [error, text] = c.request(runtime);
    // This has to be an ASSERT, since the next lines dereference the error.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->BaseError().Source(), c.source);
    EXPECT_EQ(error->BaseError().Code(), c.code);
    // The tail of the message depends on how the answer was unreadable, so only the part before it
    // is compared.
    if (c.text) EXPECT_EQ(text, c.text);
    else EXPECT_NE(text.find("failed: The server's answer could not be read: "), std::string::npos) << text;
    // No case may leave a user signed in, not even a 200 answer to a sign-in that lacks the
    // account.
    EXPECT_FALSE(runtime.Auth()->CurrentUser());
  }
}

// The same requests against the embedded backend and against a server give the same texts.
TEST(ErrorMappingTest, TheTextsMatchTheEmbeddedBackends) {
  testing_support::StubGameServer server;
  testing_support::TempDataDir embeddedDir, networkDir;
  services::ServicesRuntime embedded(testing_support::TestSettings(embeddedDir.Path()));
  services::ServicesRuntime network(ServerSettings(networkDir.Path(), server.Url()));
  // Both backends start with the same account, so "wrong password" and "already registered" arise
  // for the same reason in each.
  for (auto* r : {&embedded, &network}) Await(r->Auth()->CreateAccountAsync("ann@example.com", "secret1"));

  // Three failing sign-ins (wrong password, empty address, unknown address), two failing
  // registrations (address taken, password too short), then a read and a write whose keys hold a
  // refused character.
  const Request requests[] = {
      [](services::ServicesRuntime& r) { return Outcome(r.Auth()->SignInWithEmailAsync("ann@example.com", "wrong")); },
      [](services::ServicesRuntime& r) { return Outcome(r.Auth()->SignInWithEmailAsync("", "x")); },
      [](services::ServicesRuntime& r) { return Outcome(r.Auth()->SignInWithEmailAsync("nobody@example.com", "x")); },
      [](services::ServicesRuntime& r) { return Outcome(r.Auth()->CreateAccountAsync("ann@example.com", "secret1")); },
      [](services::ServicesRuntime& r) { return Outcome(r.Auth()->CreateAccountAsync("bo@example.com", "abc")); },
      [](services::ServicesRuntime& r) {
        return Outcome(r.DefaultDatabase().RootReference().Child("users").Child("a.b").GetValueAsync());
      },
      [](services::ServicesRuntime& r) {
        return Outcome(r.DefaultDatabase().RootReference().Child("leaderboard").Child("x#1").SetValueAsync(1));
      },
  };
  // Taken after the account was created, so that request is not part of the count at the end.
  const int before = server.Requests();
  for (size_t i = 0; i < std::size(requests); ++i) {
    SCOPED_TRACE(i);
    auto [embeddedError, embeddedText] = requests[i](embedded);
    auto [networkError, networkText] = requests[i](network);
    // Both errors must exist before they are compared; two successes would otherwise have equal,
    // empty texts.
    ASSERT_NE(embeddedError, nullptr);
    ASSERT_NE(networkError, nullptr);
    EXPECT_EQ(networkText, embeddedText);
    EXPECT_EQ(networkError->BaseError().Source(), embeddedError->BaseError().Source());
    EXPECT_EQ(networkError->BaseError().Code(), embeddedError->BaseError().Code());
  }
  // Of the seven requests, the two with the keys "a.b" and "x#1" are refused before sending. The
  // other five reach the server, even the empty address and the short password: 7 - 2 = 5.
  EXPECT_EQ(server.Requests(), before + 5);  // refused keys never leave the computer
}

}  // namespace
