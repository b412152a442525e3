#pragma once
// The protocol revision a build speaks. Each row of the protocol table names
// the revisions it belongs to (its first column):
//   BOTH  the same message in both revisions
//   CUR   the current revision only (the library the game links)
//   OLD   the older revision only (the legacy build, made with
//         CORVANT_OLD_REVISION defined)
// A message that changed in the older revision has one CUR row and one OLD
// row; a build keeps the rows of its own revision.
#include "corvant/ProtocolMacros.h"

#define CORVANT_IN_BUILD_BOTH(...) __VA_ARGS__
#ifdef CORVANT_OLD_REVISION
#define CORVANT_IN_BUILD_CUR(...)
#define CORVANT_IN_BUILD_OLD(...) __VA_ARGS__
#else
#define CORVANT_IN_BUILD_CUR(...) __VA_ARGS__
#define CORVANT_IN_BUILD_OLD(...)
#endif

// The row, when its revision column belongs to this build; nothing otherwise.
#define CORVANT_IF_IN_BUILD(rev, ...) CORVANT_PP_CAT(CORVANT_IN_BUILD_, rev)(__VA_ARGS__)
