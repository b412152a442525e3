#pragma once
// The storage of one message's fields while it is decoded and handed on.
#include <cstddef>
#include <utility>

#include "FieldCodecs.h"
#include "FieldReader.h"
#include "corvant/ProtocolFields.h"

namespace corvant {

enum class ReadResult {
  kOk,
  kShort,           // the fields run past the frame, or the count claims more
                    // elements than the bytes left could hold
  kTooManyEntries,  // more elements than a list of fixed arrays holds
};

// A list is a count followed by list fields to the end of the message; a
// message has at most one.
template <class... Kinds>
constexpr bool ListLayoutIsValid() {
  constexpr FieldRole roles[] = {FieldRole::kPlain, MessageField<Kinds>::kRole...};
  int counts = 0;
  bool in_list = false;
  for (FieldRole role : roles) {
    if (role == FieldRole::kCount) {
      if (++counts > 1) return false;
      in_list = true;
    } else if (role == FieldRole::kListElement) {
      if (!in_list) return false;
    } else if (in_list) {
      return false;
    }
  }
  return true;
}

// The fields of one message side by side. Unlike a tuple, which
// value-initialises (zeroing every text buffer and list array before each
// message), this default-initialises: each field starts as its own
// initialisers say, and its buffers are written by the read before use.
template <std::size_t I, class Field>
struct FieldSlot {
  Field field;
};

template <class Indexes, class... Fields>
struct FieldPack;

template <std::size_t... I, class... Fields>
struct FieldPack<std::index_sequence<I...>, Fields...> : FieldSlot<I, Fields>... {
  FieldPack() {}  // written out: default-, not value-initialised
};

// The I-th field of a pack (found by its slot's base class).
template <std::size_t I, class Field>
Field& FieldAt(FieldSlot<I, Field>& slot) {
  return slot.field;
}
template <std::size_t I, class Field>
const Field& FieldAt(const FieldSlot<I, Field>& slot) {
  return slot.field;
}

template <class... Kinds>
class MessageFields {
  static_assert(ListLayoutIsValid<Kinds...>(), "list fields follow their count and end the message");

 public:
  ReadResult Read(FieldReader& reader) {
    return ReadAll(reader, std::index_sequence_for<Kinds...>{});
  }

  // Calls fn with one argument per field, in order.
  template <class Fn>
  void Apply(Fn&& fn) const {
    ApplyAll(fn, std::index_sequence_for<Kinds...>{});
  }

 private:
  template <class F>
  static constexpr std::size_t MinWireOfElement() {
    if constexpr (F::kRole == FieldRole::kListElement) {
      return F::kMinWireSize;
    } else {
      return 0;
    }
  }

  template <class F>
  static bool ReadHead(F& f, FieldReader& reader, std::size_t* count) {
    if constexpr (F::kRole == FieldRole::kListElement) {
      return true;
    } else {
      if (!f.Read(reader)) return false;
      if constexpr (F::kRole == FieldRole::kCount) *count = f.value;
      return true;
    }
  }

  template <class F>
  static void Resize(F& f, std::size_t count) {
    if constexpr (F::kRole == FieldRole::kListElement) f.Resize(count);
  }

  template <class F>
  static bool ReadElement(F& f, FieldReader& reader, std::size_t i) {
    if constexpr (F::kRole == FieldRole::kListElement) {
      return f.ReadAt(reader, i);
    } else {
      return true;
    }
  }

  template <class Fn, std::size_t... I>
  void ApplyAll(Fn& fn, std::index_sequence<I...>) const {
    fn(FieldAt<I>(fields_).Get()...);
  }

  template <std::size_t... I>
  ReadResult ReadAll(FieldReader& reader, std::index_sequence<I...>) {
    std::size_t count = 0;
    bool ok = true;
    ((ok = ok && ReadHead(FieldAt<I>(fields_), reader, &count)), ...);
    if (!ok) return ReadResult::kShort;
    constexpr std::size_t kElementMin = (std::size_t{0} + ... + MinWireOfElement<MessageField<Kinds>>());
    if constexpr (kElementMin > 0) {
      constexpr std::size_t kFixed = (std::size_t{0} + ... + FixedCapacityOf<MessageField<Kinds>>::value);
      if (kFixed > 0 && count > kFixed) return ReadResult::kTooManyEntries;
      if (count > reader.Remaining() / kElementMin) return ReadResult::kShort;
      // Fixed arrays exist whatever the count; the entries behind it stay zero.
      (Resize(FieldAt<I>(fields_), kFixed > 0 ? kFixed : count), ...);
      for (std::size_t i = 0; i < count && ok; ++i) {
        ((ok = ok && ReadElement(FieldAt<I>(fields_), reader, i)), ...);
      }
    }
    return ok ? ReadResult::kOk : ReadResult::kShort;
  }

  FieldPack<std::index_sequence_for<Kinds...>, MessageField<Kinds>...> fields_;
};

}  // namespace corvant
