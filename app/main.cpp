// The game's executable: the game session in a window until the window is closed.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/GameSession.h"

int main() {
  engine::Log::SetFile(engine::DataFolder() + "/game.log");
  engine::App app;
  if (!app.Open()) return 1;
  game::GameSession session;
  session.AddWindowSystems(app);
  if (!session.Start()) return 1;
  app.Run(session.scene());
  return 0;
}
