#include "toolkit/keys.h"

#include <array>
#include <charconv>
#include <vector>

#include "data/cp437.h"
#include "data/text.h"

namespace league::keys {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"ENTER", kEnter},
    {"ESC", kEsc},
    {"BACKSPACE", kBackspace},
    {"TAB", kTab},
    {"HOME", kHome},
    {"UP", kUp},
    {"PGUP", kPgUp},
    {"LEFT", kLeft},
    {"RIGHT", kRight},
    {"END", kEnd},
    {"DOWN", kDown},
    {"PGDN", kPgDn},
    {"INS", kIns},
    {"DEL", kDel},
}};

struct FunctionKeyGroup {
  std::string_view prefix;
  Key (*make)(int);
};

constexpr std::array<FunctionKeyGroup, 4> kFunctionGroups = {{
    {"SHIFT-F", shift_f},
    {"CTRL-F", ctrl_f},
    {"ALT-F", alt_f},
    {"F", f},
}};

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

// ---------------------------------------------------------------- decoding

namespace {

constexpr std::uint8_t kEscByte = 0x1B;

// Modifier bits as xterm numbers them (parameter = bits + 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

// A sequence brought to one form: CSI or SS3, its final byte, its numeric
// parameters, and the modifier bits from every way of giving them.
struct Sequence {
  bool ss3 = false;
  char final_byte = 0;
  std::vector<int> params;
  bool private_params = false;  // '<', '=', '>', '?' lead: mouse reports and the like
  bool intermediates = false;
  int modifiers = 0;
};

// The key a sequence names before its modifiers are applied.
struct BaseKey {
  enum Kind { None, Function, Navigation, Plain } kind = None;
  int value = 0;  // F-key number, navigation code, or character
};

// Navigation keys: plain, Ctrl and Alt extended codes of the PC keyboard.
// Shift leaves them as they are.
struct NavigationCodes {
  std::uint8_t plain, ctrl, alt;
};
constexpr std::array<NavigationCodes, 10> kNavigation = {{
    {71, 119, 151},
    {72, 141, 152},
    {73, 132, 153},
    {75, 115, 155},
    {77, 116, 157},
    {79, 117, 159},
    {80, 145, 160},
    {81, 118, 161},
    {82, 146, 162},
    {83, 147, 163},
}};

BaseKey function_key(int n) {
  return {BaseKey::Function, n};
}
BaseKey navigation(const Key& key) {
  return {BaseKey::Navigation, key.code};
}
BaseKey plain(int c) {
  return {BaseKey::Plain, c};
}

int param(const Sequence& seq, std::size_t index, int fallback) {
  return index < seq.params.size() && seq.params[index] > 0 ? seq.params[index] : fallback;
}

// "CSI n ~" forms: the VT220 editing keys and function keys (xterm, tmux, screen,
// the Linux console, rxvt). 23-34 are the function keys that terminals send for
// Shift-F1..F10 (the Linux console and rxvt number them F11-F20).
BaseKey tilde_key(int number, int& modifiers) {
  switch (number) {
    case 1:
    case 7: return navigation(kHome);
    case 2: return navigation(kIns);
    case 3: return navigation(kDel);
    case 4:
    case 8: return navigation(kEnd);
    case 5: return navigation(kPgUp);
    case 6: return navigation(kPgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return function_key(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return function_key(number - 11);
    default: break;
  }
  constexpr std::array<int, 10> shifted = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    if (shifted[i] == number) {
      modifiers |= kShift;
      return function_key(static_cast<int>(i) + 1);
    }
  }
  return {};
}

// Final letters shared by CSI and SS3: cursor keys, Home/End, F1-F4.
BaseKey letter_key(char final_byte) {
  switch (final_byte) {
    case 'A': return navigation(kUp);
    case 'B': return navigation(kDown);
    case 'C': return navigation(kRight);
    case 'D': return navigation(kLeft);
    case 'H': return navigation(kHome);
    case 'F': return navigation(kEnd);
    case 'P': return function_key(1);
    case 'Q': return function_key(2);
    case 'R': return function_key(3);
    case 'S': return function_key(4);
    default: return {};
  }
}

// The keypad in application mode sends SS3 forms of its keys.
BaseKey keypad_key(char final_byte) {
  if (final_byte == 'M') return plain(13);
  if (final_byte == 'X') return plain('=');
  if (final_byte >= 'j' && final_byte <= 'y') return plain("*+,-./0123456789"[final_byte - 'j']);
  return {};
}

BaseKey base_of(Sequence& seq) {
  if (seq.private_params || seq.intermediates) return {};
  const int mod_param = param(seq, 1, 0);
  if (mod_param > 1) seq.modifiers |= mod_param - 1;
  switch (seq.final_byte) {
    case '~': return tilde_key(param(seq, 0, 0), seq.modifiers);
    case '$': seq.modifiers |= kShift; return tilde_key(param(seq, 0, 0), seq.modifiers);  // rxvt
    case '^': seq.modifiers |= kCtrl; return tilde_key(param(seq, 0, 0), seq.modifiers);   // rxvt
    case '@': seq.modifiers |= kCtrl | kShift; return tilde_key(param(seq, 0, 0), seq.modifiers);
    default: break;
  }
  if (seq.ss3 && seq.params.size() == 1 && seq.params[0] > 1) seq.modifiers |= seq.params[0] - 1;  // "ESC O 5 A"
  if (seq.final_byte >= 'a' && seq.final_byte <= 'd') {  // rxvt: CSI = Shift, SS3 = Ctrl arrows
    seq.modifiers |= seq.ss3 ? kCtrl : kShift;
    return letter_key(static_cast<char>(seq.final_byte - 'a' + 'A'));
  }
  if (!seq.ss3 && seq.final_byte == 'Z') return {BaseKey::Navigation, 15};  // Shift-Tab
  if (seq.ss3) {
    if (BaseKey key = keypad_key(seq.final_byte); key.kind != BaseKey::None) return key;
  }
  return letter_key(seq.final_byte);
}

std::optional<Key> with_modifiers(BaseKey base, int modifiers) {
  switch (base.kind) {
    case BaseKey::Function:
      switch (modifiers) {
        case 0: return f(base.value);
        case kShift: return shift_f(base.value);
        case kCtrl: return ctrl_f(base.value);
        case kAlt: return alt_f(base.value);
        default: return std::nullopt;
      }
    case BaseKey::Navigation:
      for (const NavigationCodes& nav : kNavigation) {
        if (nav.plain != base.value) continue;
        switch (modifiers) {
          case 0:
          case kShift: return extended(nav.plain);
          case kCtrl: return extended(nav.ctrl);
          case kAlt: return extended(nav.alt);
          default: return std::nullopt;
        }
      }
      return modifiers == 0 ? std::optional<Key>(extended(static_cast<std::uint8_t>(base.value))) : std::nullopt;
    case BaseKey::Plain: return character(static_cast<std::uint8_t>(base.value));
    case BaseKey::None: break;
  }
  return std::nullopt;
}

// Longest sequence taken in; anything longer is garbage and dropped.
constexpr std::size_t kMaxSequence = 32;

// Reads parameters, intermediates and the final byte after "ESC [" or "ESC O".
// A sequence cut short (time-out, a control byte) is dropped; an ESC that cut it
// is given back, as it starts the next key.
std::optional<Sequence> read_sequence(ByteSource& in, int timeout, bool ss3) {
  Sequence seq;
  seq.ss3 = ss3;
  std::string params;
  for (std::size_t n = 0; n < kMaxSequence; ++n) {
    auto b = in.next_byte(timeout);
    if (!b) return std::nullopt;
    const std::uint8_t c = *b;
    if (c == kEscByte) {
      in.unread(c);
      return std::nullopt;
    }
    if (c >= 0x30 && c <= 0x3F) {
      params.push_back(static_cast<char>(c));
    } else if (c == '$' && !ss3) {
      seq.final_byte = '$';
      break;
    } else if (c >= 0x20 && c <= 0x2F) {
      seq.intermediates = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      seq.final_byte = static_cast<char>(c);
      break;
    } else {
      return std::nullopt;
    }
  }
  if (seq.final_byte == 0) return std::nullopt;
  if (!params.empty() && params.front() >= '<') seq.private_params = true;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c == ';') {
      seq.params.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 9999);
      any = true;
    }
  }
  if (!params.empty()) seq.params.push_back(any ? value : 0);
  return seq;
}

// The Linux console sends F1-F5 as "ESC [ [ A" .. "ESC [ [ E".
std::optional<Key> linux_function_key(ByteSource& in, int timeout, int modifiers) {
  auto b = in.next_byte(timeout);
  if (!b || *b < 'A' || *b > 'E') return std::nullopt;
  return with_modifiers(function_key(*b - 'A' + 1), modifiers);
}

std::optional<Key> control_sequence(ByteSource& in, int timeout, bool ss3, int modifiers) {
  if (!ss3) {
    auto b = in.next_byte(timeout);
    if (!b) return std::nullopt;
    if (*b == '[') return linux_function_key(in, timeout, modifiers);
    in.unread(*b);
  }
  auto seq = read_sequence(in, timeout, ss3);
  if (!seq) return std::nullopt;
  seq->modifiers |= modifiers;
  const BaseKey base = base_of(*seq);
  return with_modifiers(base, seq->modifiers);
}

// Reads the continuation bytes of a UTF-8 character; its code page 437 byte,
// or nothing for a broken character or one outside the set.
std::optional<Key> typed_character(ByteSource& in, std::uint8_t lead, int timeout) {
  const int length = cp437::utf8_length(lead);
  if (length <= 1) return std::nullopt;
  std::string bytes(1, static_cast<char>(lead));
  for (int i = 1; i < length; ++i) {
    auto b = in.next_byte(timeout);
    if (!b) return std::nullopt;
    if ((*b & 0xC0) != 0x80) {
      in.unread(*b);  // starts the next key
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(*b));
  }
  cp437::Utf8Char decoded;
  if (cp437::decode_utf8(bytes, decoded) != cp437::Utf8Status::Complete) return std::nullopt;
  auto byte = cp437::from_unicode(decoded.code_point);
  if (!byte) return std::nullopt;
  return character(*byte);
}

std::optional<Key> single_byte(std::uint8_t c) {
  switch (c) {
    case 13:
    case 10: return kEnter;
    case 127:
    case 8: return kBackspace;
    case 0: return std::nullopt;  // Ctrl-@: no key of its own
    default: return character(c);
  }
}

// After ESC: a lone ESC (nothing follows in time), a sequence, a sequence with
// an ESC prefix meaning Alt (rxvt), or Alt with a character, which the PC
// keyboard codes do not cover and is dropped.
std::optional<Key> after_escape(ByteSource& in, int timeout) {
  auto b = in.next_byte(timeout);
  if (!b) return kEsc;
  if (*b == '[' || *b == 'O') return control_sequence(in, timeout, *b == 'O', 0);
  if (*b == kEscByte) {
    auto c = in.next_byte(timeout);
    if (c && (*c == '[' || *c == 'O')) return control_sequence(in, timeout, *c == 'O', kAlt);
    if (c) in.unread(*c);
    in.unread(kEscByte);  // ESC ESC: the first is the ESC key, the second starts anew
    return kEsc;
  }
  if (*b >= 0x80) static_cast<void>(typed_character(in, *b, timeout));  // Alt with a typed character: dropped
  return std::nullopt;
}

}  // namespace

std::optional<Key> decode_key(ByteSource& source, int escape_timeout_ms) {
  auto first = source.next_byte(0);
  if (!first) return std::nullopt;
  if (*first == kEscByte) return after_escape(source, escape_timeout_ms);
  if (*first >= 0x80) return typed_character(source, *first, escape_timeout_ms);
  return single_byte(*first);
}

}  // namespace league::keys
