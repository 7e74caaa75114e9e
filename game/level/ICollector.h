// What a collectable gives its value to.
#pragma once

namespace game {

class ICollector {
 public:
  virtual ~ICollector() = default;
  virtual void Collect(int value) = 0;
};

}  // namespace game
