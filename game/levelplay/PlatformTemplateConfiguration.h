#pragma once

#include "engine/core/EngineObject.h"
#include "game/levelplay/PlatformController.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <vector>

namespace Velmora {

// The tile templates of one difficulty; one is picked at random for each tile.
class PlatformTemplateConfiguration {
public:
    PlatformTemplateConfiguration() = default;
    PlatformTemplateConfiguration(Velmora::PlatformDifficulty difficulty,
                                  std::vector<Engine::Ref<PlatformController>> templates)
        : platformDifficulty(difficulty), platformControllerTemplates(std::move(templates)) {}

    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }
    const std::vector<Engine::Ref<PlatformController>>& PlatformControllerTemplates() const {
        return platformControllerTemplates;
    }

private:
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;
    std::vector<Engine::Ref<PlatformController>> platformControllerTemplates;
};

} // namespace Velmora
