#include "engine/core/GameLoop.h"

int main() {
  engine::Scene scene;
  engine::GameLoop loop(scene);
  loop.RunFrames(1);
  return 0;
}
