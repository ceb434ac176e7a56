#include "toolkit/demo/dump_console.h"

#include <cstdio>
#include <fstream>

#include "toolkit/virtual_console.h"

namespace league::demo {

void DumpConsole::present(const VideoBuffer& screen) {
  inner_.present(screen);
  // Written beside and renamed, so a reader never sees half a dump.
  auto partial = dump_file_;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << golden_dump(screen);
  }
  std::rename(partial.c_str(), dump_file_.c_str());
}

}  // namespace league::demo
