// Just enough of PNG to look at a browser's screenshot: 8-bit grey, RGB or
// RGBA, not interlaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace league {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 0;                  // 1 grey, 3 RGB, 4 RGBA
  std::vector<std::uint8_t> pixels;  // rows top to bottom, channels per pixel
};

// The decoded image, or nothing with the reason in `why`.
std::optional<Image> decode_png(const std::string& bytes, std::string& why);

// How many distinct pixel values the image holds (counting stops at `enough`).
std::size_t distinct_pixels(const Image& image, std::size_t enough);

}  // namespace league
