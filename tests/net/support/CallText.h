#pragma once
// The text of one handler call (its name, then CallText's part), such as
//   PCMove(1,65537,258,2.25,3.25,4.25,5)
//   CharacterMagicList(2,[4 6],[5 7])
//   ChatNormal(1,"nm2","msg3")
// Integers in decimal, floats as %g, texts quoted, the arrays of a list as
// [a b ...] with the list's count (null for a null array). Tests compare these
// texts; the fuzz target makes them to touch every argument.
#include <cstdint>
#include <string>

#include "corvant/ProtocolFields.h"

namespace corvant::testing {

class CallText {
 public:
  CallText() : text_("(") {}

  template <class Kind>
  void Add(ParamOf<Kind> value);

  std::string Finish() { return text_ + ')'; }

 private:
  void Separate() {
    if (text_.back() != '(') text_ += ',';
  }
  void Number(std::uint64_t v) { text_ += std::to_string(v); }
  void Float(float v);
  void Quoted(const char* s);
  template <class T, class Each>
  void Array(const T* values, Each each);

  std::string text_;
  std::size_t count_ = 0;  // of the last list count or byte count
};

// "(arguments)" of a call with these field kinds.
template <class FieldList>
struct Describer;
template <class... Kinds>
struct Describer<Fields<Kinds...>> {
  static std::string Arguments(ParamOf<Kinds>... values) {
    CallText text;
    (text.Add<Kinds>(values), ...);
    return text.Finish();
  }
};

}  // namespace corvant::testing
