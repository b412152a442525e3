// The program's table of pictures by resource id.
#include "platform/app/resources.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/sys/debug.h"

namespace plat::app {
namespace {

// One process-wide map from key to raw BMP bytes; every function below takes its mutex before
// touching the map.
struct Table {
  std::mutex mutex;
  std::map<std::string, std::vector<uint8_t>> bitmaps;
};

// The table is allocated once and never destroyed, so calls made while other static objects are
// being torn down still find it.
Table& TheTable() {
  static auto* table = new Table;
  return *table;
}

}  // namespace

// Numbers become "#" plus their decimal digits and names are upper-cased, so name lookups ignore
// case: number 12 gives "#12", name "Logo" gives "LOGO".
std::string ResourceId::Key() const {
  if (IsNumber()) return "#" + std::to_string(number_);
  std::string key = name_;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Null ids are ignored, and adding under a key that already exists replaces the earlier bytes.
void AddBitmapResource(const ResourceId& id, std::vector<uint8_t> bmp) {
  if (id.IsNull()) return;
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.bitmaps[id.Key()] = std::move(bmp);
}

void AddBitmapResource(const ResourceId& id, const void* bmp, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(bmp);
  // A null pointer stores an empty entry whatever `size` says.
  AddBitmapResource(id, bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{});
}

bool HasBitmapResource(const ResourceId& id) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.bitmaps.count(id.Key()) != 0;
}

DialogBitmap LoadBitmapResource(const ResourceId& id) {
  std::vector<uint8_t> bytes;
  {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.bitmaps.find(id.Key());
    if (it == table.bitmaps.end()) {
      sys::DebugOutput("no bitmap resource " + id.Key() + "\n");
      return DialogBitmap();
    }
    // The bytes are copied out under the lock so that decoding runs without holding the mutex.
    bytes = it->second;
  }
  return DialogBitmap::FromBmpBytes(bytes.data(), bytes.size());
}

void ClearBitmapResources() {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.bitmaps.clear();
}

}  // namespace plat::app
