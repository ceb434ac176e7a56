/*
 * Turns the bytes of a PNG file into rows of pixels and counts how many different pixels they
 * hold. decode_png walks the chunks, takes the size and format from IHDR, joins the IDAT data,
 * inflates it with zlib and has unfilter rebuild the pixel bytes. A failure on the way puts its
 * reason in `why` and yields no image. distinct_pixels then works on the finished image alone.
 */
#include "tests/browser/png.h"

#include <zlib.h>

#include <cstdlib>
#include <set>

namespace league {
namespace {

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going to a,
// then b. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is
// 20. The tie order is part of the format, so the comparisons cannot be swapped.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters of the inflated data into image.pixels.
bool unfilter(const std::vector<std::uint8_t>& data, Image& image, std::string& why) {
  const std::size_t bpp = static_cast<std::size_t>(image.channels);
  const std::size_t stride = static_cast<std::size_t>(image.width) * bpp;
  // Each row has one filter byte ahead of its pixel bytes, hence stride + 1.
  if (data.size() < (stride + 1) * static_cast<std::size_t>(image.height)) {
    why = "image data too short";
    return false;
  }
  image.pixels.assign(stride * static_cast<std::size_t>(image.height), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t filter = data[y * (stride + 1)];
    const std::uint8_t* in = &data[y * (stride + 1) + 1];
    std::uint8_t* out = &image.pixels[y * stride];
    const std::uint8_t* up = y > 0 ? &image.pixels[(y - 1) * stride] : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours are bytes already rebuilt, in this row and the one above, so rows and bytes
      // must be handled in order. Neighbours outside the image count as 0.
      const int a = x >= bpp ? out[x - bpp] : 0;
      const int b = up != nullptr ? up[x] : 0;
      const int c = up != nullptr && x >= bpp ? up[x - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = paeth(a, b, c); break;
        default: why = "unknown row filter " + std::to_string(filter); return false;
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      out[x] = static_cast<std::uint8_t>(in[x] + predicted);
    }
  }
  return true;
}

}  // namespace

std::optional<Image> decode_png(const std::string& bytes, std::string& why) {
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    why = "not a PNG file";
    return std::nullopt;
  }
  Image image;
  std::string compressed;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = big_endian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    // The 12 covers the length, type and checksum around the data. A chunk that claims more bytes
    // than remain ends the walk, and the checks below judge what was gathered.
    if (at + 12 + length > bytes.size()) break;
    if (type == "IHDR") {
      image.width = static_cast<int>(big_endian(bytes, at + 8));
      image.height = static_cast<int>(big_endian(bytes, at + 12));
      const int depth = static_cast<std::uint8_t>(bytes[at + 16]);
      const int colour = static_cast<std::uint8_t>(bytes[at + 17]);
      const int interlace = static_cast<std::uint8_t>(bytes[at + 20]);
      image.channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || image.channels == 0 || interlace != 0) {
        why = "unsupported PNG: depth " + std::to_string(depth) + ", colour type " + std::to_string(colour);
        return std::nullopt;
      }
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      compressed += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (image.width <= 0 || image.height <= 0) {
    why = "no image header";
    return std::nullopt;
  }
  // Exactly the size the header calls for: 1000 by 1400 in RGB needs (3000 + 1) * 1400 = 4201400
  // bytes. A stream that inflates to more does not fit and makes uncompress fail.
  std::vector<std::uint8_t> data((static_cast<std::size_t>(image.width) * image.channels + 1) *
                                 static_cast<std::size_t>(image.height));
  uLongf size = data.size();
  if (uncompress(data.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK) {
    why = "image data do not inflate";
    return std::nullopt;
  }
  // Cut to what was really inflated, so that unfilter can notice missing rows.
  data.resize(size);
  if (!unfilter(data, image, why)) return std::nullopt;
  return image;
}

std::size_t distinct_pixels(const Image& image, std::size_t enough) {
  std::set<std::uint32_t> seen;
  const auto channels = static_cast<std::size_t>(image.channels);
  for (std::size_t at = 0; at + channels <= image.pixels.size() && seen.size() < enough; at += channels) {
    std::uint32_t value = 0;
    // Up to four channels of 8 bits pack into the 32-bit value without loss, so different pixels
    // give different values.
    for (std::size_t c = 0; c < channels; ++c) value = value << 8 | image.pixels[at + c];
    seen.insert(value);
  }
  return seen.size();
}

}  // namespace league
