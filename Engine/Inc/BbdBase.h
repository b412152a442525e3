#pragma once
// A textured square that always faces the camera, cut from a rectangle of a
// texture (in texels, both edges included).
#include "Rect.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class RcTex;

// The creation record of BbdBase::Create.
struct _BbdDesc {
  RcTex* pTex = nullptr;  // not owned
  Tolm::Rect rcSource;
  Vec2D vSize{10.0f, 10.0f};
};

class BbdBase {
 public:
  BbdBase();
  BbdBase(const BbdBase&) = default;
  BbdBase& operator=(const BbdBase&) = default;
  virtual ~BbdBase();
  virtual void SetPos(float x, float y, float z);
  virtual void SetPos(const Vec3D& v);
  virtual void AddPos(float x, float y, float z);
  virtual void AddPos(const Vec3D& v);
  virtual Vec3D GetPos();
  virtual void SetSize(Vec2D& size);
  // Four ARGB colours, one per vertex; null changes nothing.
  virtual void SetColor(unsigned int* colours);
  // The parameter points to a _BbdDesc; the vertices become opaque white. True.
  virtual bool Create(void* param);
  // Faces the pipeline's view; untextured (with the vertex colours) when
  // there is no texture.
  virtual void Render();

  // The four corners as the last Render built them (top-left, top-right,
  // bottom-left, bottom-right).
  const CVtx3D* GetVertices() const { return m_Vtx; }
  // Builds the corners for the view matrix without drawing.
  void BuildVertices();

 private:
  CVtx3D m_Vtx[4];
  Vec3D m_vPos;
  Vec2D m_vSize{10.0f, 10.0f};
  RcTex* m_pTex = nullptr;  // not owned
  Tolm::Rect m_rcSource;
};
