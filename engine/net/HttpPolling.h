#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/net/HttpClient.h"

namespace Engine {

// Polls an HTTP client once a frame, with the input backends: the answers that came in
// since the last frame reach their handlers before this frame's Update.
class HttpPolling final : public FrameSystem {
public:
    explicit HttpPolling(HttpClient& httpClient) : client(httpClient) {}
    void PollInput() override { client.Poll(); }

private:
    HttpClient& client;
};

} // namespace Engine
