// What the suite's command-line programs share: reading a whole file, and the
// way main ends on a fatal error (one clear line on stderr, a non-zero status).
#pragma once

#include <functional>
#include <string>

namespace league {

// The bytes of a file; a file that cannot be read ends the program.
std::string read_text_file(const std::string& path);

// Runs body and returns its exit status; a FatalError becomes the line
// "PROGRAM: message" on stderr and the error's status, any other exception the
// line "PROGRAM: what" and status 1.
int run_program(const std::string& program, const std::function<int()>& body);

}  // namespace league
