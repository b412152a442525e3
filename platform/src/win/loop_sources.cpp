// AddLoopSource/RemoveLoopSource and the loop's poll of every source.
#include "win/loop_sources.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/queue.h"

namespace plat::win {
namespace {

struct Source {
  int id = 0;
  LoopSource poll;
  bool removed = false;  // set under the mutex; a poll in progress may remove sources
};

struct Sources {
  std::mutex mutex;
  // Shared ownership lets a poll's snapshot keep a Source alive after RemoveLoopSource has erased
  // it from the list.
  std::vector<std::shared_ptr<Source>> list;
  int next_id = 1;
};

Sources& TheSources() {
  static Sources* sources = new Sources;
  return *sources;
}

}  // namespace

int AddLoopSource(LoopSource poll) {
  // An empty function is refused with 0. Ids start at 1, so 0 never names a source.
  if (!poll) return 0;
  Sources& sources = TheSources();
  std::lock_guard<std::mutex> lock(sources.mutex);
  auto source = std::make_shared<Source>();
  source->id = sources.next_id++;
  source->poll = std::move(poll);
  sources.list.push_back(source);
  return source->id;
}

void RemoveLoopSource(int id) {
  Sources& sources = TheSources();
  std::lock_guard<std::mutex> lock(sources.mutex);
  auto& list = sources.list;
  for (const auto& source : list) {
    // The flag is set before the erase so that a snapshot already holding this source skips it.
    if (source->id == id) source->removed = true;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->removed; }),
             list.end());
}

namespace detail {

uint32_t PollLoopSources() {
  Sources& sources = TheSources();
  std::vector<std::shared_ptr<Source>> snapshot;
  {
    std::lock_guard<std::mutex> lock(sources.mutex);
    // The list is copied and the mutex is let go, so a poll may add or remove sources without
    // deadlock. Sources added meanwhile are polled next time.
    snapshot = sources.list;
  }
  uint32_t wait = UINT32_MAX;
  for (const auto& source : snapshot) {
    {
      std::lock_guard<std::mutex> lock(sources.mutex);
      // This is checked under the mutex for each source, so a removal made by an earlier source's
      // poll takes effect at once.
      if (source->removed) continue;
    }
    // For example, sources answering 50 and 20 give 20.
    wait = std::min(wait, source->poll());
  }
  return wait;
}

}  // namespace detail
}  // namespace plat::win
