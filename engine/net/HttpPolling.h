#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/net/HttpClient.h"

namespace Engine {

// Polls an HTTP client once a frame, with the input backends: the answers that came in
// since the last frame reach their handlers before this frame's Update. A polling that
// awaits the answers first hands every request out in the frame after it was sent, however
// long the network took (for runs whose frames do not follow the wall clock).
class HttpPolling final : public FrameSystem {
public:
    enum class Answers { AsTheyCome, Awaited };

    explicit HttpPolling(HttpClient& httpClient, Answers answers = Answers::AsTheyCome)
        : client(httpClient), awaitAnswers(answers == Answers::Awaited) {}
    void PollInput() override {
        if (awaitAnswers) {
            client.AwaitAll();
        }
        client.Poll();
    }

private:
    HttpClient& client;
    bool awaitAnswers;
};

} // namespace Engine
