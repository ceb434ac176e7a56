/*
 * Opens a file, decides from its first chunk whether it is gzip, and then hands out its bytes
 * through operator(), inflated where needed. The chunk read for that decision is not lost: a plain
 * file gives it out before reading on, and a gzip file passes it to zlib as its first input. From
 * then on zlib's next_in points into in_, so in_ is refilled only once avail_in is 0. Errors leave
 * through fail, which puts the path before the message.
 */
#include "exchange/bytesource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace league {

namespace {
constexpr std::size_t kInputChunk = 64 * 1024;
constexpr unsigned char kGzipMagic0 = 0x1f;
constexpr unsigned char kGzipMagic1 = 0x8b;
}  // namespace

struct FileByteSource::Inflater {
  z_stream stream{};
  bool member_open = false;  // inside a gzip member that has not reached its end
};

FileByteSource::FileByteSource(const std::string& path)
    : path_(path), in_(kInputChunk), inflater_(std::make_unique<Inflater>()) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(std::strerror(errno));
  struct stat status {};
  if (::fstat(fd_, &status) == 0) file_size_ = status.st_size;
  // The first bytes decide: the gzip magic number, or plain text.
  pending_ = read_file(in_.data(), in_.size());
  compressed_ = pending_ >= 2 && static_cast<unsigned char>(in_[0]) == kGzipMagic0 &&
                static_cast<unsigned char>(in_[1]) == kGzipMagic1;
  if (compressed_) {
    // 15 is zlib's largest window, and the added 16 makes it accept the gzip wrapper only.
    if (inflateInit2(&inflater_->stream, 15 + 16) != Z_OK) fail("cannot start decompression");
    inflater_->stream.next_in = reinterpret_cast<Bytef*>(in_.data());
    inflater_->stream.avail_in = static_cast<uInt>(pending_);
    // Set before any inflating, so a file that stops within its first member counts as truncated.
    inflater_->member_open = true;
    pending_ = 0;
  }
}

FileByteSource::~FileByteSource() {
  if (compressed_) inflateEnd(&inflater_->stream);
  if (fd_ >= 0) ::close(fd_);
}

void FileByteSource::fail(const std::string& what) const {
  throw InputError(path_ + ": " + what);
}

std::size_t FileByteSource::read_file(char* into, std::size_t size) {
  // Once a read has returned 0, the end is final and the descriptor is not read again.
  if (file_done_) return 0;
  for (;;) {
    const ssize_t got = ::read(fd_, into, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(std::string("read: ") + std::strerror(errno));
    if (got == 0) file_done_ = true;
    file_read_ += got;
    return static_cast<std::size_t>(got);
  }
}

std::size_t FileByteSource::operator()(char* buffer, std::size_t capacity) {
  // A zero-byte read would look like the end of the file and set file_done_.
  if (capacity == 0) return 0;
  if (compressed_) return inflate_into(buffer, capacity);
  // Plain: the bytes read to recognise the file first, then the file itself.
  if (pending_ > taken_) {
    // With 10 bytes pending and a capacity of 4, the calls give 4, 4 and 2 bytes; the next one
    // reads the file.
    const std::size_t size = std::min(capacity, pending_ - taken_);
    std::memcpy(buffer, in_.data() + taken_, size);
    taken_ += size;
    return size;
  }
  return read_file(buffer, capacity);
}

std::size_t FileByteSource::inflate_into(char* buffer, std::size_t capacity) {
  z_stream& stream = inflater_->stream;
  for (;;) {
    if (stream.avail_in == 0) {
      const std::size_t got = read_file(in_.data(), in_.size());
      stream.next_in = reinterpret_cast<Bytef*>(in_.data());
      stream.avail_in = static_cast<uInt>(got);
      // The file may end between members, but not inside one.
      if (got == 0) {
        if (inflater_->member_open) fail("the compressed stream ends early (the file is truncated)");
        return 0;
      }
    }
    if (!inflater_->member_open) {
      // Some tools pad the file behind its last member with zero bytes: they end
      // the stream. Anything else there is another gzip member.
      if (skip_zero_padding()) return 0;
      if (inflateReset(&stream) != Z_OK) fail("cannot restart decompression");
      inflater_->member_open = true;
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    // avail_out is narrower than size_t, so the cap keeps a huge capacity from being cut by the
    // cast.
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity, 1u << 30));
    const uInt offered = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR only means no progress was possible; the loop then fetches more input.
    if (status == Z_STREAM_END) {
      inflater_->member_open = false;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      fail(std::string("the compressed data is damaged") + (stream.msg ? std::string(" (") + stream.msg + ")" : ""));
    }
    const std::size_t produced = offered - stream.avail_out;
    // Returning 0 would tell the caller the stream has ended, so a pass that yields nothing, such
    // as one over an empty member, goes round again.
    if (produced > 0) return produced;
  }
}

bool FileByteSource::skip_zero_padding() {
  z_stream& stream = inflater_->stream;
  // Returning false leaves the input untouched for the next member.
  if (stream.avail_in == 0 || *stream.next_in != 0) return false;
  for (;;) {
    while (stream.avail_in > 0 && *stream.next_in == 0) ++stream.next_in, --stream.avail_in;
    if (stream.avail_in > 0) fail("the compressed data is damaged (other bytes follow the zero padding at its end)");
    const std::size_t got = read_file(in_.data(), in_.size());
    // avail_in is 0 here and file_done_ is set, so later calls also report the end.
    if (got == 0) return true;
    stream.next_in = reinterpret_cast<Bytef*>(in_.data());
    stream.avail_in = static_cast<uInt>(got);
  }
}

}  // namespace league
