/*
 * Both routines end in a thrown FatalError; fatal_os builds its text from strerror and leaves the
 * status at 1.
 */
#include "data/fatal.h"

#include <cstring>

namespace league {

void fatal(std::string message, int exit_status) {
  throw FatalError(std::move(message), exit_status);
}

void fatal_os(std::string_view operation, std::string_view file, int error_number) {
  std::string text;
  text.append(operation).append(" ").append(file).append(": ").append(std::strerror(error_number));
  fatal(std::move(text));
}

}  // namespace league
