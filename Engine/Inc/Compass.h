#pragma once
// The compass: a rose in the top-right corner (a 170-pixel square centred at
// (735, 65), reaching past the screen's top and right edges) whose needle
// turns with a direction in the world: along +z it stands upright, along +x
// it points a quarter turn clockwise.
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class RcTex;

class Compass {
 public:
  static constexpr const char* kFrameTexture = "/Rc/Tex/Pt001/compfram.tga";
  static constexpr const char* kNeedleTexture = "/Rc/Tex/Pt001/compdir.tga";

  Compass();
  virtual ~Compass();

  // Takes both textures from the resource manager (group "Pt001"); true.
  bool Create();
  void Render(const Vec3D& direction);

  const BVtx3D* GetFrameQuad() const { return m_Frame; }
  const BVtx3D* GetNeedleQuad() const { return m_Needle; }

 private:
  BVtx3D m_Frame[4];
  BVtx3D m_Needle[4];
  RcTex* m_pFrameTex = nullptr;  // owned by the resource manager
  RcTex* m_pNeedleTex = nullptr;
};
