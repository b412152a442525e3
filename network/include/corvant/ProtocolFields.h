#pragma once
// The kinds of field a message of the game protocol carries, and the type in
// which each reaches a request export or an IProtocolHandler operation. Each
// kind is one parameter; a counted list is its count followed by one array
// per element field (null when the count is 0).
#include <cstdint>

namespace corvant {

namespace field {
// Plain values, little-endian on the wire.
struct U8;
struct U16;
struct U32;
struct F32;
// Four bytes that the older revision leaves untyped: handed on unchanged, as
// the u32 they read as.
struct Raw32;
// An object key: u16 bits 16-31, u8 bits 8-15, u8 bits 0-7 on the wire; one
// u32 to the program.
struct Key;
// A magic number: the wire byte, handed to the game plus 1 (its numbers are 1-based).
struct Magic;
// The killer of a death message: an object key when the KillerKind field
// before it is not 0, otherwise a u32 character id.
struct KillerKind;
struct Killer;
// Texts, NUL-terminated on the wire. Requests send Text as it is; incoming
// texts are copied into buffers of the sizes the game relies on.
struct Text;
struct Name;     // a sender, character or party member: 24 bytes
struct Message;  // a chat or notice line: 132 bytes
// A counted list: its count (u8 or u16), then the element fields, one element
// after the other. List fields always end a message.
struct Count8;
struct Count16;
// The older revision's character list: a u8 count of at most 4 entries, whose
// arrays always hold 4 (never null, even for the count 0); a larger count is
// refused.
struct Count8Max4;
struct ListU8;
struct ListU16;
struct ListU32;
struct ListF32;
struct ListMagic;
struct ListName;  // each name in a 21-byte buffer
// A request's byte list: u8 count, then that many bytes from the pointer.
struct ByteCount;
struct Bytes;
}  // namespace field

template <class... Kinds>
struct Fields {};

template <class Kind>
struct FieldParam;
template <> struct FieldParam<field::U8> { using Type = std::uint8_t; };
template <> struct FieldParam<field::U16> { using Type = std::uint16_t; };
template <> struct FieldParam<field::U32> { using Type = std::uint32_t; };
template <> struct FieldParam<field::F32> { using Type = float; };
template <> struct FieldParam<field::Raw32> { using Type = std::uint32_t; };
template <> struct FieldParam<field::Key> { using Type = std::uint32_t; };
template <> struct FieldParam<field::Magic> { using Type = std::uint8_t; };
template <> struct FieldParam<field::KillerKind> { using Type = std::uint8_t; };
template <> struct FieldParam<field::Killer> { using Type = std::uint32_t; };
template <> struct FieldParam<field::Text> { using Type = const char*; };
template <> struct FieldParam<field::Name> { using Type = const char*; };
template <> struct FieldParam<field::Message> { using Type = const char*; };
template <> struct FieldParam<field::Count8> { using Type = std::uint8_t; };
template <> struct FieldParam<field::Count16> { using Type = std::uint16_t; };
template <> struct FieldParam<field::Count8Max4> { using Type = std::uint8_t; };
template <> struct FieldParam<field::ListU8> { using Type = const std::uint8_t*; };
template <> struct FieldParam<field::ListU16> { using Type = const std::uint16_t*; };
template <> struct FieldParam<field::ListU32> { using Type = const std::uint32_t*; };
template <> struct FieldParam<field::ListF32> { using Type = const float*; };
template <> struct FieldParam<field::ListMagic> { using Type = const std::uint8_t*; };
template <> struct FieldParam<field::ListName> { using Type = const char* const*; };
template <> struct FieldParam<field::ByteCount> { using Type = std::uint8_t; };
template <> struct FieldParam<field::Bytes> { using Type = const std::uint8_t*; };

template <class Kind>
using ParamOf = typename FieldParam<Kind>::Type;

}  // namespace corvant
