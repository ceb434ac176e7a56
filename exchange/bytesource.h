// Streaming byte sources for the outside files the suite reads: a file read in
// chunks, plain or gzip-compressed (recognised by its first two bytes), so that
// memory does not grow with the file.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace league {

// Bad outside input: the message names the file (and line where there is one).
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file, inflated on the way when it is gzip-compressed (several gzip members
// one after the other are read as one stream, zero bytes padding the file
// behind the last member are its end), handed out chunk by chunk as the
// CSV reader pulls it (a CsvSource: pass it with std::ref). A file that cannot be
// opened or read, or a compressed stream that is damaged or ends early, throws
// InputError naming the file.
class FileByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource();
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  // Fills at most `capacity` bytes of `buffer`; 0 at the end of the stream.
  std::size_t operator()(char* buffer, std::size_t capacity);

  bool compressed() const { return compressed_; }
  // Bytes of the file itself read so far, and its size (for a progress bar).
  std::int64_t file_bytes_read() const { return file_read_; }
  std::int64_t file_size() const { return file_size_; }

 private:
  std::size_t read_file(char* into, std::size_t size);
  std::size_t inflate_into(char* buffer, std::size_t capacity);
  // After a member's end: true when only zero bytes are left in the file.
  bool skip_zero_padding();
  [[noreturn]] void fail(const std::string& what) const;

  struct Inflater;
  std::string path_;
  int fd_ = -1;
  bool compressed_ = false;
  bool file_done_ = false;
  std::int64_t file_read_ = 0;
  std::int64_t file_size_ = 0;
  std::vector<char> in_;
  std::size_t pending_ = 0;  // plain file: bytes of in_ read to recognise the file
  std::size_t taken_ = 0;    // ... and how many of them were handed out
  std::unique_ptr<Inflater> inflater_;
};

}  // namespace league
