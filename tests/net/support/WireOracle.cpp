/*
 * Turns a field-list text into the field bytes of one message and the argument text a handler must
 * record for them. FieldListParser flattens the text into items, expanding repetitions and keeping
 * each list's element words together. Generator then writes the items in order to one Wire,
 * drawing every value, list entries included, from one shared counter, and MakeOracleMessage fills
 * `out` only when every item was understood.
 */
#include "WireOracle.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace corvant::testing {
namespace {

struct Item {
  std::string word;                   // a field, or the count word of a list
  std::vector<std::string> elements;  // the element fields of a list
};

class FieldListParser {
 public:
  explicit FieldListParser(const std::string& layout) : text_(layout) {}

  // A NUL character inside the text also ends the top-level Sequence, so success also needs `at_`
  // to have reached the end; the error gives the offset where reading stopped.
  bool Parse(std::vector<Item>* items, std::string* error) {
    if (!Sequence(items, '\0', true) || at_ != text_.size()) {
      *error = "cannot read \"" + text_ + "\" at " + std::to_string(at_);
      return false;
    }
    return true;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  std::string Word() {
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])))) ++at_;
    return text_.substr(start, at_ - start);
  }

  // Items up to `end` (or the end of the text for '\0').
  bool Sequence(std::vector<Item>* items, char end, bool lists_allowed) {
    for (;;) {
      Blanks();
      // End of text closes only the top level, so an unclosed '(' or '{' fails; on the closing
      // character `at_` is left on it for the caller to step past.
      if (at_ == text_.size()) return end == '\0';
      if (text_[at_] == end) return true;
      std::string word = Word();
      if (word.empty()) return false;
      if (at_ < text_.size() && text_[at_] == '*') {
        ++at_;
        if (word.find_first_not_of("0123456789") != std::string::npos) return false;
        const int times = std::stoi(word);
        std::vector<Item> repeated;
        if (at_ < text_.size() && text_[at_] == '(') {
          ++at_;
          if (!Sequence(&repeated, ')', false)) return false;
          ++at_;
        } else {
          repeated.push_back(Item{Word(), {}});
        }
        for (int i = 0; i < times; ++i) items->insert(items->end(), repeated.begin(), repeated.end());
      } else if (word == "count8" || word == "count16" || word == "count8max4") {
        // The brace must follow the word with no blank, and lists are refused inside repeats and
        // other lists, so lists never nest; repeats inside a list still expand, "count8{2*u8}"
        // giving the elements u8 u8.
        if (!lists_allowed || at_ >= text_.size() || text_[at_] != '{') return false;
        ++at_;
        std::vector<Item> elements;
        if (!Sequence(&elements, '}', false)) return false;
        ++at_;
        Item list{word, {}};
        for (const Item& e : elements) list.elements.push_back(e.word);
        items->push_back(list);
      } else {
        items->push_back(Item{word, {}});
      }
    }
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

std::string FloatText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

class Generator {
 public:
  explicit Generator(const OracleOptions& options) : options_(options) {}

  // Writes one field with the next value; answers its argument text.
  bool Field(const std::string& word, std::string* text) {
    // The counter runs across the whole message, so each field gets the next number: for "u8 u16
    // u32" the values are 1, 0x102 (258) and 0x10003 (65539).
    ++n_;
    const std::uint32_t n = n_;
    if (word == "u8") return Put(wire_.u8(n & 0xFF), std::to_string(n & 0xFF), text);
    if (word == "u16") return Put(wire_.u16(0x100 + n), std::to_string(0x100 + n), text);
    if (word == "u32" || word == "raw32") {
      return Put(wire_.u32(0x10000 + n), std::to_string(0x10000 + n), text);
    }
    if (word == "f32") return Put(wire_.f32(n + 0.25f), FloatText(n + 0.25f), text);
    if (word == "key") return Key(n, text);
    if (word == "magic") return Put(wire_.u8(n & 0xFF), std::to_string((n + 1) & 0xFF), text);
    if (word == "kind") {
      // Remembered for the killer field, so kind must come before killer in a layout; with no kind
      // before it the killer is written as a u32.
      kind_ = options_.killer_kind;
      return Put(wire_.u8(kind_), std::to_string(kind_), text);
    }
    if (word == "killer") {
      if (kind_ != 0) return Key(n, text);
      return Put(wire_.u32(0x10000 + n), std::to_string(0x10000 + n), text);
    }
    if (word == "name" || word == "lname") {
      const std::string s = "nm" + std::to_string(n);
      return Put(wire_.text(s), "\"" + s + "\"", text);
    }
    if (word == "msg") {
      const std::string s = "msg" + std::to_string(n);
      return Put(wire_.text(s), "\"" + s + "\"", text);
    }
    return false;
  }

  // Writes the count, then each entry's fields in turn, while collecting one array text per
  // element field across all entries. With list_count 2 and a fresh counter, "count8{u8 u16}"
  // writes 2, 1, 258, 3, 260 and adds the texts 2, [1 3] and [258 260].
  bool List(const Item& list, std::vector<std::string>* texts) {
    const std::size_t count = options_.list_count;
    if (list.word == "count8" || list.word == "count8max4") {
      wire_.u8(static_cast<std::uint32_t>(count));
    } else {
      wire_.u16(static_cast<std::uint32_t>(count));
    }
    texts->push_back(std::to_string(count));
    std::vector<std::string> arrays(list.elements.size());
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t f = 0; f < list.elements.size(); ++f) {
        std::string value;
        if (!Field(list.elements[f], &value)) return false;
        arrays[f] += (i == 0 ? "[" : " ") + value;
      }
    }
    // Fixed arrays exist even for the count 0; counted ones are null then.
    const std::string empty = list.word == "count8max4" ? "[]" : "null";
    for (std::string& array : arrays) texts->push_back(count == 0 ? empty : array + "]");
    return true;
  }

  const peers::Bytes& bytes() const { return wire_.bytes(); }

 private:
  // The Wire parameter lets each branch be one expression: the write has already happened when the
  // argument was evaluated.
  static bool Put(peers::Wire&, std::string value, std::string* text) {
    *text = std::move(value);
    return true;
  }
  bool Key(std::uint32_t n, std::string* text) {
    // Example: n 5 gives (0x15 << 16) | (5 << 8) | 6 = 0x150506, argued as 1377542.
    const std::uint32_t key = ((0x10 + n) << 16) | ((n & 0xFF) << 8) | ((n + 1) & 0xFF);
    return Put(wire_.key(key), std::to_string(key), text);
  }

  OracleOptions options_;
  peers::Wire wire_;
  std::uint32_t n_ = 0;
  std::uint8_t kind_ = 0;
};

}  // namespace

bool MakeOracleMessage(const std::string& layout, const OracleOptions& options, OracleMessage* out,
                       std::string* error) {
  std::vector<Item> items;
  if (!FieldListParser(layout).Parse(&items, error)) return false;
  Generator generator(options);
  std::vector<std::string> texts;
  for (const Item& item : items) {
    if (!item.elements.empty() || item.word.rfind("count", 0) == 0) {
      if (!generator.List(item, &texts)) {
        *error = "unknown list field in \"" + layout + "\"";
        return false;
      }
      continue;
    }
    std::string text;
    if (!generator.Field(item.word, &text)) {
      *error = "unknown field \"" + item.word + "\" in \"" + layout + "\"";
      return false;
    }
    texts.push_back(text);
  }
  // Only the field bytes; the arguments are joined with commas and no blanks, e.g. "u8 u16 name"
  // gives (1,258,"nm3").
  out->fields = generator.bytes();
  out->arguments = "(";
  for (std::size_t i = 0; i < texts.size(); ++i) out->arguments += (i == 0 ? "" : ",") + texts[i];
  out->arguments += ")";
  return true;
}

}  // namespace corvant::testing
