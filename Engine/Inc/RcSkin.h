#pragma once
// Skins (resource type SKIN): the drawable mesh of a model or character
// part, drawn against a posed skeleton. A skin is a list of parts of one
// kind: rigid parts follow one bone each; soft parts are made of physique
// vertices bound to one bone or blended over weighted bones, deformed on
// the processor into a vertex buffer of the figure drawn (SkinInstance)
// whenever that figure's pose changed. The textures a skin names are
// resources of the group "Entity".
//
// Indices inside a stored skin (vertex, physique vertex, texture
// coordinate) are checked at load and a skin that breaks them is refused;
// texture and bone indices are checked at each draw, since the textures and
// the skeleton drawn with may change: a part whose bone is missing is not
// drawn, a missing texture draws the part untextured.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RcBase.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class RcBone;
class RcTex;
class SkinInstance;
namespace plat::gfx {
class Device;
class IndexBuffer;
}  // namespace plat::gfx

class SkinPart {
 public:
  SkinPart() = default;
  SkinPart(const SkinPart&) = delete;
  SkinPart& operator=(const SkinPart&) = delete;
  virtual ~SkinPart();
  // The fault of a soft part whose two face counts differ, in the exporter's
  // own words.
  static constexpr const char* kFaceCountsDiffer = "Invalid data. Check MAX plug-in data";

  // False (the fault named) when the record is cut short, its indices point
  // outside its own arrays, or its face counts differ.
  virtual bool Load(Tolm::ByteCursor& cursor, std::string* fault) = 0;
  virtual bool Save(Tolm::ByteCursor& cursor) const = 0;
  bool Save(std::FILE* file) const;
  // Draws with the skeleton's bone transforms and the texture (none: untextured).
  virtual void Render(const RcBone& skeleton, RcTex* texture, s16 twoSided) = 0;
  // Set the colour, or one channel of it, on every vertex the part draws.
  virtual void SetColor(u32 color);
  virtual void SetAlpha(u8 value);
  virtual void SetRed(u8 value);
  virtual void SetGreen(u8 value);
  virtual void SetBlue(u8 value);
  virtual void FlipTexVCoord() = 0;

  u16 GetTexIndex() const { return m_wTexIndex; }
  const std::string& GetName() const { return m_strName; }

 protected:
  // The vertices handed to the device.
  virtual std::vector<CVtx3D>& DrawnVertices() = 0;
  bool LoadHead(Tolm::ByteCursor& cursor);
  bool SaveHead(Tolm::ByteCursor& cursor) const;

  std::string m_strName;  // stored and saved; unused
  u16 m_wTexIndex = 0;
};

class RigidBodySkin : public SkinPart {
 public:
  bool Load(Tolm::ByteCursor& cursor, std::string* fault) override;
  bool Save(Tolm::ByteCursor& cursor) const override;
  using SkinPart::Save;
  void Render(const RcBone& skeleton, RcTex* texture, s16 twoSided) override;
  void FlipTexVCoord() override;

  u16 GetBoneIndex() const { return m_wBone; }
  const std::vector<CVtx3D>& GetVertices() const { return m_Vertices; }
  const std::vector<u16>& GetIndices() const { return m_Indices; }

 private:
  std::vector<CVtx3D>& DrawnVertices() override { return m_Vertices; }

  u16 m_wBone = 0;
  std::vector<CVtx3D> m_Vertices;
  std::vector<u16> m_Indices;  // three per triangle
};

struct PhyRigidLink {
  s16 nBone = 0;
  Vec3D vOffset;  // the vertex in the bone's space
};

struct PhyBlendLink {
  s16 nBone = 0;
  float fWeight = 0.0f;
  Vec3D vOffset;
};

class PhyBRVtx {
 public:
  virtual ~PhyBRVtx();
  std::vector<PhyBlendLink> m_Links;
};

struct PhyVtx {
  static constexpr u16 kRigid = 1;
  static constexpr u16 kBlended = 2;
  PhyRigidLink rigid;
  PhyBRVtx blended;
  u16 wType = 0;  // another type: no link, the position is left as it is
};

class PhyVtxList {
 public:
  virtual ~PhyVtxList();
  bool Load(Tolm::ByteCursor& cursor);
  bool Save(Tolm::ByteCursor& cursor) const;
  std::vector<PhyVtx> m_Vertices;
};

class SoftBodySkin : public SkinPart {
 public:
  struct Face {
    u16 vertex[3];  // physique vertices
    u16 tex[3];     // texture coordinates
  };

  SoftBodySkin();
  ~SoftBodySkin() override;

  bool Load(Tolm::ByteCursor& cursor, std::string* fault) override;
  bool Save(Tolm::ByteCursor& cursor) const override;
  using SkinPart::Save;
  // Deforms and draws from memory (the figures' buffers are drawn by the skin).
  void Render(const RcBone& skeleton, RcTex* texture, s16 twoSided) override;
  void FlipTexVCoord() override;

  // Recomputes the output positions from the bone transforms: each physique
  // vertex once, however many faces share it.
  void Deform(const RcBone& skeleton);
  // The distinct vertices drawn, one per pair of physique vertex and texture
  // coordinate the faces use, and three indices into them per face.
  const std::vector<CVtx3D>& GetOutput() const { return m_Output; }
  const std::vector<u32>& GetIndices() const { return m_Indices; }
  const PhyVtxList& GetPhysique() const { return m_Physique; }

 private:
  std::vector<CVtx3D>& DrawnVertices() override { return m_Output; }
  struct Corner {
    u16 vertex;  // physique vertex
    u16 tex;     // texture coordinate
  };
  void BuildCorners();
  void CopyTexCoords();

  PhyVtxList m_Physique;
  std::vector<Face> m_Faces;
  std::vector<Vec2D> m_TexCoords;
  std::vector<Corner> m_Corners;  // what each output vertex is made of
  std::vector<u32> m_Indices;     // three per face, into m_Output
  std::vector<CVtx3D> m_Output;   // one per corner
  std::vector<s32> m_Cache;       // per physique vertex: its first output, or -1
};

class RcSkin : public RcBase {
 public:
  static constexpr s16 kRigid = 0;
  static constexpr s16 kSoft = 1;

  RcSkin();
  ~RcSkin() override;

  void Reset() override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Load(const std::string& path) override;
  bool Save(std::FILE* file) override;
  bool Save(Tolm::ByteCursor& cursor) override;
  // Marks every texture used, so a cache update of "Entity" keeps them.
  void ImplicitCacheLoad() override;

  using RcBase::Render;
  // Each part with the given texture; null: each with its own.
  virtual void Render(const RcBone* skeleton, RcTex* texture);
  // Each part with its own texture (untextured when textures were not loaded).
  virtual void Render(const RcBone* skeleton);
  // As Render (skeleton, texture), with the figure's own copy of the
  // deformed vertices; a null instance: the skin's own copy.
  void Render(const RcBone* skeleton, RcTex* texture, SkinInstance* instance);
  // Changes whenever what the parts draw changes other than by pose or
  // colour (a load, flipped texture coordinates), so copies know to refill.
  u32 GetSerial() const { return m_dwSerial; }
  // Each reaches every vertex drawn. SetColor does nothing when the value is
  // the colour it was last given (opaque white until then, whatever colour a
  // load gave the vertices); the channels leave that stored colour alone, and
  // SetAlpha stores its value for GetAlpha.
  virtual void SetColor(u32 color);
  virtual void SetAlpha(u8 value);
  virtual void SetRed(u8 value);
  virtual void SetGreen(u8 value);
  virtual void SetBlue(u8 value);
  virtual bool IsAlpha() const { return m_bAlpha; }
  virtual void SetBAlpha(bool alpha) { m_bAlpha = alpha; }

  void Init();
  void Uninit();
  // False: the next Load keeps the names and loads no texture.
  void SetTexLoadFlag(bool load) { m_bLoadTex = load; }
  // False for an index not below the texture count.
  bool SetTex(u16 index, RcTex* texture);
  RcTex* GetTex(const std::string& name) const;
  void FlipTexVCoord();

  s16 GetTwoSided() const { return m_nTwoSided; }
  s16 GetKind() const { return m_nKind; }
  u32 GetColor() const { return m_dwColor; }
  u8 GetAlpha() const { return m_byAlpha; }
  u16 GetTexCount() const { return static_cast<u16>(m_TexNames.size()); }
  const std::string& GetTexName(u16 index) const { return m_TexNames[index]; }
  u16 GetPartCount() const { return static_cast<u16>(m_Parts.size()); }
  SkinPart* GetPart(u16 index) const { return index < m_Parts.size() ? m_Parts[index].get() : nullptr; }

 private:
  bool Refuse(const std::string& fault);
  RcTex* OwnTexture(const SkinPart& part) const;
  // Where each soft part lies in a figure's one buffer and in the skin's one
  // index buffer, so that neighbouring parts of one texture draw as one.
  struct SoftRange {
    u32 firstVertex = 0;
    u32 vertexCount = 0;
    u32 firstIndex = 0;
    u32 indexCount = 0;
  };
  // True when every part is soft; the ranges then cover them all.
  bool LayOutSoftParts();
  // The soft parts' indices on `device`, each part's moved past the vertices
  // before it; shared by every figure, null when the device gives none.
  const plat::gfx::IndexBuffer* SoftIndicesOn(plat::gfx::Device& device);
  // Fills the figure's buffer where its pose or a colour changed, then draws
  // each run of neighbouring parts of one texture with one call; false (and
  // nothing drawn) when the device gives no buffers.
  bool RenderSoftParts(const RcBone& skeleton, RcTex* texture, SkinInstance& instance);
  template <class Op>
  void ForEachPart(Op op) {
    for (auto& part : m_Parts) op(*part);
  }

  s16 m_nTwoSided = 0;
  s16 m_nKind = kRigid;
  std::vector<std::string> m_TexNames;
  std::vector<RcTex*> m_Textures;  // only when loaded; the group "Entity" owns them
  std::vector<std::unique_ptr<SkinPart>> m_Parts;
  u16 m_wDeclaredParts = 0;  // a kind without parts keeps its count for saving
  bool m_bLoadTex = true;
  u32 m_dwColor = 0xFFFFFFFF;
  bool m_bAlpha = false;
  u8 m_byAlpha = 0xFF;
  u32 m_dwSerial = 0;
  std::unique_ptr<SkinInstance> m_pOwnCopy;  // for draws that bring no instance
  std::vector<SoftRange> m_SoftRanges;
  u32 m_dwSoftVertices = 0;
  u32 m_dwSoftLayoutSerial = 0;  // the serial the ranges were laid out for; 0: none
  std::unique_ptr<plat::gfx::IndexBuffer> m_pSoftIndices;
  const plat::gfx::Device* m_pSoftIndexDevice = nullptr;  // compared only: the device they were made on
  u32 m_dwSoftIndexSerial = 0;
};
