#pragma once
// The object-layer file (SIL): a 20-byte header with the number of records
// of each kind, then the records kind by kind. Versions 1 and 2 have 28-byte
// records, version 3 40-byte ones that add ID, command and parameter;
// version 1 has no static effects. Shared by the object layer and the tools.
#include <array>
#include <vector>

#include "ByteCursor.h"
#include "TolmTypes.h"
#include "Vec3D.h"

namespace Tolm::sil {

inline constexpr u16 kMark = 0xAAAA;
inline constexpr u16 kNpmMark = 0xCCCC;
inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kOldRecordSize = 28;
inline constexpr size_t kRecordSize = 40;
inline constexpr u8 kVersion = 3;
// Buildings, map objects, trees, grass, static effects.
inline constexpr unsigned kKinds = 5;

struct Header {
  u16 mark = kMark;
  u8 version = kVersion;
  u8 group = 1;  // 0 "Big", otherwise "Small"
  std::array<u16, kKinds> counts{};
};

struct ObjectRecord {
  u16 type = 0;
  u16 subType = 0;
  u32 id = 0;
  u32 cmd = 0;
  u32 param = 0;
  Vec3D pos;
  Vec3D rot;
};

inline constexpr size_t RecordSize(u8 version) { return version >= 3 ? kRecordSize : kOldRecordSize; }
// Kinds a version stores: version 1 has no static effects.
inline constexpr unsigned KindsOf(u8 version) { return version == 1 ? kKinds - 1 : kKinds; }

// False on short bytes.
bool ReadHeader(const u8* data, size_t size, Header* out);
// Reads one record of the version at the cursor; false when it is short.
bool ReadRecord(ByteCursor& in, u8 version, ObjectRecord* out);

// A version 3 file: the header's counts are taken from the lists.
std::vector<u8> Encode(u8 group, const std::array<std::vector<ObjectRecord>, kKinds>& records);
// An older version's file (1 or 2), for tests of the loaders.
std::vector<u8> EncodeOld(u8 version, u8 group, const std::array<std::vector<ObjectRecord>, kKinds>& records);

}  // namespace Tolm::sil
