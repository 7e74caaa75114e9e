#include "game/core/states/GameStates.h"

#include "engine/core/Log.h"

namespace game {

// Written straight to the engine log, without the game's line format.
void GameOverState::Enter(BaseStateMachine& context) { engine::Log::Write(engine::LogLevel::Info, "game over"); }

}  // namespace game
