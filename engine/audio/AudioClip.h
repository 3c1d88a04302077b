#pragma once

#include <string>

namespace Engine {

// A sound or a piece of music, known to the game by its name.
class AudioClip {
public:
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    const std::string& Name() const { return name; }

private:
    std::string name;
};

} // namespace Engine
