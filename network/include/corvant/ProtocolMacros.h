/*
 * Turns one row of the protocol table into C++ pieces at preprocessing time. CORVANT_PP_FOR_EACH
 * counts a row's fields, picks the numbered expander for that count and applies a per-field macro
 * to each field. The per-field macros split Kind(name) by pasting it onto CORVANT_PP_FIELD_, which
 * rewrites it as "Kind, name". A new field kind needs a CORVANT_PP_FIELD_ row here and a
 * FieldParam specialisation in ProtocolFields.h, or its rows fail to expand.
 */
#pragma once
// Preprocessor helpers that turn a row of the protocol table (ProtocolTable.def)
// into parameter lists, argument lists and field-kind lists.
//
// A row lists its fields as Kind(name), a kind of ProtocolFields.h and the
// parameter's name, or the one name NONE when the message has no fields.
// Every field is one parameter.

#include "corvant/ProtocolFields.h"

// Two levels, so that the arguments are expanded before ## pastes them: CAT(CORVANT_PP_FE_,
// CORVANT_PP_COUNT(...)) must turn COUNT into a number first, and a direct a##b would paste the
// unexpanded call.
#define CORVANT_PP_CAT(a, b) CORVANT_PP_CAT_(a, b)
#define CORVANT_PP_CAT_(a, b) a##b
// The inner level receives __VA_ARGS__ already expanded, so a macro that expands to "x, y" counts
// as two arguments; the probe and the field split rely on this.
#define CORVANT_PP_SECOND(...) CORVANT_PP_SECOND_(__VA_ARGS__)
#define CORVANT_PP_SECOND_(a, b, ...) b
// 1 for the token NONE, 0 for any other identifier.
#define CORVANT_PP_IS_NONE(x) CORVANT_PP_SECOND(CORVANT_PP_CAT(CORVANT_PP_NONE_PROBE_, x), 0, ~)
// Pasting NONE onto the probe prefix names this macro, which shifts 1 into second place: SECOND(~,
// 1, 0, ~) is 1. Any other token, say U8 in U8(id), pastes into an undefined name, so
// SECOND(CORVANT_PP_NONE_PROBE_U8(id), 0, ~) is 0.
#define CORVANT_PP_NONE_PROBE_NONE ~, 1

// Number of arguments, 1 to 40.
#define CORVANT_PP_COUNT(...) \
  CORVANT_PP_COUNT_(__VA_ARGS__, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, \
                    26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, \
                    9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// Each argument shifts the appended numbers right by one, so n, the 41st argument, is the count:
// with (a, b), positions 3 to 41 hold 40 down to 2, and n is 2.
#define CORVANT_PP_COUNT_( \
    _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
    _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, \
    _37, _38, _39, _40, n, ...) \
  n

// M(i, x) for each argument x, separated by commas. The index i is unique
// within the list (it counts down to 1); NONE alone gives nothing.
#define CORVANT_PP_FOR_EACH(M, ...) \
  CORVANT_PP_CAT(CORVANT_PP_FE_, CORVANT_PP_COUNT(__VA_ARGS__))(M, __VA_ARGS__)
// Only the last argument reaches FE_1, so NONE is recognised only as the whole list. FE_ONE_1 then
// expands to nothing, and CORVANT_FIELDS gives Fields<>.
#define CORVANT_PP_FE_1(M, a) CORVANT_PP_CAT(CORVANT_PP_FE_ONE_, CORVANT_PP_IS_NONE(a))(M, a)
#define CORVANT_PP_FE_ONE_0(M, a) M(1, a)
#define CORVANT_PP_FE_ONE_1(M, a)
// FE_2(M, U8(a), Text(b)) gives M(2, U8(a)), M(1, Text(b)): the first field gets the highest
// index.
#define CORVANT_PP_FE_2(M, a, ...) M(2, a), CORVANT_PP_FE_1(M, __VA_ARGS__)
#define CORVANT_PP_FE_3(M, a, ...) M(3, a), CORVANT_PP_FE_2(M, __VA_ARGS__)
#define CORVANT_PP_FE_4(M, a, ...) M(4, a), CORVANT_PP_FE_3(M, __VA_ARGS__)
#define CORVANT_PP_FE_5(M, a, ...) M(5, a), CORVANT_PP_FE_4(M, __VA_ARGS__)
#define CORVANT_PP_FE_6(M, a, ...) M(6, a), CORVANT_PP_FE_5(M, __VA_ARGS__)
#define CORVANT_PP_FE_7(M, a, ...) M(7, a), CORVANT_PP_FE_6(M, __VA_ARGS__)
#define CORVANT_PP_FE_8(M, a, ...) M(8, a), CORVANT_PP_FE_7(M, __VA_ARGS__)
#define CORVANT_PP_FE_9(M, a, ...) M(9, a), CORVANT_PP_FE_8(M, __VA_ARGS__)
#define CORVANT_PP_FE_10(M, a, ...) M(10, a), CORVANT_PP_FE_9(M, __VA_ARGS__)
#define CORVANT_PP_FE_11(M, a, ...) M(11, a), CORVANT_PP_FE_10(M, __VA_ARGS__)
#define CORVANT_PP_FE_12(M, a, ...) M(12, a), CORVANT_PP_FE_11(M, __VA_ARGS__)
#define CORVANT_PP_FE_13(M, a, ...) M(13, a), CORVANT_PP_FE_12(M, __VA_ARGS__)
#define CORVANT_PP_FE_14(M, a, ...) M(14, a), CORVANT_PP_FE_13(M, __VA_ARGS__)
#define CORVANT_PP_FE_15(M, a, ...) M(15, a), CORVANT_PP_FE_14(M, __VA_ARGS__)
#define CORVANT_PP_FE_16(M, a, ...) M(16, a), CORVANT_PP_FE_15(M, __VA_ARGS__)
#define CORVANT_PP_FE_17(M, a, ...) M(17, a), CORVANT_PP_FE_16(M, __VA_ARGS__)
#define CORVANT_PP_FE_18(M, a, ...) M(18, a), CORVANT_PP_FE_17(M, __VA_ARGS__)
#define CORVANT_PP_FE_19(M, a, ...) M(19, a), CORVANT_PP_FE_18(M, __VA_ARGS__)
#define CORVANT_PP_FE_20(M, a, ...) M(20, a), CORVANT_PP_FE_19(M, __VA_ARGS__)
#define CORVANT_PP_FE_21(M, a, ...) M(21, a), CORVANT_PP_FE_20(M, __VA_ARGS__)
#define CORVANT_PP_FE_22(M, a, ...) M(22, a), CORVANT_PP_FE_21(M, __VA_ARGS__)
#define CORVANT_PP_FE_23(M, a, ...) M(23, a), CORVANT_PP_FE_22(M, __VA_ARGS__)
#define CORVANT_PP_FE_24(M, a, ...) M(24, a), CORVANT_PP_FE_23(M, __VA_ARGS__)
#define CORVANT_PP_FE_25(M, a, ...) M(25, a), CORVANT_PP_FE_24(M, __VA_ARGS__)
#define CORVANT_PP_FE_26(M, a, ...) M(26, a), CORVANT_PP_FE_25(M, __VA_ARGS__)
#define CORVANT_PP_FE_27(M, a, ...) M(27, a), CORVANT_PP_FE_26(M, __VA_ARGS__)
#define CORVANT_PP_FE_28(M, a, ...) M(28, a), CORVANT_PP_FE_27(M, __VA_ARGS__)
#define CORVANT_PP_FE_29(M, a, ...) M(29, a), CORVANT_PP_FE_28(M, __VA_ARGS__)
#define CORVANT_PP_FE_30(M, a, ...) M(30, a), CORVANT_PP_FE_29(M, __VA_ARGS__)
#define CORVANT_PP_FE_31(M, a, ...) M(31, a), CORVANT_PP_FE_30(M, __VA_ARGS__)
#define CORVANT_PP_FE_32(M, a, ...) M(32, a), CORVANT_PP_FE_31(M, __VA_ARGS__)
#define CORVANT_PP_FE_33(M, a, ...) M(33, a), CORVANT_PP_FE_32(M, __VA_ARGS__)
#define CORVANT_PP_FE_34(M, a, ...) M(34, a), CORVANT_PP_FE_33(M, __VA_ARGS__)
#define CORVANT_PP_FE_35(M, a, ...) M(35, a), CORVANT_PP_FE_34(M, __VA_ARGS__)
#define CORVANT_PP_FE_36(M, a, ...) M(36, a), CORVANT_PP_FE_35(M, __VA_ARGS__)
#define CORVANT_PP_FE_37(M, a, ...) M(37, a), CORVANT_PP_FE_36(M, __VA_ARGS__)
#define CORVANT_PP_FE_38(M, a, ...) M(38, a), CORVANT_PP_FE_37(M, __VA_ARGS__)
#define CORVANT_PP_FE_39(M, a, ...) M(39, a), CORVANT_PP_FE_38(M, __VA_ARGS__)
#define CORVANT_PP_FE_40(M, a, ...) M(40, a), CORVANT_PP_FE_39(M, __VA_ARGS__)

// A field of a row, Kind(name), as its two parts.
#define CORVANT_PP_FIRST(...) CORVANT_PP_FIRST_(__VA_ARGS__)
#define CORVANT_PP_FIRST_(a, ...) a
// U16(port) becomes CORVANT_PP_FIELD_U16(port) and then "U16, port". A kind without a row below
// stays one unexpanded token and breaks the row.
#define CORVANT_PP_SPLIT(f) CORVANT_PP_CAT(CORVANT_PP_FIELD_, f)
#define CORVANT_PP_FIELD_KIND(f) CORVANT_PP_FIRST(CORVANT_PP_SPLIT(f))
// The trailing ~ gives SECOND_ its variadic part, since the split yields only two arguments.
#define CORVANT_PP_FIELD_NAME(f) CORVANT_PP_SECOND(CORVANT_PP_SPLIT(f), ~)
#define CORVANT_PP_FIELD_U8(name) U8, name
#define CORVANT_PP_FIELD_U16(name) U16, name
#define CORVANT_PP_FIELD_U32(name) U32, name
#define CORVANT_PP_FIELD_F32(name) F32, name
#define CORVANT_PP_FIELD_Raw32(name) Raw32, name
#define CORVANT_PP_FIELD_Key(name) Key, name
#define CORVANT_PP_FIELD_Magic(name) Magic, name
#define CORVANT_PP_FIELD_KillerKind(name) KillerKind, name
#define CORVANT_PP_FIELD_Killer(name) Killer, name
#define CORVANT_PP_FIELD_Text(name) Text, name
#define CORVANT_PP_FIELD_Name(name) Name, name
#define CORVANT_PP_FIELD_Message(name) Message, name
#define CORVANT_PP_FIELD_Count8(name) Count8, name
#define CORVANT_PP_FIELD_Count16(name) Count16, name
#define CORVANT_PP_FIELD_Count8Max4(name) Count8Max4, name
#define CORVANT_PP_FIELD_ListU8(name) ListU8, name
#define CORVANT_PP_FIELD_ListU16(name) ListU16, name
#define CORVANT_PP_FIELD_ListU32(name) ListU32, name
#define CORVANT_PP_FIELD_ListF32(name) ListF32, name
#define CORVANT_PP_FIELD_ListMagic(name) ListMagic, name
#define CORVANT_PP_FIELD_ListName(name) ListName, name
#define CORVANT_PP_FIELD_ByteCount(name) ByteCount, name
#define CORVANT_PP_FIELD_Bytes(name) Bytes, name

// The C++ forms of a row's fields.
#define CORVANT_KIND(i, f) ::corvant::field::CORVANT_PP_FIELD_KIND(f)
#define CORVANT_PARAM_TYPE(i, f) ::corvant::ParamOf<::corvant::field::CORVANT_PP_FIELD_KIND(f)>
// U16(port) becomes ::corvant::ParamOf<::corvant::field::U16> port, that is std::uint16_t port.
// None of these four macros uses the index i.
#define CORVANT_PARAM(i, f) ::corvant::ParamOf<::corvant::field::CORVANT_PP_FIELD_KIND(f)> CORVANT_PP_FIELD_NAME(f)
#define CORVANT_ARG(i, f) CORVANT_PP_FIELD_NAME(f)
// corvant::Fields<...> of the kinds; parameter types; named parameters; their names.
#define CORVANT_FIELDS(...) ::corvant::Fields<CORVANT_PP_FOR_EACH(CORVANT_KIND, __VA_ARGS__)>
// Types, named parameters and names come out in the same field order, so a declaration, a
// definition and a forwarding call made from one row line up.
#define CORVANT_PARAM_TYPES(...) CORVANT_PP_FOR_EACH(CORVANT_PARAM_TYPE, __VA_ARGS__)
#define CORVANT_PARAMS(...) CORVANT_PP_FOR_EACH(CORVANT_PARAM, __VA_ARGS__)
#define CORVANT_ARGS(...) CORVANT_PP_FOR_EACH(CORVANT_ARG, __VA_ARGS__)
