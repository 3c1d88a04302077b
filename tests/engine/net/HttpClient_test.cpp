// The do-nothing HTTP backend: with no network every request is answered as an unreachable
// server would answer it, on the main thread at a poll, never inside Get.
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(NullHttpClientTest, AnswersEveryRequestOnceAtTheNextPollWithNoStatus) {
    NullHttpClient client;
    std::vector<std::string> answered;
    const auto record = [&answered](std::string name) {
        return [&answered, name](const HttpResponse& response) {
            answered.push_back(name + " " + std::to_string(response.status) + " '" + response.body + "'");
        };
    };
    client.Get("https://example.invalid/a", record("a"));
    client.Get("https://example.invalid/b", record("b"));
    EXPECT_THAT(answered, IsEmpty()) << "answered inside Get";

    client.Poll();
    EXPECT_THAT(answered, ElementsAre("a 0 ''", "b 0 ''"));
    client.Poll();
    EXPECT_THAT(answered, ElementsAre("a 0 ''", "b 0 ''")) << "a request was answered twice";
}

TEST(NullHttpClientTest, ARequestMadeByAHandlerIsAnsweredAtTheFollowingPoll) {
    NullHttpClient client;
    int retries = 0;
    int answers = 0;
    client.Get("https://example.invalid/first", [&](const HttpResponse&) {
        ++answers;
        client.Get("https://example.invalid/retry", [&](const HttpResponse&) { ++retries; });
    });
    client.Poll();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(retries, 0);
    client.Poll();
    EXPECT_EQ(retries, 1);
}

} // namespace
} // namespace Engine::Testing
