#pragma once
// The engine's name for the base library's bounds-checked byte cursor
// (base/ByteCursor.h): the same cursor, so that engine records, the network
// libraries and the tools read and write bytes one way. A class of its own
// rather than an alias, so that engine headers may declare it ahead.
#include <cstddef>
#include <vector>

#include "TolmTypes.h"
#include "base/ByteCursor.h"

namespace Tolm {

class ByteCursor : public base::ByteCursor {
 public:
  using base::ByteCursor::ByteCursor;
  explicit ByteCursor(const base::ByteCursor& cursor) : base::ByteCursor(cursor) {}

  // Reads and writes within the span.
  static ByteCursor Writer(void* data, size_t size) { return ByteCursor(base::ByteCursor::Writer(data, size)); }
};

}  // namespace Tolm
