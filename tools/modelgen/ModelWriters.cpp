/*
 * Serializes the modelwrite descriptions into byte vectors field by field, low byte first, with no
 * alignment or padding. An Out appends to a vector the caller owns. WriteTrack, WriteSkeleton and
 * WriteSkin each write one record in a fixed field order. The public functions wrap them to give a
 * lone skeleton, a lone skin, or a header followed by the skin and then the skeleton, and
 * WriteFile stores any of these on disk.
 */
#include "ModelWriters.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace modelwrite {
namespace {

// Holds a reference, so the vector must outlive it. Every wider value is built from U8 calls,
// which gives little-endian order on any host.
class Out {
 public:
  explicit Out(Bytes& bytes) : m_Bytes(bytes) {}
  void U8(uint8_t v) { m_Bytes.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void S16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  // Stores the float's bit pattern unchanged, copied through memcpy instead of converted.
  void F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    U32(bits);
  }
  void V3(const Vec3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Rot(const Rotation& r) {
    V3(r.axis);
    F32(r.angle);
  }
  // Always 20 bytes: longer names are cut and shorter ones zero-padded, so a name of 20 or more
  // characters gets no terminating zero.
  void Name(const std::string& name) {
    for (size_t i = 0; i < 20; ++i) U8(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }

 private:
  Bytes& m_Bytes;
};

// The sixteen matrix floats always follow the flags; the base pose and keys follow only when the
// flags are non-zero. No key counts are written, and all position keys precede all rotation keys.
void WriteTrack(Out& out, const Track& t) {
  const uint16_t flags = t.Flags();
  out.U16(flags);
  for (float f : t.local) out.F32(f);
  if (flags == 0) return;
  out.V3(t.basePos);
  out.Rot(t.baseRot);
  for (const Vec3& p : t.posKeys) out.V3(p);
  for (const Rotation& r : t.rotKeys) out.Rot(r);
}

void WriteSkeleton(Out& out, const Skeleton& s) {
  out.U16(s.frames);
  out.U16(static_cast<uint16_t>(s.bones.size()));
  for (size_t i = 0; i < s.bones.size(); ++i) {
    const BoneRec& b = s.bones[i];
    uint16_t children = 0;
    for (const BoneRec& other : s.bones) children += other.parent == static_cast<int32_t>(i) ? 1 : 0;
    out.Name(b.name);
    out.S16(b.parent);
    // A negative capacity writes the child count, e.g. 3 for the mannequin's spine (head and both
    // arms).
    out.U16(b.capacity >= 0 ? static_cast<uint16_t>(b.capacity) : children);
    WriteTrack(out, b.track);
  }
  out.U16(static_cast<uint16_t>(s.volumes.size()));
  for (const Sphere& v : s.volumes) {
    out.U16(0);  // sphere
    // Cut to 19 characters so the 20-byte field keeps at least one zero.
    out.Name(v.name.substr(0, 19));
    out.V3(v.offset);
    out.F32(v.radius);
  }
}

void WriteSkin(Out& out, const Skin& s) {
  out.S16(s.twoSided);
  out.S16(s.kind);
  out.U16(static_cast<uint16_t>(s.textures.size()));
  for (const std::string& name : s.textures) out.Name(name);
  // Kind 0 writes rigid parts; any other kind falls through to the soft layout.
  if (s.kind == 0) {
    out.U16(static_cast<uint16_t>(s.rigid.size()));
    for (const RigidPart& p : s.rigid) {
      out.Name(p.name);
      out.U16(p.texture);
      out.U16(p.bone);
      out.U16(static_cast<uint16_t>(p.vertices.size()));
      for (const RigidVertex& v : p.vertices) {
        out.V3(v.pos);
        out.F32(v.u);
        out.F32(v.v);
      }
      out.U16(static_cast<uint16_t>(p.indices.size()));
      for (uint16_t i : p.indices) out.U16(i);
    }
    return;
  }
  out.U16(static_cast<uint16_t>(s.soft.size()));
  for (const SoftPart& p : s.soft) {
    out.Name(p.name);
    out.U16(p.texture);
    out.U16(static_cast<uint16_t>(p.physique.size()));
    for (const PhyVertex& v : p.physique) {
      out.U16(v.type);
      // Type 1 stores only the first link's bone and offset, with no weight, or a default link if
      // there are none. Type 2 stores a count and every link with its weight. Any other type
      // writes just the type word.
      if (v.type == 1) {
        const PhyLink link = v.links.empty() ? PhyLink{} : v.links[0];
        out.S16(link.bone);
        out.V3(link.offset);
      } else if (v.type == 2) {
        out.U16(static_cast<uint16_t>(v.links.size()));
        for (const PhyLink& link : v.links) {
          out.S16(link.bone);
          out.F32(link.weight);
          out.V3(link.offset);
        }
      }
    }
    // The face count appears twice: once before the position indices and again before the texture
    // indices, with the texture coordinates in between.
    out.U16(static_cast<uint16_t>(p.faces.size()));
    for (const SoftFace& f : p.faces) {
      for (uint16_t i : f.vertex) out.U16(i);
    }
    out.U16(static_cast<uint16_t>(p.texCoords.size()));
    for (const auto& t : p.texCoords) {
      out.F32(t[0]);
      out.F32(t[1]);
    }
    out.U16(static_cast<uint16_t>(p.faces.size()));
    for (const SoftFace& f : p.faces) {
      for (uint16_t i : f.tex) out.U16(i);
    }
  }
}

}  // namespace

uint16_t Track::Flags() const {
  // Example: rotation keys alone give 2, and both kinds of key give 3.
  uint16_t flags = static_cast<uint16_t>((posKeys.empty() ? 0 : 1) | (rotKeys.empty() ? 0 : 2));
  // A rest pose without keys still needs a non-zero word to be stored; bit 2
  // carries no other meaning.
  if (flags == 0 && animated) flags = 4;
  return flags;
}

Bytes SkeletonBytes(const Skeleton& skeleton) {
  Bytes bytes;
  Out out(bytes);
  WriteSkeleton(out, skeleton);
  return bytes;
}

Bytes SkinBytes(const Skin& skin) {
  Bytes bytes;
  Out out(bytes);
  WriteSkin(out, skin);
  return bytes;
}

// Nine header bytes: seven letters, a zero, then the version.
Bytes ModelBytes(const Skin& skin, const Skeleton& skeleton, uint8_t version) {
  Bytes bytes = {'Z', 'e', 'l', 't', 'M', 'D', 'L', 0, version};
  Out out(bytes);
  WriteSkin(out, skin);
  WriteSkeleton(out, skeleton);
  return bytes;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  std::error_code ignored;
  // Directory errors are ignored here; a missing directory shows up as fopen failing.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // Empty bytes skip fwrite and leave an empty file; a short write or a failed close returns
  // false.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace modelwrite
