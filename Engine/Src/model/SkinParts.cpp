/*
 * Implements the two skin part kinds and their stream format. A rigid part keeps ready vertices
 * and 16-bit indices and is drawn in the space of one bone by swapping the pipeline's world
 * transform. A soft part keeps physique vertices, each tied to one bone or blended over several,
 * plus faces that index those vertices and a separate texture-coordinate list. Loading a soft part
 * turns its faces into distinct corners with 32-bit indices, and Deform recomputes corner
 * positions from the current bone matrices. Both kinds share the name and texture-index head and
 * the colour setters over their drawn vertices.
 */
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "MMF.h"
#include "Mat4x4.h"
#include "model/ModelIo.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "model/SkinDraw.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"

namespace {
constexpr size_t kStoredVertex = 20;  // x, y, z, u, v
// Three u16 vertex or texture indices per face.
constexpr size_t kStoredFaceIndices = 6;
constexpr size_t kStoredTexCoord = 8;
// One link's bone, weight and offset, in the order they are read below.
constexpr size_t kStoredBlendLink = 18;
constexpr u8 kRigidAlpha = 0x7F;

using Tolm::ByteCursor;

// Reads all count values even after one fails, and reports whether every read succeeded.
bool LoadU16s(ByteCursor& cursor, u16* values, size_t count) {
  bool ok = true;
  for (size_t i = 0; i < count; ++i) ok = Tolm::MMFLoad_u16(cursor, &values[i]) && ok;
  return ok;
}

// Unlike LoadU16s, stops writing at the first failure.
bool SaveU16s(ByteCursor& cursor, const u16* values, size_t count) {
  bool ok = true;
  for (size_t i = 0; i < count && ok; ++i) ok = Tolm::MMFSave_u16(cursor, &values[i]);
  return ok;
}

// True when every value is below limit; an empty list passes.
bool Below(const u16* values, size_t count, size_t limit) {
  for (size_t i = 0; i < count; ++i) {
    if (values[i] >= limit) return false;
  }
  return true;
}

// Negative bone indices and bones the skeleton lacks both give null.
const Mat4x4* BoneTM(const RcBone& skeleton, s16 index) {
  const Bone* bone = index >= 0 ? skeleton.GetBone(static_cast<u16>(index)) : nullptr;
  return bone != nullptr ? bone->GetTM() : nullptr;
}
}  // namespace

SkinPart::~SkinPart() = default;

bool SkinPart::Save(std::FILE* file) const {
  return Tolm::model_io::SaveToFile(file, [this](ByteCursor& out) { return Save(out); });
}

void SkinPart::SetColor(u32 color) {
  for (CVtx3D& v : DrawnVertices()) v.SetColor(color);
}
void SkinPart::SetAlpha(u8 value) {
  for (CVtx3D& v : DrawnVertices()) v.SetAlpha(value);
}
void SkinPart::SetRed(u8 value) {
  for (CVtx3D& v : DrawnVertices()) v.SetRed(value);
}
void SkinPart::SetGreen(u8 value) {
  for (CVtx3D& v : DrawnVertices()) v.SetGreen(value);
}
void SkinPart::SetBlue(u8 value) {
  for (CVtx3D& v : DrawnVertices()) v.SetBlue(value);
}

bool SkinPart::LoadHead(ByteCursor& cursor) {
  return Tolm::model_io::ReadName(cursor, &m_strName) && Tolm::MMFLoad_u16(cursor, &m_wTexIndex);
}

bool SkinPart::SaveHead(ByteCursor& cursor) const {
  return Tolm::model_io::WriteName(cursor, m_strName) && Tolm::MMFSave_u16(cursor, &m_wTexIndex);
}

// Rigid parts.

bool RigidBodySkin::Load(ByteCursor& cursor, std::string* fault) {
  *fault = "skin cut short";
  u16 vertices = 0;
  // Read order: head, bone index, vertex count, vertices, index count, indices.
  if (!LoadHead(cursor) || !Tolm::MMFLoad_u16(cursor, &m_wBone) || !Tolm::MMFLoad_u16(cursor, &vertices) ||
      !Tolm::model_io::Fits(cursor, vertices, kStoredVertex)) {
    return false;
  }
  m_Vertices.resize(vertices);
  for (CVtx3D& v : m_Vertices) {
    v.Load(cursor, false);
    v.SetAlpha(kRigidAlpha);
  }
  u16 indices = 0;
  if (!Tolm::MMFLoad_u16(cursor, &indices) || !Tolm::model_io::Fits(cursor, indices, sizeof(u16))) return false;
  m_Indices.resize(indices);
  if (!LoadU16s(cursor, m_Indices.data(), indices)) return false;
  // Indices are checked against the vertex count read, so every drawn index points into
  // m_Vertices.
  if (!Below(m_Indices.data(), indices, vertices)) {
    *fault = "vertex index out of range";
    return false;
  }
  return true;
}

bool RigidBodySkin::Save(ByteCursor& cursor) const {
  const u16 vertices = static_cast<u16>(m_Vertices.size());
  const u16 indices = static_cast<u16>(m_Indices.size());
  bool ok = SaveHead(cursor) && Tolm::MMFSave_u16(cursor, &m_wBone) && Tolm::MMFSave_u16(cursor, &vertices);
  for (const CVtx3D& v : m_Vertices) ok = ok && v.Save(cursor);
  return ok && Tolm::MMFSave_u16(cursor, &indices) && SaveU16s(cursor, m_Indices.data(), indices);
}

void RigidBodySkin::Render(const RcBone& skeleton, RcTex* texture, s16 twoSided) {
  const Bone* bone = skeleton.GetBone(m_wBone);
  plat::gfx::Device* device = skin_draw::Device();
  // Fewer than three indices would give zero triangles.
  if (bone == nullptr || device == nullptr || m_Indices.size() < 3) return;
  skin_draw::PartStates states(*device, texture, twoSided);
  SvrPLine* pipeline = SvrPLine::GetInst();
  Mat4x4 saved;
  // The world transform is saved and put back after the draw, so later draws are not left in this
  // bone's space. The cull mode comes back later still, when states is destroyed.
  pipeline->GetTM(SvrPLine::kWorld, &saved);
  pipeline->SetTM(SvrPLine::kWorld, bone->GetTM());
  device->DrawIndexedPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, 0, static_cast<u32>(m_Vertices.size()),
                                 static_cast<u32>(m_Indices.size() / 3), m_Indices.data(),
                                 plat::gfx::Format::kIndex16, m_Vertices.data(), sizeof(CVtx3D));
  pipeline->SetTM(SvrPLine::kWorld, &saved);
}

void RigidBodySkin::FlipTexVCoord() {
  // v becomes 1 - v, so 0.25 becomes 0.75; flipping twice restores the coordinates.
  for (CVtx3D& v : m_Vertices) v.m_vTex.y = 1.0f - v.m_vTex.y;
}

// Physique vertices.

PhyBRVtx::~PhyBRVtx() = default;
PhyVtxList::~PhyVtxList() = default;

bool PhyVtxList::Load(ByteCursor& cursor) {
  u16 count = 0;
  // The smallest stored vertex is just its u16 type, so this checks the count against the least
  // room the vertices can take.
  if (!Tolm::MMFLoad_u16(cursor, &count) || !Tolm::model_io::Fits(cursor, count, sizeof(u16))) return false;
  m_Vertices.resize(count);
  for (PhyVtx& v : m_Vertices) {
    if (!Tolm::MMFLoad_u16(cursor, &v.wType)) return false;
    // Types other than kRigid and kBlended carry nothing past the type, and Deform leaves such
    // vertices where they were.
    if (v.wType == PhyVtx::kRigid) {
      if (!Tolm::MMFLoad_s16(cursor, &v.rigid.nBone) || !v.rigid.vOffset.Load(cursor)) return false;
    } else if (v.wType == PhyVtx::kBlended) {
      u16 links = 0;
      if (!Tolm::MMFLoad_u16(cursor, &links) || !Tolm::model_io::Fits(cursor, links, kStoredBlendLink)) return false;
      v.blended.m_Links.resize(links);
      for (PhyBlendLink& link : v.blended.m_Links) {
        // These reads are not checked one by one; the cursor's Failed state is returned at the end
        // instead.
        Tolm::MMFLoad_s16(cursor, &link.nBone);
        Tolm::MMFLoad_r32(cursor, &link.fWeight);
        link.vOffset.Load(cursor);
      }
    }
  }
  return !cursor.Failed();
}

bool PhyVtxList::Save(ByteCursor& cursor) const {
  const u16 count = static_cast<u16>(m_Vertices.size());
  bool ok = Tolm::MMFSave_u16(cursor, &count);
  for (const PhyVtx& v : m_Vertices) {
    ok = ok && Tolm::MMFSave_u16(cursor, &v.wType);
    if (v.wType == PhyVtx::kRigid) {
      ok = ok && Tolm::MMFSave_s16(cursor, &v.rigid.nBone) && v.rigid.vOffset.Save(cursor);
    } else if (v.wType == PhyVtx::kBlended) {
      const u16 links = static_cast<u16>(v.blended.m_Links.size());
      ok = ok && Tolm::MMFSave_u16(cursor, &links);
      for (const PhyBlendLink& link : v.blended.m_Links) {
        ok = ok && Tolm::MMFSave_s16(cursor, &link.nBone) && Tolm::MMFSave_r32(cursor, &link.fWeight) &&
             link.vOffset.Save(cursor);
      }
    }
  }
  return ok;
}

// Soft parts.

SoftBodySkin::SoftBodySkin() = default;
SoftBodySkin::~SoftBodySkin() = default;

bool SoftBodySkin::Load(ByteCursor& cursor, std::string* fault) {
  *fault = "skin cut short";
  u16 faces = 0;
  // Read order: head, physique, face count and vertex indices, coordinate count and coordinates,
  // then the face count again and the texture indices.
  if (!LoadHead(cursor) || !m_Physique.Load(cursor) || !Tolm::MMFLoad_u16(cursor, &faces) ||
      !Tolm::model_io::Fits(cursor, faces, kStoredFaceIndices)) {
    return false;
  }
  m_Faces.resize(faces);
  for (Face& f : m_Faces) LoadU16s(cursor, f.vertex, 3);
  u16 coords = 0;
  if (!Tolm::MMFLoad_u16(cursor, &coords) || !Tolm::model_io::Fits(cursor, coords, kStoredTexCoord)) return false;
  m_TexCoords.resize(coords);
  for (Vec2D& t : m_TexCoords) t.Load(cursor);
  u16 secondFaces = 0;
  if (!Tolm::MMFLoad_u16(cursor, &secondFaces)) return false;
  // The second count describes the same faces, so it must equal the first. RcSkin logs this fault
  // without the skin's name.
  if (secondFaces != faces) {
    *fault = kFaceCountsDiffer;
    return false;
  }
  if (!Tolm::model_io::Fits(cursor, faces, kStoredFaceIndices)) return false;
  for (Face& f : m_Faces) LoadU16s(cursor, f.tex, 3);
  // The LoadU16s results above are not kept; the cursor's Failed state catches a short read before
  // the indices are used.
  if (cursor.Failed()) return false;
  for (const Face& f : m_Faces) {
    // Vertex indices must fall in the physique list and texture indices in the coordinate list, so
    // BuildCorners and Deform can index without checks.
    if (!Below(f.vertex, 3, m_Physique.m_Vertices.size()) || !Below(f.tex, 3, coords)) {
      *fault = "face index out of range";
      return false;
    }
  }
  BuildCorners();
  return true;
}

void SoftBodySkin::BuildCorners() {
  // Faces share corners; drawing each distinct corner once keeps the vertex
  // count (what the device copies and transforms) at that of the mesh.
  std::unordered_map<u32, u32> seen;
  m_Corners.clear();
  m_Indices.clear();
  m_Indices.reserve(m_Faces.size() * 3);
  for (const Face& f : m_Faces) {
    for (size_t k = 0; k < 3; ++k) {
      // The vertex index goes in the high 16 bits and the texture index in the low, so vertex 5
      // with texture 2 gives 0x00050002. The same pair from another face reuses its corner, while
      // vertex 5 with texture 3 becomes a new one.
      const u32 key = (static_cast<u32>(f.vertex[k]) << 16) | f.tex[k];
      const auto [at, fresh] = seen.try_emplace(key, static_cast<u32>(m_Corners.size()));
      if (fresh) m_Corners.push_back(Corner{f.vertex[k], f.tex[k]});
      m_Indices.push_back(at->second);
    }
  }
  m_Output.assign(m_Corners.size(), CVtx3D());
  CopyTexCoords();
  // One cache slot per physique vertex; -1 means not yet computed in this pass.
  m_Cache.assign(m_Physique.m_Vertices.size(), -1);
}

void SoftBodySkin::CopyTexCoords() {
  for (size_t i = 0; i < m_Corners.size(); ++i) m_Output[i].m_vTex = m_TexCoords[m_Corners[i].tex];
}

bool SoftBodySkin::Save(ByteCursor& cursor) const {
  const u16 faces = static_cast<u16>(m_Faces.size());
  const u16 coords = static_cast<u16>(m_TexCoords.size());
  bool ok = SaveHead(cursor) && m_Physique.Save(cursor) && Tolm::MMFSave_u16(cursor, &faces);
  for (const Face& f : m_Faces) ok = ok && SaveU16s(cursor, f.vertex, 3);
  ok = ok && Tolm::MMFSave_u16(cursor, &coords);
  for (const Vec2D& t : m_TexCoords) ok = ok && t.Save(cursor);
  ok = ok && Tolm::MMFSave_u16(cursor, &faces);
  for (const Face& f : m_Faces) ok = ok && SaveU16s(cursor, f.tex, 3);
  return ok;
}

void SoftBodySkin::Deform(const RcBone& skeleton) {
  // Reset on each call because the bone matrices may have moved since the last one.
  std::fill(m_Cache.begin(), m_Cache.end(), -1);
  for (size_t o = 0; o < m_Corners.size(); ++o) {
    const u16 v = m_Corners[o].vertex;
    CVtx3D& out = m_Output[o];
    // Corners that share a physique vertex but not a texture coordinate take the position computed
    // for the first one, without redoing the bone math.
    if (m_Cache[v] >= 0) {
      out.m_vPos = m_Output[static_cast<size_t>(m_Cache[v])].m_vPos;
      continue;
    }
    const PhyVtx& phy = m_Physique.m_Vertices[v];
    if (phy.wType == PhyVtx::kRigid) {
      // A rigid vertex whose bone is missing keeps its previous position.
      if (const Mat4x4* tm = BoneTM(skeleton, phy.rigid.nBone)) out.m_vPos = *tm * phy.rigid.vOffset;
    } else if (phy.wType == PhyVtx::kBlended) {
      // Weights as stored, not normalised; a link to a missing bone adds nothing.
      Vec3D sum;
      // Two links weighted 0.75 and 0.25 give three quarters of the first bone's transformed
      // offset plus a quarter of the second's.
      for (const PhyBlendLink& link : phy.blended.m_Links) {
        if (const Mat4x4* tm = BoneTM(skeleton, link.nBone)) sum += (*tm * link.vOffset) * link.fWeight;
      }
      out.m_vPos = sum;
    }
    m_Cache[v] = static_cast<s32>(o);
  }
}

void SoftBodySkin::Render(const RcBone& skeleton, RcTex* texture, s16 twoSided) {
  plat::gfx::Device* device = skin_draw::Device();
  // No faces means nothing to draw.
  if (device == nullptr || m_Faces.empty()) return;
  skin_draw::PartStates states(*device, texture, twoSided);
  // Deformed on every call, unlike the batched path in RcSkin, which deforms only parts whose fill
  // went stale.
  Deform(skeleton);
  // m_Indices holds u32 values, hence the 32-bit format. Each face gave three indices, so the face
  // count is the triangle count.
  device->DrawIndexedPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, 0, static_cast<u32>(m_Output.size()),
                                 static_cast<u32>(m_Faces.size()), m_Indices.data(), plat::gfx::Format::kIndex32,
                                 m_Output.data(), sizeof(CVtx3D));
}

void SoftBodySkin::FlipTexVCoord() {
  for (Vec2D& t : m_TexCoords) t.y = 1.0f - t.y;
  // Output vertices hold copies of the coordinates, so they are copied again after the flip.
  CopyTexCoords();
}
