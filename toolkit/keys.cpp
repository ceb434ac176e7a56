#include "toolkit/keys.h"

#include <array>
#include <cctype>
#include <charconv>

namespace league::keys {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"ENTER", kEnter}, {"ESC", kEsc}, {"BACKSPACE", kBackspace}, {"TAB", kTab},
    {"HOME", kHome}, {"UP", kUp}, {"PGUP", kPgUp}, {"LEFT", kLeft}, {"RIGHT", kRight},
    {"END", kEnd}, {"DOWN", kDown}, {"PGDN", kPgDn}, {"INS", kIns}, {"DEL", kDel},
}};

struct FunctionKeyGroup {
  std::string_view prefix;
  Key (*make)(int);
};

constexpr std::array<FunctionKeyGroup, 4> kFunctionGroups = {{
    {"SHIFT-F", shift_f}, {"CTRL-F", ctrl_f}, {"ALT-F", alt_f}, {"F", f},
}};

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int> number_after(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix) || text.size() == prefix.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Key> by_name(std::string_view name) {
  const std::string wanted = upper(name);
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == wanted) return named.key;
  }
  for (const FunctionKeyGroup& group : kFunctionGroups) {
    if (auto n = number_after(wanted, group.prefix); n && *n >= 1 && *n <= 10) return group.make(*n);
  }
  if (auto code = number_after(wanted, "EXT-"); code && *code >= 0 && *code <= 255) {
    return extended(static_cast<std::uint8_t>(*code));
  }
  return std::nullopt;
}

std::string name_of(Key key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  if (key.extended) {
    for (const FunctionKeyGroup& group : kFunctionGroups) {
      for (int n = 1; n <= 10; ++n) {
        if (group.make(n) == key) return std::string(group.prefix) + std::to_string(n);
      }
    }
    return "EXT-" + std::to_string(key.code);
  }
  if (key.code >= 32 && key.code < 127) return std::string("'") + static_cast<char>(key.code) + "'";
  return "CHAR-" + std::to_string(key.code);
}

}  // namespace league::keys
