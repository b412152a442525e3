#pragma once
// The storage of one message's fields while it is decoded and handed on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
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
  static void Resize(F& f, std::size_t count, bool zero) {
    if constexpr (F::kRole == FieldRole::kListElement) {
      f.Resize(count);
      if (zero) f.Zero();
    }
  }

  // Where each list field's entry lies in the leading block of an entry: the
  // list fields of one size up to the first that varies (a name). The block
  // is checked once per entry, or once for the whole list when no field varies.
  struct EntryLayout {
    std::array<std::size_t, sizeof...(Kinds)> offset{};
    std::array<bool, sizeof...(Kinds)> in_block{};
    std::size_t block = 0;
    bool whole = true;  // every list field in the block
  };

  template <class F>
  static constexpr std::size_t EntryWireSize() {
    if constexpr (F::kRole == FieldRole::kListElement) {
      return F::kWireSize;
    } else {
      return 0;
    }
  }

  static constexpr EntryLayout MakeEntryLayout() {
    constexpr std::array<FieldRole, sizeof...(Kinds)> roles{MessageField<Kinds>::kRole...};
    constexpr std::array<std::size_t, sizeof...(Kinds)> sizes{EntryWireSize<MessageField<Kinds>>()...};
    EntryLayout layout;
    for (std::size_t i = 0; i < roles.size(); ++i) {
      if (roles[i] != FieldRole::kListElement) continue;
      if (layout.whole && sizes[i] > 0) {
        layout.offset[i] = layout.block;
        layout.in_block[i] = true;
        layout.block += sizes[i];
      } else {
        layout.whole = false;
      }
    }
    return layout;
  }

  // The array a block field's entries are stored into, taken once per list
  // so that the loop keeps it in a register.
  template <class F>
  static auto EntryTarget(F& f) {
    if constexpr (F::kRole == FieldRole::kListElement && EntryWireSize<F>() > 0) {
      return f.Entries();
    } else {
      return nullptr;
    }
  }

  // Entry i of the I-th field: from the checked block at `block`, or by its
  // own checked read behind a field that varies.
  template <std::size_t I, class F, class Target>
  static bool ReadEntry(F& f, Target target, FieldReader& reader, const std::uint8_t* block, std::size_t i) {
    constexpr EntryLayout kLayout = MakeEntryLayout();
    if constexpr (F::kRole != FieldRole::kListElement) {
      return true;
    } else if constexpr (kLayout.in_block[I]) {
      target[i] = F::Load(block + kLayout.offset[I]);
      return true;
    } else {
      return f.ReadAt(reader, i);
    }
  }

  template <std::size_t... I>
  bool ReadEntries(FieldReader& reader, std::size_t count, std::index_sequence<I...>) {
    constexpr EntryLayout kLayout = MakeEntryLayout();
    const auto targets = std::make_tuple(EntryTarget(FieldAt<I>(fields_))...);
    if constexpr (kLayout.whole) {
      if (count == 0) return true;
      const std::uint8_t* block = reader.Take(count * kLayout.block);
      if (block == nullptr) return false;
      for (std::size_t i = 0; i < count; ++i, block += kLayout.block) {
        (ReadEntry<I>(FieldAt<I>(fields_), std::get<I>(targets), reader, block, i), ...);
      }
      return true;
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* block = nullptr;
        if constexpr (kLayout.block > 0) {
          block = reader.Take(kLayout.block);
          if (block == nullptr) return false;
        }
        bool ok = true;
        ((ok = ok && ReadEntry<I>(FieldAt<I>(fields_), std::get<I>(targets), reader, block, i)), ...);
        if (!ok) return false;
      }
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
      // Fixed arrays exist whatever the count; the entries behind it stay
      // zero, for handlers that read all of them.
      (Resize(FieldAt<I>(fields_), kFixed > 0 ? kFixed : count, kFixed > 0), ...);
      if (!ReadEntries(reader, count, std::index_sequence<I...>{})) return ReadResult::kShort;
    }
    return ReadResult::kOk;
  }

  FieldPack<std::index_sequence_for<Kinds...>, MessageField<Kinds>...> fields_;
};

}  // namespace corvant
