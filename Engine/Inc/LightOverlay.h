#pragma once
// The interface's full-screen light: five triangle fans over the 800 x 600
// screen, a ring of eight points around the centre. With the light off it
// darkens towards the corners and leaves a clear octagon in the middle; with
// the light on it is added to the picture and brightens the whole screen.
// A new overlay is fully transparent.
#include "TolmTypes.h"
#include "Vtx3D.h"

class LightOverlay {
 public:
  static constexpr unsigned kVertices = 30;
  static constexpr unsigned kFans = 5;

  LightOverlay();

  // Stores the switch only; colours change at the next Set_Color or Set_Density.
  void Set_Light(bool on) { m_byLight = on ? 1 : 0; }
  bool IsLight() const { return m_byLight != 0; }
  void Set_Color(u32 colour);
  void Set_Density(u32 percent);
  void Set_Color_C(u32 colour);
  void Set_Color_B(u32 colour);
  void Set_Color_R(u32 colour);

  // Draws the fans with the blend the light asks for; the caller has set the
  // vertex format and cleared the texture. An overlay of colour 0 everywhere
  // would change no pixel, blended or added, and is not drawn.
  void Render() const;
  bool IsClear() const;

  const BVtx3D* GetVertices() const { return m_Vtx; }

 private:
  // The corner colour with its alpha scaled by the density, as the ring takes it.
  u32 DimmedRing(u32 colour) const;

  BVtx3D m_Vtx[kVertices];
  u32 m_dwCentre = 0, m_dwCorner = 0, m_dwRing = 0;
  u32 m_dwDensity = 100;
  u8 m_byLight = 0;
};
