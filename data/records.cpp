/*
 * Maps numbered fixed-length records onto byte ranges of open files and reads or writes them there
 * with positioned calls. A file has to be opened under its number before its records are read or
 * written, since the descriptor comes from the table. Writes of data records first let a short
 * last record be filled, then go through write_at, which flags the file; the next boundary or
 * close syncs flagged files and clears the flag. Whole-file replacements, renames and removals
 * work by path, outside that table. Deleted records form a linked list whose head lies in the file
 * numbered sysfile_.
 */
#include "data/records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"
#include "data/text.h"

namespace league {

namespace {

constexpr int kOffsetEntry = 4;  // characters per offset-table entry
constexpr int kHeadChars = 4;    // characters of a chain head and of a chain link

// Negative lengths become 0; a plain cast would turn L - 2 for L = 1 into a huge size.
std::size_t size(long n) {
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Byte position of column `column` (1-based) of record n.
long record_byte(long L, long n, long column) {
  // With L = 100, column 5 of record 3 lies at byte 2 * 100 + 4 = 204.
  return (n - 1) * L + column - 1;
}

// Start column of field k from the offset table; 0 when the table has no entry k.
long field_column(std::string_view offsets, int k) {
  // Entry 3 starts at character 8. For k = 0 the product wraps around, but the next line tests k <
  // 1 before the position is used.
  const std::size_t at = static_cast<std::size_t>(k - 1) * kOffsetEntry;
  if (k < 1 || at >= offsets.size()) return 0;
  return std::lround(VAL(offsets.substr(at, kOffsetEntry)));
}

std::string_view slice(std::string_view text, long column, int width) {
  // The start is tested because substr throws when it lies beyond the text; a width that runs past
  // the end is merely shortened.
  if (column < 1 || size(column - 1) >= text.size()) return {};
  return text.substr(size(column - 1), size(width));
}

int open_for_update(const std::string& path, const std::string& name, OpenMode mode) {
  const int flags = O_RDWR | (mode == OpenMode::create_when_missing ? O_CREAT : 0);
  const int fd = open_checked(path, flags, name);
  if (fd < 0) fatal_os("open", name, errno);
  return fd;
}

}  // namespace

// ---- Field specs -----------------------------------------------------------------

int field_count(std::string_view spec, int width_digits) {
  if (width_digits < 1) return 0;
  // Half a width is added before dividing, so a spec that lost a trailing character keeps its last
  // field: 7 characters at width 2 give (7 + 1) / 2 = 4.
  return static_cast<int>((spec.size() + size(width_digits) / 2) / size(width_digits));
}

int field_width(std::string_view spec, int width_digits, int k) {
  return MIDD(spec, k, width_digits);
}

// Each entry is the sum of the widths before it plus 1: widths 20, 5 and 3 give the columns 1, 21
// and 26. The last width is not added because no entry follows it, and a column has to fit into
// four characters.
std::string offset_table(std::string_view spec, int width_digits) {
  std::string table = LJUST("1", kOffsetEntry);
  long column = 1;
  const int fields = field_count(spec, width_digits);
  for (int k = 1; k < fields; ++k) {
    column += field_width(spec, width_digits, k);
    table += LJUST(FSTR(static_cast<double>(column)), kOffsetEntry);
  }
  return table;
}

std::string RECFIELD(std::string_view record, std::string_view offsets, std::string_view spec, int width_digits,
                     int k) {
  // A field without a table entry gets column 0, for which slice returns the empty text.
  return TRIM(slice(record, field_column(offsets, k), field_width(spec, width_digits, k)));
}

// ---- The open-file table -----------------------------------------------------------

Files::Files(int sysfile, std::string delmark, DriveMap drives)
    : sysfile_(sysfile), delmark_(std::move(delmark)), drives_(std::move(drives)) {}

Files::Files(const HandOver& block) : Files(block.SYSFILE, block.DELMARK, DriveMap(block)) {}

// Descriptors are closed without a sync and without looking at errors, so close_all or
// sync_written_files has to run earlier if the changes must be on disk.
Files::~Files() {
  for (auto& [number, open] : open_) ::close(open.fd);
}

void Files::open(const std::string& name, int fileno, OpenMode mode) {
  close(fileno);
  const auto path = drives_.host_path(name);
  // A name the drive map cannot place is reported like a missing file.
  if (!path) fatal_os("open", name, ENOENT);
  // A new entry starts with both flags false, so the first record write checks the end of the file
  // afresh.
  open_[fileno] = OpenFile{open_for_update(*path, name, mode), name};
}

bool Files::is_open(int fileno) const {
  return open_.count(fileno) != 0;
}

const Files::OpenFile& Files::file(int fileno) const {
  const auto found = open_.find(fileno);
  if (found == open_.end()) fatal("file number " + std::to_string(fileno) + " is not open");
  return found->second;
}

// The writable twin of the lookup above, needed where the flags of an entry change.
Files::OpenFile& Files::file(int fileno) {
  const auto found = open_.find(fileno);
  if (found == open_.end()) fatal("file number " + std::to_string(fileno) + " is not open");
  return found->second;
}

const std::string& Files::name(int fileno) const {
  return file(fileno).name;
}

long Files::length(int fileno) const {
  const OpenFile& f = file(fileno);
  struct stat st {};
  // The size is asked of the system at each call, so it includes what write_at has just appended.
  if (::fstat(f.fd, &st) != 0) fatal_os("stat", f.name, errno);
  return static_cast<long>(st.st_size);
}

long Files::record_count(int fileno, long L) const {
  return records_in(length(fileno), L);
}

std::string Files::read_at(int fileno, long pos, long n) const {
  const OpenFile& f = file(fileno);
  std::string bytes(size(n), '\0');
  std::size_t done = 0;
  // One pread may deliver less than asked; `done` moves the buffer and the file position forward
  // together.
  while (done < bytes.size()) {
    const ssize_t got = ::pread(f.fd, bytes.data() + done, bytes.size() - done, pos + static_cast<long>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fatal_os("read", f.name, errno);
    if (got == 0) break;  // end of file
    done += static_cast<std::size_t>(got);
  }
  // Cuts off the part that was not read, so a caller recognises the end of the file by a short
  // result.
  bytes.resize(done);
  return bytes;
}

std::optional<WriteFault> Files::take_fault() {
  if (!fault_) return std::nullopt;
  // Counts down once per counted step: with nth = 3 two calls return nothing and the third returns
  // the fault, which is then used up.
  if (--fault_->nth > 0) return std::nullopt;
  const WriteFault fault = *fault_;
  fault_.reset();
  return fault;
}

void Files::write_at(int fileno, long pos, std::string_view bytes) {
  OpenFile& f = file(fileno);
  // Set even when `bytes` is empty, so such a write also makes the file take part in the next
  // boundary.
  f.written = true;
  std::size_t end = bytes.size();
  const auto fault = take_fault();
  if (fault) end = std::min(end, fault->partial);
  std::size_t done = 0;
  while (done < end) {
    const ssize_t put = ::pwrite(f.fd, bytes.data() + done, end - done, pos + static_cast<long>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) fatal_os("write", f.name, errno);
    // A write that makes no progress would keep this loop running for good, so it is reported as a
    // full disk.
    if (put == 0) fatal_os("write", f.name, ENOSPC);
    done += static_cast<std::size_t>(put);
  }
  // The signal comes after the partial bytes; if the process survives it, the next line still ends
  // the write as refused.
  if (fault && fault->signal != 0) ::raise(fault->signal);
  if (fault) fatal_os("write", f.name, fault->error);
}

void Files::close(int fileno) {
  const auto found = open_.find(fileno);
  if (found == open_.end()) return;
  if (found->second.written) sync(found->second);
  // The copy keeps descriptor and name usable after the erase. The entry goes before the close, so
  // the destructor cannot close the same descriptor a second time.
  const OpenFile closing = found->second;
  open_.erase(found);
  if (::close(closing.fd) != 0 && errno != EINTR) fatal_os("close", closing.name, errno);
}

void Files::close_all() {
  // Syncing all files together first calls the observer once; close alone syncs without calling
  // it, and then finds no file still flagged.
  sync_written_files();  // the program's last boundary
  while (!open_.empty()) close(open_.begin()->first);
}

// ---- Files replaced whole -------------------------------------------------------------

void Files::replace_file(const std::string& name, std::string_view bytes) {
  // A name without a mapping is taken as a host path itself.
  const std::string host = drives_.host_path(name).value_or(name);
  const std::filesystem::path path(host);
  const std::string directory = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  for (const std::string& leftover : atomic_leftovers(directory, {path.filename().string()})) {
    // A leftover that vanished since it was listed is no error.
    if (::unlink(leftover.c_str()) != 0 && errno != ENOENT) fatal_os("delete", leftover, errno);
  }
  // The fault is taken once for the whole replacement, after the leftovers are gone, so their
  // removal does not count as a write.
  if (const std::optional<WriteFault> fault = take_fault()) {
    write_file_atomically(host, bytes, ReplacementFault{fault->partial, fault->error, fault->signal});
  } else {
    write_file_atomically(host, bytes);
  }
  if (sync_observer_) sync_observer_();
}

void Files::remove_durably(const std::string& name) {
  const std::string host = drives_.host_path(name).value_or(name);
  if (::unlink(host.c_str()) != 0) {
    // Nothing changed, so neither the directory sync nor the observer is needed.
    if (errno == ENOENT) return;
    fatal_os("delete", name, errno);
  }
  // The removal is a change of the directory, so only syncing the directory makes it last through
  // a power cut.
  if (const int failed = sync_directory_of(host); failed != 0) fatal_os("sync the directory of", name, failed);
  if (sync_observer_) sync_observer_();
}

// ---- A change of many whole files ------------------------------------------------------

namespace {

// The fault a counted step meets: a kill raises its signal, any other fault is
// the step's refusal.
void meet_fault(const std::optional<WriteFault>& fault, const std::string& shown) {
  if (!fault) return;
  if (fault->signal != 0) ::raise(fault->signal);
  fatal_os("write", shown, fault->error);
}

}  // namespace

// Syncs the file's own contents only, not the directory entry that names it.
void Files::write_new_file(const std::string& host_path, std::string_view bytes, const std::string& shown) {
  const std::optional<WriteFault> fault = take_fault();
  // O_EXCL makes an existing file an error instead of overwriting it.
  const int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) fatal_os("create", shown, errno);
  const std::size_t end = fault ? std::min(bytes.size(), fault->partial) : bytes.size();
  std::size_t done = 0;
  while (done < end) {
    const ssize_t put = ::write(fd, bytes.data() + done, end - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // errno is kept before the close below, which may change it.
      const int error = put < 0 ? errno : ENOSPC;
      ::close(fd);
      fatal_os("write", shown, error);
    }
    done += static_cast<std::size_t>(put);
  }
  if (fault) {
    if (fault->signal == 0) ::close(fd);
    meet_fault(fault, shown);
  }
  if (syncing_ && ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    fatal_os("sync", shown, error);
  }
  if (::close(fd) != 0 && errno != EINTR) fatal_os("close", shown, errno);
}

void Files::rename_counted(const std::string& from, const std::string& to, const std::string& shown) {
  // The fault is met before the rename, so an injected one leaves both names as they were; its
  // partial byte count plays no part here.
  meet_fault(take_fault(), shown);
  if (const int error = rename_durably(from, to)) fatal_os("rename", shown, error);
}

void Files::remove_counted(const std::string& host_path, const std::string& shown) {
  meet_fault(take_fault(), shown);
  // Unlike unlink, remove also deletes an empty directory.
  if (::remove(host_path.c_str()) != 0) {
    if (errno == ENOENT) return;
    fatal_os("delete", shown, errno);
  }
  if (const int failed = sync_directory_of(host_path); failed != 0) fatal_os("sync the directory of", shown, failed);
}

// ---- Durability boundary -----------------------------------------------------------

void Files::sync(OpenFile& f) {
  // Cleared before the test of syncing_, so a boundary forgets the writes even when syncing is
  // off.
  f.written = false;
  if (!syncing_) return;
  int result;
  do {
    result = ::fdatasync(f.fd);
  } while (result != 0 && errno == EINTR);
  if (result != 0) fatal_os("sync", f.name, errno);
}

void Files::sync_written_files() {
  bool synced = false;
  for (auto& [number, open] : open_) {
    if (!open.written) continue;
    sync(open);
    synced = true;
  }
  // Called once after the loop, so the observer sees every flagged file already synced.
  if (synced && sync_observer_) sync_observer_();
}

// ---- Whole records -----------------------------------------------------------------

long records_in(long bytes, long L) {
  if (L <= 0) return 0;
  // With L = 100, 250 bytes count as 3 records and 249 as 2.
  return (bytes + L / 2) / L;  // a file cut short by its last line end still counts it
}

// With L = 100 and 260 bytes, 200 are whole and 60 are kept, so 38 blanks and CR LF go to position
// 260. Below L = 3 there is no room for text before the line end.
std::optional<RecordCompletion> last_record_completion(long bytes, long L) {
  if (L < 3) return std::nullopt;
  const long whole_part = bytes / L * L;
  const long rest = bytes - whole_part;
  // The second test catches a tail under half a record: 249 bytes count as 2 records, which the
  // whole part already holds.
  if (rest == 0 || records_in(bytes, L) * L == whole_part) return std::nullopt;
  // The cap at L - 2 lets a lone surviving CR be overwritten: 299 bytes give position 298 and just
  // CR LF.
  const long kept = std::min(rest, L - 2);
  return RecordCompletion{whole_part + kept, std::string(size(L - 2 - kept), ' ') + "\r\n"};
}

// Without this, a write behind a short record would leave a gap that reads as zero bytes: with L =
// 100 and 260 bytes, record 4 starts at 300.
void Files::make_last_record_whole(int fileno, long L, long pos) {
  OpenFile& f = file(fileno);
  if (f.whole_records || L < 3) return;
  const long bytes = length(fileno);
  const std::optional<RecordCompletion> completion = last_record_completion(bytes, L);
  // Returns with the flag still unset, so a later write into or behind the short record checks
  // again.
  if (completion && pos < bytes / L * L) return;  // the write lies before the short record
  f.whole_records = true;
  if (completion) write_at(fileno, completion->at, completion->bytes);
}

// ---- Record operations -------------------------------------------------------------

void Files::OPENFILE(const std::string& name, int fileno, std::string& offsets, const std::string& spec,
                     int width_digits) {
  open(name, fileno);
  offsets = offset_table(spec, width_digits);
}

void Files::GETDATA(std::vector<std::string>& fields, int fileno, long L, long n, int width_digits,
                    const std::string& spec) {
  const int count = field_count(spec, width_digits);
  // One element more than the fields, for the raw record. The array never shrinks, so elements
  // beyond the field count keep their old values.
  if (fields.size() < size(count + 1)) fields.resize(size(count + 1));
  fields[0] = read_at(fileno, record_byte(L, n, 1), L);
  // Columns are summed from the widths here, so no offset table is needed.
  long column = 1;
  for (int k = 1; k <= count; ++k) {
    const int width = field_width(spec, width_digits, k);
    fields[size(k)] = TRIM(slice(fields[0], column, width));
    column += width;
  }
}

void Files::PUTDATA(std::vector<std::string>& fields, int fileno, long L, long n, int width_digits,
                    const std::string& spec) {
  const int count = field_count(spec, width_digits);
  std::string image;
  image.reserve(size(L));
  for (int k = 1; k <= count; ++k) {
    const std::string value = size(k) < fields.size() ? fields[size(k)] : std::string();
    image += LJUST(value, field_width(spec, width_digits, k));
  }
  // Fields wider than the record are cut, so a write never reaches into the next record.
  const std::size_t text_bytes = size(L - 2);
  image.resize(text_bytes, ' ');
  image += "\r\n";
  // Matters only for L below 2, where CR LF alone is longer than the record.
  image.resize(size(L));
  make_last_record_whole(fileno, L, record_byte(L, n, 1));
  write_at(fileno, record_byte(L, n, 1), image);
  // The raw text of an earlier read no longer matches the record in the file.
  if (!fields.empty()) fields[0].clear();
}

std::string Files::GETFIELD(int fileno, long L, long n, int k, const std::string& offsets, const std::string& spec,
                            int width_digits) {
  const long column = field_column(offsets, k);
  if (column < 1) return {};
  return TRIM(read_at(fileno, record_byte(L, n, column), field_width(spec, width_digits, k)));
}

void Files::PUTFIELD(const std::string& value, int fileno, long L, long n, int k, const std::string& offsets,
                     const std::string& spec, int width_digits) {
  const long column = field_column(offsets, k);
  // A field without a table entry is skipped silently and nothing is written.
  if (column < 1) return;
  make_last_record_whole(fileno, L, record_byte(L, n, column));
  write_at(fileno, record_byte(L, n, column), LJUST(value, field_width(spec, width_digits, k)));
}

// ---- Free-record chain -------------------------------------------------------------

namespace {

// A chain head of SYSTEMP.DAT; a file too short to hold it ends the program.
std::string read_head(const Files& files, long head_pos) {
  const std::string head = files.read_at(files.sysfile(), head_pos, kHeadChars);
  if (head.size() < kHeadChars) {
    fatal(files.name(files.sysfile()) + " is too short for the free-record chain head at position " +
          std::to_string(head_pos));
  }
  return head;
}

}  // namespace

void Files::FREEREC(int fileno, long n, long L, long head_pos) {
  const std::string old_head = read_head(*this, head_pos);
  make_last_record_whole(fileno, L, record_byte(L, n, 1));
  // The link is written before the head. Stopped in between, the old head still leads to an intact
  // chain; the other order could leave it pointing at a record without a link. With head 7,
  // freeing record 12 puts the mark and 7 into it, and the head becomes 12.
  write_at(fileno, record_byte(L, n, 1), LJUST(delmark_, 1) + old_head);
  write_at(sysfile_, head_pos, LJUST(FSTR(static_cast<double>(n)), kHeadChars));
}

long Files::NEWREC(int fileno, long L, long head_pos, long count) {
  const long first = std::lround(VAL(read_head(*this, head_pos)));
  // A head of blanks, as clear_chain writes it, stands for an empty chain.
  if (first <= 0) return count + 1;
  // Columns 2 to 5 hold the link; the padding makes sure all four characters of the head are
  // replaced. The record itself keeps its deletion mark until the caller writes it.
  const std::string next = LJUST(read_at(fileno, record_byte(L, first, 2), kHeadChars), kHeadChars);
  write_at(sysfile_, head_pos, next);
  return first;
}

void Files::clear_chain(long head_pos) {
  write_at(sysfile_, head_pos, std::string(kHeadChars, ' '));
}

bool record_is_deleted(std::string_view raw, std::string_view delmark) {
  // Both emptiness tests have to come first, as front() on an empty text is undefined.
  return !delmark.empty() && !raw.empty() && raw.front() == delmark.front();
}

bool Files::is_deleted(std::string_view raw) const {
  return record_is_deleted(raw, delmark_);
}

long load_records(Files& files, const RecordLoad& load) {
  // Has to precede the loop: FREEREC links to the head it finds, so an old head would tie the new
  // chain to the old one.
  if (load.rebuild_chain) files.clear_chain(load.head_pos);
  // An unset function must not be called, since an empty std::function throws.
  const auto wanted = [&load](long r) { return !load.wanted || load.wanted(r); };
  const auto room = [&load] { return !load.room || load.room(); };
  long left_out = 0;
  for (long r = 1; r <= load.count; ++r) {
    const std::optional<std::string> raw = load.read(r);
    if (!raw) break;
    const bool deleted = files.is_deleted(*raw);
    // Once one record is left out, all later ones are passed over. If room ends before live record
    // 4, with 5 deleted and 6 live and both live ones wanted, the result is 2 and record 5 stays
    // off the chain. An unwanted live record met before that is taken even without room.
    if (left_out > 0 || (!deleted && !room() && wanted(r))) {
      if (!deleted && wanted(r)) ++left_out;
      continue;
    }
    if (!deleted) {
      load.take(r);
    } else if (load.rebuild_chain) {
      files.FREEREC(load.fileno, r, load.L, load.head_pos);
    }
  }
  return left_out;
}

}  // namespace league
