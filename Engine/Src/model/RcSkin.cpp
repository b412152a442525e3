/*
 * Holds a skinned mesh: texture names and textures, a two-sided value, one part kind and parts of
 * that kind, read from and written to a byte stream in that order. Drawing goes through a
 * SkinInstance. When every part is soft, all parts are deformed into one shared vertex buffer with
 * one shared index buffer and drawn in runs of parts that share a texture; otherwise each part
 * draws itself. A serial, renewed on construction, on each Uninit and on each texture flip, keys
 * the cached layout, the index buffer and the instance's filled vertices, so a change to the mesh
 * makes all of them rebuild.
 */
#include "RcSkin.h"

#include "Kernel.h"
#include "MMF.h"
#include "MgrRc.h"
#include "model/ModelIo.h"
#include "RcFactory.h"
#include "RcTex.h"
#include "model/SkinDraw.h"
#include "platform/gfx/device.h"
#include "SkinInstance.h"
#include "StrHelpers.h"
#include "Vtx3D.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {
const RcRegistrar kRegisterSkin(RcType::kSkin, &MakeRc<RcSkin>);

constexpr size_t kSmallestPart = 26;  // name, texture index, two counts

// Unique over the process, so that a figure's copy never takes another
// skin, or this one as it was before, for the skin it is drawn with.
u32 NextSerial() {
  static std::atomic<u32> last{0};
  return ++last;
}

// Any kind other than kRigid gives a soft part; Load calls this only after checking that the kind
// is kRigid or kSoft.
std::unique_ptr<SkinPart> NewPart(s16 kind) {
  if (kind == RcSkin::kRigid) return std::make_unique<RigidBodySkin>();
  return std::make_unique<SoftBodySkin>();
}
}  // namespace

RcSkin::RcSkin() : RcBase(RcType::kSkin), m_dwSerial(NextSerial()) {}

RcSkin::~RcSkin() { Uninit(); }

// The colour and alpha last given outlive a reset: they are the owner's.
void RcSkin::Init() { m_bLoadTex = true; }

void RcSkin::Uninit() {
  m_TexNames.clear();
  m_Textures.clear();
  m_Parts.clear();
  m_wDeclaredParts = 0;
  m_nTwoSided = 0;
  m_nKind = kRigid;
  m_dwSerial = NextSerial();
}

void RcSkin::Reset() {
  Uninit();
  Init();
}

// Returns false so loaders can end with return Refuse(...). The Uninit drops whatever the load had
// read so far, parts included.
bool RcSkin::Refuse(const std::string& fault) {
  if (fault == SkinPart::kFaceCountsDiffer) {
    Kernel::Error(1, Kernel::kLogServer, fault.c_str());  // as the exporter words it, without a name
  } else {
    Tolm::model_io::Refuse(Tolm::MakeFS("invalid skin (%s)", fault.c_str()).c_str(), m_strName);
  }
  Uninit();
  return false;
}

bool RcSkin::Load(const std::string& path) { return LoadMEMMF(path); }

bool RcSkin::Load(Tolm::ByteCursor& cursor) {
  Uninit();
  u16 textures = 0;
  // Fits is asked about the name fields before the names vector is sized from the count.
  if (!Tolm::MMFLoad_s16(cursor, &m_nTwoSided) || !Tolm::MMFLoad_s16(cursor, &m_nKind) ||
      !Tolm::MMFLoad_u16(cursor, &textures) ||
      !Tolm::model_io::Fits(cursor, textures, Tolm::model_io::kNameField)) {
    return Refuse("skin cut short");
  }
  m_TexNames.resize(textures);
  for (std::string& name : m_TexNames) Tolm::model_io::ReadName(cursor, &name);
  u16 parts = 0;
  if (!Tolm::MMFLoad_u16(cursor, &parts)) return Refuse("skin cut short");
  // With texture loading off, m_Textures stays empty, so OwnTexture gives null for every part
  // until SetTex fills it. A name that does not resolve to an RcTex is kept as a null entry, so
  // indices still line up with m_TexNames.
  if (m_bLoadTex) {
    for (const std::string& name : m_TexNames) {
      m_Textures.push_back(dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kEntity, name, RcType::kTex)));
    }
  }
  // An unknown kind still counts as a loaded skin: the part count is kept so Save writes it back,
  // but m_Parts stays empty.
  if (m_nKind != kRigid && m_nKind != kSoft) {
    m_wDeclaredParts = parts;  // parts of an unknown kind are not read
    return true;
  }
  // Checked against the smallest size a part can take before reserving, so a count the remaining
  // data cannot hold is refused rather than allocated.
  if (!Tolm::model_io::Fits(cursor, parts, kSmallestPart)) return Refuse("skin cut short");
  m_Parts.reserve(parts);
  for (u16 i = 0; i < parts; ++i) {
    std::unique_ptr<SkinPart> part = NewPart(m_nKind);
    std::string fault;
    if (!part->Load(cursor, &fault)) return Refuse(fault);
    m_Parts.push_back(std::move(part));
  }
  m_wDeclaredParts = parts;
  return true;
}

bool RcSkin::Save(Tolm::ByteCursor& cursor) {
  // The texture count comes from GetTexCount and the part count from m_wDeclaredParts, not from
  // m_Parts. Each && skips the remaining writes after the first failure.
  const u16 textures = GetTexCount();
  bool ok = Tolm::MMFSave_s16(cursor, &m_nTwoSided) && Tolm::MMFSave_s16(cursor, &m_nKind) &&
            Tolm::MMFSave_u16(cursor, &textures);
  for (const std::string& name : m_TexNames) ok = ok && Tolm::model_io::WriteName(cursor, name);
  ok = ok && Tolm::MMFSave_u16(cursor, &m_wDeclaredParts);
  for (const auto& part : m_Parts) ok = ok && part->Save(cursor);
  return ok;
}

bool RcSkin::Save(std::FILE* file) {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

void RcSkin::ImplicitCacheLoad() {
  // Null entries, left by names that resolved to no texture, are skipped.
  for (RcTex* texture : m_Textures) {
    if (texture != nullptr) texture->Used(true);
  }
}

// An index past the loaded textures gives null, including when textures were never loaded, and the
// part then draws with no texture set.
RcTex* RcSkin::OwnTexture(const SkinPart& part) const {
  return part.GetTexIndex() < m_Textures.size() ? m_Textures[part.GetTexIndex()] : nullptr;
}

void RcSkin::Render(const RcBone* skeleton, RcTex* texture) { Render(skeleton, texture, nullptr); }

// A texture passed in overrides every part's own texture. With no instance given, the skin's own
// SkinInstance is made on first use and kept. The batched soft path is tried first; if it declines
// or a fill fails, every part is drawn by itself instead.
void RcSkin::Render(const RcBone* skeleton, RcTex* texture, SkinInstance* instance) {
  if (skeleton == nullptr) return;
  if (instance == nullptr) {
    if (m_pOwnCopy == nullptr) m_pOwnCopy = std::make_unique<SkinInstance>();
    instance = m_pOwnCopy.get();
  }
  // Begin must run before the fills. It marks the instance's parts unfilled when the serial or any
  // bone matrix changed, and that is what makes RenderSoftParts deform them again.
  instance->Begin(m_dwSerial, *skeleton);
  if (RenderSoftParts(*skeleton, texture, *instance)) return;
  for (auto& part : m_Parts) {
    part->Render(*skeleton, texture != nullptr ? texture : OwnTexture(*part), m_nTwoSided);
  }
}

bool RcSkin::LayOutSoftParts() {
  if (m_dwSoftLayoutSerial == m_dwSerial) return !m_SoftRanges.empty();
  m_dwSoftLayoutSerial = m_dwSerial;
  m_SoftRanges.clear();
  m_dwSoftVertices = 0;
  u64 vertices = 0;
  u64 indices = 0;
  for (const auto& part : m_Parts) {
    const auto* soft = dynamic_cast<const SoftBodySkin*>(part.get());
    // One rigid part puts the whole skin on the per-part path.
    if (soft == nullptr) {
      m_SoftRanges.clear();
      return false;
    }
    SoftRange range;
    range.firstVertex = static_cast<u32>(vertices);
    range.vertexCount = static_cast<u32>(soft->GetOutput().size());
    range.firstIndex = static_cast<u32>(indices);
    range.indexCount = static_cast<u32>(soft->GetIndices().size());
    m_SoftRanges.push_back(range);
    vertices += range.vertexCount;
    indices += range.indexCount;
  }
  // No vertices at all, whether from no parts or only empty ones, also leaves no layout, as do
  // totals past 32 bits.
  if (vertices == 0 || vertices > UINT32_MAX || indices > UINT32_MAX) m_SoftRanges.clear();
  m_dwSoftVertices = static_cast<u32>(vertices);
  return !m_SoftRanges.empty();
}

// Precondition: LayOutSoftParts returned true, so m_SoftRanges is not empty. The buffer is kept
// while the device and the serial are unchanged; a failed build leaves it null, so the next call
// tries again.
const plat::gfx::IndexBuffer* RcSkin::SoftIndicesOn(plat::gfx::Device& device) {
  if (m_pSoftIndices != nullptr && m_pSoftIndexDevice == &device && m_dwSoftIndexSerial == m_dwSerial) {
    return m_pSoftIndices.get();
  }
  m_pSoftIndices.reset();
  m_pSoftIndexDevice = &device;
  m_dwSoftIndexSerial = m_dwSerial;
  const SoftRange& last = m_SoftRanges.back();
  const size_t count = static_cast<size_t>(last.firstIndex) + last.indexCount;
  if (count == 0) return nullptr;
  // Sixteen bits when the vertices allow: half the bytes the device reads.
  const bool narrow = m_dwSoftVertices <= 0x10000;
  const size_t size = narrow ? sizeof(u16) : sizeof(u32);
  // Keeps the byte size handed to the device within u32.
  if (count > UINT32_MAX / size) return nullptr;
  auto buffer = device.CreateIndexBuffer(static_cast<u32>(count * size),
                                         narrow ? plat::gfx::Format::kIndex16 : plat::gfx::Format::kIndex32);
  u8* out = nullptr;
  if (buffer == nullptr || !buffer->Lock(0, 0, &out)) return nullptr;
  for (size_t p = 0; p < m_Parts.size(); ++p) {
    const auto& part = static_cast<const SoftBodySkin&>(*m_Parts[p]);
    const SoftRange& range = m_SoftRanges[p];
    u8* at = out + static_cast<size_t>(range.firstIndex) * size;
    for (u32 index : part.GetIndices()) {
      // Part indices are local to their part; adding the part's first vertex moves them into the
      // shared buffer, so index 3 of a part starting at vertex 4 becomes 7. With at most 0x10000
      // vertices the largest index is 0xFFFF, which the u16 cast keeps whole.
      const u32 moved = index + range.firstVertex;
      if (narrow) {
        const auto value = static_cast<u16>(moved);
        std::memcpy(at, &value, size);
      } else {
        std::memcpy(at, &moved, size);
      }
      at += size;
    }
  }
  buffer->Unlock();
  m_pSoftIndices = std::move(buffer);
  return m_pSoftIndices.get();
}

// Returns false before drawing anything when there is no device, no layout, no vertex room or no
// index buffer, or when a fill fails, which leaves the caller to draw part by part.
bool RcSkin::RenderSoftParts(const RcBone& skeleton, RcTex* texture, SkinInstance& instance) {
  plat::gfx::Device* device = skin_draw::Device();
  if (device == nullptr || !LayOutSoftParts() || !instance.Reserve(*device, m_dwSoftVertices)) return false;
  const plat::gfx::IndexBuffer* indices = SoftIndicesOn(*device);
  if (indices == nullptr) return false;
  for (size_t p = 0; p < m_Parts.size(); ++p) {
    auto& part = static_cast<SoftBodySkin&>(*m_Parts[p]);
    if (part.GetOutput().empty()) continue;
    // Every output vertex carries the part's one colour.
    const u32 colour = part.GetOutput().front().m_dwColor;
    // A part is deformed and copied only when Begin or Reserve cleared its fill or its colour
    // changed. An unchanged pose and colour reuse the vertices already in the buffer.
    if (!instance.NeedsFill(p, colour)) continue;
    part.Deform(skeleton);
    if (!instance.Fill(p, m_SoftRanges[p].firstVertex, part.GetOutput(), colour)) return false;
  }
  // One texture and one set of states across a run: its triangles drawn in
  // one call come out as the parts' calls one after another would draw them.
  size_t first = 0;
  // With no texture passed in, a run breaks where a part's own texture differs: textures A, A, B
  // give one draw for parts 0 and 1 and one for part 2. A texture passed in makes all parts one
  // run.
  while (first < m_Parts.size()) {
    RcTex* runTexture = texture != nullptr ? texture : OwnTexture(*m_Parts[first]);
    size_t end = first + 1;
    while (end < m_Parts.size() && (texture != nullptr || OwnTexture(*m_Parts[end]) == runTexture)) ++end;
    const SoftRange& from = m_SoftRanges[first];
    const SoftRange& to = m_SoftRanges[end - 1];
    const u32 vertexEnd = to.firstVertex + to.vertexCount;
    // The run's index span runs from its first part's start to its last part's end. For the
    // example ranges above, one run of both parts gives 6 + 9 - 0 = 15 indices, which is five
    // triangles.
    const u32 indexCount = to.firstIndex + to.indexCount - from.firstIndex;
    // A run of empty parts draws nothing but still advances first.
    if (indexCount >= 3 && vertexEnd > from.firstVertex) {
      skin_draw::PartStates states(*device, runTexture, m_nTwoSided);
      device->SetStreamSource(instance.Buffer(), sizeof(CVtx3D));
      device->SetIndices(indices);
      device->DrawIndexedPrimitive(plat::gfx::PrimitiveType::kTriangleList, from.firstVertex,
                                   vertexEnd - from.firstVertex, from.firstIndex, indexCount / 3);
    }
    first = end;
  }
  return true;
}

void RcSkin::Render(const RcBone* skeleton) { Render(skeleton, nullptr); }

void RcSkin::SetColor(u32 color) {
  // An unchanged colour returns early. SetRed and the other channel setters change the parts
  // without touching m_dwColor.
  if (color == m_dwColor) return;
  ForEachPart([color](SkinPart& part) { part.SetColor(color); });
  m_dwColor = color;
}

void RcSkin::SetAlpha(u8 value) {
  ForEachPart([value](SkinPart& part) { part.SetAlpha(value); });
  m_byAlpha = value;
}

void RcSkin::SetRed(u8 value) {
  ForEachPart([value](SkinPart& part) { part.SetRed(value); });
}

void RcSkin::SetGreen(u8 value) {
  ForEachPart([value](SkinPart& part) { part.SetGreen(value); });
}

void RcSkin::SetBlue(u8 value) {
  ForEachPart([value](SkinPart& part) { part.SetBlue(value); });
}

bool RcSkin::SetTex(u16 index, RcTex* texture) {
  // An out-of-range index is refused. The stored name is cut to kNameField - 1 characters, and it
  // is empty when the texture is null.
  if (index >= m_TexNames.size()) return false;
  // Textures may never have been loaded; growing with nulls keeps m_Textures indexable like
  // m_TexNames.
  if (m_Textures.size() < m_TexNames.size()) m_Textures.resize(m_TexNames.size(), nullptr);
  m_Textures[index] = texture;
  m_TexNames[index] = texture != nullptr ? texture->GetName().substr(0, Tolm::model_io::kNameField - 1) : "";
  return true;
}

RcTex* RcSkin::GetTex(const std::string& name) const {
  // The first texture in index order whose CheckName accepts the name wins.
  for (RcTex* texture : m_Textures) {
    if (texture != nullptr && texture->CheckName(name)) return texture;
  }
  return nullptr;
}

void RcSkin::FlipTexVCoord() {
  ForEachPart([](SkinPart& part) { part.FlipTexVCoord(); });
  // The parts' texture coordinates changed, so a new serial makes the layout, the index buffer and
  // every instance's fills rebuild.
  m_dwSerial = NextSerial();
}
