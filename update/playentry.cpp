#include "update/playentry.h"

#include "update/program.h"

namespace league {

// Placeholder until the play list and form are in: the option returns at once.
void ENTERPLAYS(UpdateProgram& program) { (void)program; }

}  // namespace league
