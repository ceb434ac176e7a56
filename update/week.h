// Option 3, "CHANGE CURRENT WEEK": sets the current week on a hard-disk
// installation and reloads the week's plays and drafted players.
#pragma once

#include <string>

namespace league {

struct UpdateProgram;

// A week answer is valid when it is one or more digits only (a leading zero
// stays) and its value lies from 1 to 20. The week becomes part of the play file's
// name, so no other character may pass.
bool valid_week_answer(const std::string& answer);

void change_week_option(UpdateProgram& program);

}  // namespace league
