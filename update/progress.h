// The progress box of update's loading and update passes: "AT PLAYER" and the
// player's name (20 characters) in window 2, scheme MESSAGESCHEME, not abortable;
// closed when the object goes.
#pragma once

#include <string>

namespace league {

struct UpdateProgram;

class PlayerProgress {
 public:
  PlayerProgress(UpdateProgram& program, const std::string& title);
  ~PlayerProgress();
  PlayerProgress(const PlayerProgress&) = delete;
  PlayerProgress& operator=(const PlayerProgress&) = delete;

  void show(const std::string& name);

 private:
  UpdateProgram& program_;
  int column_ = 0;
};

}  // namespace league
