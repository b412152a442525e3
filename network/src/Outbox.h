#pragma once
#include "base/Outbox.h"

namespace corvant {
using base::Outbox;
}  // namespace corvant
