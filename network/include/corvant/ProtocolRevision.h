#pragma once
// The protocol revision a build speaks. Each row of the protocol table names
// the revisions it belongs to (its first column); a build keeps the rows of
// its own revision. The current revision is the one every build speaks today;
// an older revision would add its own column value and a build switch here.
#include "corvant/ProtocolMacros.h"

#define CORVANT_IN_BUILD_CUR(...) __VA_ARGS__

// The row, when its revision column belongs to this build; nothing otherwise.
#define CORVANT_IF_IN_BUILD(rev, ...) CORVANT_PP_CAT(CORVANT_IN_BUILD_, rev)(__VA_ARGS__)
