// What the suite's command-line programs share: reading a whole file. (The way
// main ends on a fatal error is data/fatal.h's run_program.)
#pragma once

#include <string>

namespace league {

// The bytes of a file; a file that cannot be read ends the program.
std::string read_text_file(const std::string& path);

}  // namespace league
