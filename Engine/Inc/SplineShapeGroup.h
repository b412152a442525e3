#pragma once
// Two polylines joined into a textured triangle ribbon that is revealed or
// hidden a few vertices per update, drawn blended. The group stores a small
// header file of its own (34 bytes: a u32 value and a 30-byte text).
#include <array>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "IEntity.h"
#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vtx3D.h"

class ASESpline;
class RcTex;

struct _SplineShape {
  // Modes.
  static constexpr u8 kHide = 0;
  static constexpr u8 kReveal = 1;

  virtual ~_SplineShape();

  std::vector<CVtx3D> m_Vertices;  // a triangle list
  u32 m_dwVertexCount = 0;
  u32 m_dwReserved = 0;
  RcTex* m_pTexture = nullptr;  // of the group "SSGTexture"; not owned
  std::string m_strTexName;
  u8 m_byDestBlendOne = 0;  // 1: destination blend ONE, 0: INVSRCALPHA
  u8 m_bySrcBlendOne = 0;   // 1: source blend ONE, 0: SRCALPHA
  u8 m_byFirst = 0;
  u8 m_bySecond = 0;
  u8 m_bySpeed = 1;  // vertices revealed per update
  u8 m_byAlpha = 255;
  u32 m_dwProgress = 0;
  u8 m_byMode = kHide;  // other values: no animation
  bool m_bFromMiddle = false;
  s32 m_nAccel = 0;  // added to the speed (as a byte) after each update
};

class SplineShapeGroup : public IEntity {
 public:
  static constexpr size_t kHeaderTextSize = 30;
  static constexpr size_t kFileSize = 4 + kHeaderTextSize;
  static constexpr u32 kDefaultHeaderValue = 4;

  SplineShapeGroup();
  virtual ~SplineShapeGroup();

  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

  // Appends the polyline of the file (even when it cannot be read); false only
  // for an empty path.
  bool Import(const std::string& path);
  // False, and nothing changed, when an index has no polyline, the two differ
  // in length, or they have fewer than two points (no ribbon to make).
  bool MakeShape(u8 first, u8 second, u8 alpha, u8 speed, u8 mode, bool fromMiddle, s32 accel);
  // False, and nothing changed, when no shape has that index.
  bool SetTexture(const std::string& name, u8 shape);
  // Each shape with a texture name fetches its texture.
  void SetShape();

  std::list<std::unique_ptr<_SplineShape>>& GetShapeGroup() { return m_Shapes; }
  const std::list<std::unique_ptr<ASESpline>>& GetPolylines() const { return m_Polylines; }
  Mat4x4 GetTransform() const { return m_matTransform; }
  void SetTransform(const Mat4x4& m) { m_matTransform = m; }

  u32 GetHeaderValue() const { return m_dwHeaderValue; }
  // The text up to its first zero byte.
  std::string GetHeaderText() const;
  // Longer texts are cut to the 30 bytes.
  void SetHeader(u32 value, const std::string& text);

  bool Save(const std::string& path);
  bool Load(const std::string& path);
  bool Save(std::FILE* file);
  // False (the header unchanged) when the file holds fewer than 34 bytes.
  bool Load(std::FILE* file);

 private:
  std::list<std::unique_ptr<ASESpline>> m_Polylines;
  std::list<std::unique_ptr<_SplineShape>> m_Shapes;
  u32 m_dwHeaderValue = kDefaultHeaderValue;
  std::array<char, kHeaderTextSize> m_szHeaderText{};
  Mat4x4 m_matTransform;
};
