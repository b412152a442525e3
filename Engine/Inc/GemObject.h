#pragma once
// One mesh object of an animated effect model: its triangles, keyed position,
// rotation, scale and visibility tracks, a texture, a colour and a
// texture-cell animation. The exporter's Z-up axes become the engine's Y-up
// axes (y and z exchanged) everywhere.
#include <cstdio>
#include <string>
#include <vector>

#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vtx3D.h"

class RcTex;
namespace Tolm {
class ByteCursor;
}

// The lines of an exporter text, read one after another.
class AseLines {
 public:
  explicit AseLines(const std::string& text);
  // The next line; false at the end.
  bool Next(std::string& line);
  bool Skip(size_t count);
  size_t Remaining() const { return m_Lines.size() - m_Pos; }

  // Whether the line's first word is `word`, without regard to case.
  static bool Begins(const std::string& line, const char* word);
  static std::vector<std::string> Words(const std::string& line);

 private:
  std::vector<std::string> m_Lines;
  size_t m_Pos = 0;
};

class GemObject {
 public:
  struct Key {
    u32 dwTick = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  };
  struct FloatKey {
    u32 dwTick = 0;
    float fValue = 0.0f;
  };
  enum Track { kPosition = 0, kRotation = 1, kScale = 2, kVisibility = 3 };
  static constexpr u32 kMaxVertices = 3u * 65536u;
  static constexpr u32 kMaxKeys = 65535;

  GemObject();
  virtual ~GemObject();
  GemObject(const GemObject&) = delete;
  GemObject& operator=(const GemObject&) = delete;

  // One object of the exporter text, after its "*GEOMOBJECT" line.
  bool Import(AseLines& lines);
  bool Import(FILE* file);
  // The stored object record; counts and the cell grid are checked.
  bool Load(Tolm::ByteCursor& cursor);
  bool Load(FILE* file);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(FILE* file) const;

  void SetTexture(const std::string& name);
  // Only the name the stored form carries, nothing loaded (for writers).
  void SetTextureName(const std::string& name) { m_strTexName = name; }
  RcTex* GetTexture() const { return m_pTexture; }
  const std::string& GetTextureName() const { return m_strTexName; }
  void SetColor(const u16& red, const u16& green, const u16& blue, const u16& alpha);
  void AdjustAlpha(float factor);
  void Move(const Vec3D& v);
  void SetOrigin(const Vec3D& v);
  void SetTexAni(u8 columns, u8 first, u8 last, u32 duration, u32 unused = 0);
  void Reset();
  void Update(u32 tick, u32 ticksPerFrame);

  const std::string& GetName() const { return m_strName; }
  const std::string& GetParentName() const { return m_strParent; }
  const Mat4x4& GetPivot() const { return m_mPivot; }
  const std::vector<CVtx3D>& GetBaseVertices() const { return m_BaseVertices; }
  const std::vector<CVtx3D>& GetVertices() const { return m_Vertices; }
  const std::vector<Key>& GetKeys(Track track) const { return m_Keys[track]; }
  const std::vector<FloatKey>& GetVisibilityKeys() const { return m_VisKeys; }
  bool HasTrack(Track track) const { return m_bTrack[track]; }
  u8 GetCurrentCell() const { return m_byCell; }
  u32 GetCellDuration() const { return m_dwCellDuration; }

 private:
  u32 Color() const;
  void MapCell(std::vector<CVtx3D>& out, const std::vector<CVtx3D>& from) const;
  bool ImportNode(AseLines& lines);
  bool ImportMesh(AseLines& lines);
  bool ImportAnimation(AseLines& lines, std::string& line);
  void NormaliseScale();
  Key Interpolate(const std::vector<Key>& keys, u32 tick, size_t* k, float* f) const;

  std::string m_strName;
  std::string m_strParent = "None";
  Mat4x4 m_mPivot;
  Mat4x4 m_mInvPivot;
  Mat4x4 m_mAnimation;
  std::vector<CVtx3D> m_BaseVertices;
  std::vector<CVtx3D> m_Vertices;
  // Where SetOrigin and Move put the object, kept through the animation.
  Vec3D m_vPlacement;
  RcTex* m_pTexture = nullptr;  // in the group "ASETexture"
  std::string m_strTexName;
  bool m_bTrack[4] = {};
  std::vector<Key> m_Keys[3];
  std::vector<FloatKey> m_VisKeys;
  u16 m_wColor[4] = {255, 255, 255, 255};
  u8 m_byColumns = 1;
  u8 m_byFirstCell = 0, m_byLastCell = 0, m_byCell = 0;
  u32 m_dwCellDuration = 0;
  u32 m_dwStep = 0;
  u32 m_dwDuration = 0;
};
