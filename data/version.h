// The suite's version: one number for every program, set by the build from the
// project's version.
#pragma once

namespace league {

// The version, "MAJOR.MINOR.PATCH".
const char* suite_version();

// When the program's first argument is exactly --version, prints
// "PROGRAM (league-keeper) VERSION" on standard output and returns true; the
// caller then ends with status 0 before it reads anything else.
bool answered_version(int argc, char** argv, const char* program);

}  // namespace league
