/*
 * Swaps in an environment variable's value and puts the former state back on destruction.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Velmora::Testing {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because setenv may invalidate what getenv returned.
            previous = old;
        }
        setenv(name, value, 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // An empty former value is restored as empty; unsetenv is for a variable that did not
        // exist.
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

} // namespace Velmora::Testing
