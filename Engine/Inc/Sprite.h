#pragma once
// One textured screen rectangle drawn with alpha blending, in screen pixels
// (pre-transformed vertices, z 0.5).
#include <string>

#include "IEntity.h"
#include "Rect.h"
#include "Vtx3D.h"

class RcTex;

// The creation record of Sprite::Create.
struct _SpriteDesc {
  RcTex* pTex = nullptr;  // not owned
  float fLeft = 0.0f;
  float fTop = 0.0f;
  float fRight = 0.0f;
  float fBottom = 0.0f;
};

class Sprite : public IEntity {
 public:
  static constexpr float kDepth = 0.5f;

  Sprite();
  virtual ~Sprite();

  // Keeps the texture and the rectangle; opaque white corners mapping the
  // whole texture. Always true.
  bool Create(void* param) override;
  // Binds the texture to stage 0 (none when there is none) and draws the
  // rectangle blended; blending is off again afterwards.
  void Render(float elapsed) override;

  // Moves the top-left corner to (x, y), keeping the size in whole pixels.
  void SetPos(unsigned int x, unsigned int y);
  // Diffuse colour (0xAARRGGBB) of all four corners.
  void SetColor(unsigned int colour);

  const Tolm::Rect& GetRect() const { return m_Rect; }
  // Top-left, top-right, bottom-left, bottom-right (triangle-strip order).
  const BVtx3D& GetVertex(unsigned i) const { return m_Vtx[i % 4]; }

 private:
  void PlaceVertices();

  std::string m_strName;
  RcTex* m_pTex = nullptr;  // not owned
  Tolm::Rect m_Rect;
  BVtx3D m_Vtx[4];
};
