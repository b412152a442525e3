// Any bytes as an object layer: the header reads or is refused, and the
// records its counts promise are read without going past the bytes; a layer
// that read whole writes back (as version 3) and reads again the same.
#include <cstdint>
#include <cstdlib>

#include "SilFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tolm::sil::Header header;
  if (!Tolm::sil::ReadHeader(data, size, &header)) {
    if (size >= Tolm::sil::kHeaderSize) std::abort();
    return 0;
  }
  if (header.version < 1 || header.version > 3) return 0;
  Tolm::ByteCursor in(data, size);
  in.Skip(Tolm::sil::kHeaderSize);
  std::array<std::vector<Tolm::sil::ObjectRecord>, Tolm::sil::kKinds> layer;
  for (unsigned k = 0; k < Tolm::sil::KindsOf(header.version); ++k) {
    for (unsigned i = 0; i < header.counts[k]; ++i) {
      Tolm::sil::ObjectRecord r;
      if (!Tolm::sil::ReadRecord(in, header.version, &r)) return 0;
      if (in.Position() > size) std::abort();
      layer[k].push_back(r);
    }
  }
  const std::vector<u8> again = Tolm::sil::Encode(header.group, layer);
  Tolm::sil::Header back;
  if (!Tolm::sil::ReadHeader(again.data(), again.size(), &back) || back.version != 3) std::abort();
  for (unsigned k = 0; k < Tolm::sil::kKinds; ++k) {
    if (back.counts[k] != layer[k].size()) std::abort();
  }
  return 0;
}
