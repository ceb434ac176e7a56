// The read-only record view: any bytes as FRAN.DAT, PLAYER.DAT or PLAY.n (the
// first byte chooses, modulo 3) are seen as the record layer sees them on disk:
// the same count and, record by record, the same fields.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/league.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/text.h"
#include "tests/fuzz/fuzz_league.h"

namespace {

struct RecordKind {
  std::string name;
  long L;
  std::string spec;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace league;
  if (size == 0) return 0;
  const RecordKind kinds[] = {{fran::FILENAME, fran::LENGTH, fran::SPEC},
                              {player::FILENAME, player::LENGTH, player::SPEC},
                              {"PLAY.1", play::LENGTH, play::SPEC}};
  const RecordKind& kind = kinds[data[0] % 3];
  const std::string bytes(fuzz::as_text(data + 1, size - 1));
  fuzz::write_league({{kind.name, bytes}});
  const std::optional<RecordView> view = RecordView::read(kind.name, kind.name, kind.L, kind.spec);
  if (view.has_value() == bytes.empty()) std::abort();  // an empty input removes the file
  if (!view) return 0;
  if (view->file_bytes() != static_cast<long>(bytes.size())) std::abort();
  Files files(1, "*");
  std::string offsets;
  files.OPENFILE(kind.name, 2, offsets, kind.spec, kFieldWidthDigits);
  if (view->count() != files.record_count(2, kind.L)) std::abort();
  if (!view->raw(0).empty() || !view->raw(view->count() + 1).empty()) std::abort();
  const int fields = field_count(kind.spec, kFieldWidthDigits);
  for (long n = 1; n <= view->count(); ++n) {
    if (static_cast<long>(view->raw(n).size()) != kind.L) std::abort();
    for (int k = 1; k <= fields; ++k) {
      const std::string field = view->field(n, k);
      if (field != files.GETFIELD(2, kind.L, n, k, offsets, kind.spec, kFieldWidthDigits)) std::abort();
      if (TRIM(view->padded_field(n, k)) != TRIM(field)) std::abort();
    }
  }
  files.close_all();
  return 0;
}
