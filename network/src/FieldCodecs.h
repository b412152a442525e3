#pragma once
// How each field kind is written into a request and read from a message.
//   RequestField<K>::Write(builder, value)
//   MessageField<K>: the decoder's storage of one field: Read it, then Get the
//   argument for the handler. List fields also Resize and ReadAt(i).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "FieldReader.h"
#include "FrameBuilder.h"
#include "corvant/ProtocolFields.h"

namespace corvant {

// Buffer sizes of the incoming texts, as the game expects them.
constexpr std::size_t kNameBufferSize = 24;
constexpr std::size_t kMessageBufferSize = 132;
constexpr std::size_t kListNameBufferSize = 21;

// ---- Writing requests ------------------------------------------------------

template <class Kind>
struct RequestField;

#define CORVANT_REQUEST_FIELD(kind, write)                                 \
  template <>                                                              \
  struct RequestField<field::kind> {                                       \
    static void Write(FrameBuilder& b, ParamOf<field::kind> v) { write; }  \
  }
CORVANT_REQUEST_FIELD(U8, b.U8(v));
CORVANT_REQUEST_FIELD(U16, b.U16(v));
CORVANT_REQUEST_FIELD(U32, b.U32(v));
CORVANT_REQUEST_FIELD(F32, b.F32(v));
CORVANT_REQUEST_FIELD(Raw32, b.U32(v));
CORVANT_REQUEST_FIELD(Key, b.Key(v));
CORVANT_REQUEST_FIELD(Text, b.Text(v));
CORVANT_REQUEST_FIELD(ByteCount, b.ByteCount(v));
CORVANT_REQUEST_FIELD(Bytes, b.Bytes(v));
#undef CORVANT_REQUEST_FIELD

// ---- Reading messages ------------------------------------------------------

enum class FieldRole { kPlain, kCount, kListElement };

template <class Kind>
struct MessageField;

// A single value read by one FieldReader call, optionally adjusted.
template <class T, bool (FieldReader::*ReadFn)(T*), FieldRole R = FieldRole::kPlain, int Add = 0>
struct ValueField {
  static constexpr FieldRole kRole = R;
  T value = 0;
  bool Read(FieldReader& r) {
    if (!(r.*ReadFn)(&value)) return false;
    if constexpr (Add != 0) value = static_cast<T>(value + Add);
    return true;
  }
  T Get() const { return value; }
};

template <> struct MessageField<field::U8> : ValueField<std::uint8_t, &FieldReader::U8> {};
template <> struct MessageField<field::U16> : ValueField<std::uint16_t, &FieldReader::U16> {};
template <> struct MessageField<field::U32> : ValueField<std::uint32_t, &FieldReader::U32> {};
template <> struct MessageField<field::F32> : ValueField<float, &FieldReader::F32> {};
template <> struct MessageField<field::Raw32> : ValueField<std::uint32_t, &FieldReader::U32> {};
template <> struct MessageField<field::Key> : ValueField<std::uint32_t, &FieldReader::Key> {};
// The game's magic numbers are one more than the wire's (255 wraps to 0).
template <>
struct MessageField<field::Magic>
    : ValueField<std::uint8_t, &FieldReader::U8, FieldRole::kPlain, 1> {};
template <>
struct MessageField<field::Count8>
    : ValueField<std::uint8_t, &FieldReader::U8, FieldRole::kCount> {};
template <>
struct MessageField<field::Count16>
    : ValueField<std::uint16_t, &FieldReader::U16, FieldRole::kCount> {};
// The arrays of this list always have room for 4 entries; more are refused.
template <>
struct MessageField<field::Count8Max4>
    : ValueField<std::uint8_t, &FieldReader::U8, FieldRole::kCount> {
  static constexpr std::size_t kFixedCapacity = 4;
};

// The number of entries the arrays of a list always hold (0: as many as the count).
template <class F, class = void>
struct FixedCapacityOf : std::integral_constant<std::size_t, 0> {};
template <class F>
struct FixedCapacityOf<F, std::void_t<decltype(F::kFixedCapacity)>>
    : std::integral_constant<std::size_t, F::kFixedCapacity> {};

template <>
struct MessageField<field::KillerKind> : ValueField<std::uint8_t, &FieldReader::U8> {
  bool Read(FieldReader& r) {
    if (!r.U8(&value)) return false;
    r.killer_kind = value;
    return true;
  }
};

template <>
struct MessageField<field::Killer> : ValueField<std::uint32_t, &FieldReader::U32> {
  bool Read(FieldReader& r) { return r.killer_kind != 0 ? r.Key(&value) : r.U32(&value); }
};

template <std::size_t Capacity>
struct TextField {
  static constexpr FieldRole kRole = FieldRole::kPlain;
  // Not cleared first: a read writes the text and its NUL, and a message whose
  // read fails is never handed on.
  std::array<char, Capacity> text;
  bool Read(FieldReader& r) { return r.Text(text.data(), text.size()); }
  const char* Get() const { return text.data(); }
};
template <> struct MessageField<field::Name> : TextField<kNameBufferSize> {};
template <> struct MessageField<field::Message> : TextField<kMessageBufferSize> {};

// The entries of one list array: in place up to the most a one-byte count
// gives, so only a two-byte count above that takes the heap. Resize leaves
// the entries as they were: each is written by its read before the message
// is handed on, and a message whose read fails is never handed on.
template <class T>
class ListStorage {
 public:
  static constexpr std::size_t kInlineEntries = 255;
  void Resize(std::size_t count) {
    count_ = count;
    if (count > kInlineEntries) overflow_.reset(new T[count]);
  }
  // Zeroes every entry, for arrays a handler may read past the count.
  void Zero() { std::fill_n(data(), count_, T{}); }
  T* data() { return count_ > kInlineEntries ? overflow_.get() : inline_.data(); }
  const T* data() const { return count_ > kInlineEntries ? overflow_.get() : inline_.data(); }
  T& operator[](std::size_t i) { return data()[i]; }
  bool empty() const { return count_ == 0; }

 private:
  std::size_t count_ = 0;
  std::array<T, kInlineEntries> inline_;
  std::unique_ptr<T[]> overflow_;
};

// A little-endian value of the wire at `at`, whose bytes have been checked.
template <class T>
T LoadWire(const std::uint8_t* at) {
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    return *at;
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    return base::LoadU16LE(at);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return base::LoadU32LE(at);
  } else {
    static_assert(std::is_same_v<T, float>);
    const std::uint32_t bits = base::LoadU32LE(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
}

// One array of a counted list whose entries have one size on the wire: the
// decoder checks an entry's bytes (or the whole list's) once and each array
// loads its value from where it lies.
template <class T, std::size_t WireSize, int Add = 0>
struct ListField {
  static constexpr FieldRole kRole = FieldRole::kListElement;
  static constexpr std::size_t kMinWireSize = WireSize;
  static constexpr std::size_t kWireSize = WireSize;
  ListStorage<T> values;
  void Resize(std::size_t count) { values.Resize(count); }
  void Zero() { values.Zero(); }
  T* Entries() { return values.data(); }
  static T Load(const std::uint8_t* at) {
    const T value = LoadWire<T>(at);
    if constexpr (Add != 0) {
      return static_cast<T>(value + Add);
    } else {
      return value;
    }
  }
  // The checked read, for an entry behind a field of varying size.
  bool ReadAt(FieldReader& r, std::size_t i) {
    const std::uint8_t* at = r.Take(kWireSize);
    if (at == nullptr) return false;
    values[i] = Load(at);
    return true;
  }
  const T* Get() const { return values.empty() ? nullptr : values.data(); }
};
template <> struct MessageField<field::ListU8> : ListField<std::uint8_t, 1> {};
template <> struct MessageField<field::ListU16> : ListField<std::uint16_t, 2> {};
template <> struct MessageField<field::ListU32> : ListField<std::uint32_t, 4> {};
template <> struct MessageField<field::ListF32> : ListField<float, 4> {};
template <> struct MessageField<field::ListMagic> : ListField<std::uint8_t, 1, 1> {};

template <>
struct MessageField<field::ListName> {
  static constexpr FieldRole kRole = FieldRole::kListElement;
  static constexpr std::size_t kMinWireSize = 1;  // an empty name is its NUL
  static constexpr std::size_t kWireSize = 0;     // as long as the name
  ListStorage<std::array<char, kListNameBufferSize>> names;
  ListStorage<const char*> pointers;
  void Resize(std::size_t count) {
    names.Resize(count);
    pointers.Resize(count);
    for (std::size_t i = 0; i < count; ++i) pointers[i] = names[i].data();
  }
  void Zero() { names.Zero(); }
  bool ReadAt(FieldReader& r, std::size_t i) { return r.Text(names[i].data(), names[i].size()); }
  const char* const* Get() const { return pointers.empty() ? nullptr : pointers.data(); }
};

}  // namespace corvant
