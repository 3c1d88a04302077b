#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace Engine {

// An object hierarchy kept outside every scene, to be copied with Runtime::Instantiate.
// Its objects get no lifecycle calls; it lives as long as its owner keeps it, so it
// survives scene loads.
class Template {
public:
    explicit Template(std::string name) : root(std::make_unique<GameObject>(std::move(name))) {}

    GameObject& Root() const { return *root; }

private:
    std::unique_ptr<GameObject> root;
};

} // namespace Engine
