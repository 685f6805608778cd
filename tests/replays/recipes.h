// The recipes of the recorded games in tests/replays: for each, the seed and
// a director that decides every frame's input from the game's state, leaving
// to the built-in player what the recipe does not script itself. A director
// also watches for the moments its recording exists to show, so that a
// regenerated recording that no longer shows one of them is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/app/autoplay/autoplayer.h"
#include "frame/app/input_file.h"
#include "frame/loop/game_state.h"

namespace ostravik {

class Director {
 public:
  virtual ~Director() = default;

  // The input for the coming frame, given the state the last frame left.
  FrameInput Next(const GameState& game);
  // True once everything the recording is for has been played.
  virtual bool Done() const = 0;
  // What the recording should have shown and has not.
  std::vector<std::string> Missing() const;

 protected:
  // Called before Decide with the same state.
  virtual void Watch(const GameState& game) = 0;
  virtual FrameInput Decide(const GameState& game) = 0;

  void Expect(const std::string& moment) { goals_.push_back({moment, false}); }
  void Saw(const std::string& moment);
  // Title frames that began a new play-through so far.
  int returns_to_title() const { return returns_; }

  Autoplayer player;

 private:
  struct Goal {
    std::string moment;
    bool seen;
  };
  std::vector<Goal> goals_;
  bool left_title_ = false;
  int returns_ = 0;
};

struct Recipe {
  std::string name;
  uint32_t seed;
  std::function<std::unique_ptr<Director>()> make;
};

const std::vector<Recipe>& Recipes();

}  // namespace ostravik
