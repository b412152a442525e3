#pragma once
// Server 17: the mouse cursor. Loads the 32 x 32 cursor images of the file
// named by [System] CursorDesc (INI sections "Cursor_0", "Cursor_1", ...
// with HotSpotX, HotSpotY and TGA0, the image's path from the base
// directory; a section without HotSpotX ends the list), shows the selected
// one as the device's hardware cursor at the mouse, and carries a drag
// payload (an item or a window element) whose icon it draws under the
// pointer.
//
// A selection lasts one frame: ChangeCursor picks an image, CheckCursor
// shows it and selects image 0 again.
//
// Ownership of a dragged item:
// - SetItem answering true hands the item to the cursor: from then on the
//   game must not delete it, nor keep it in a container.
// - SetItem answering false (an item is already attached) takes nothing: the
//   caller still owns the item it passed and must put it back or delete it.
// - GetItem only looks; Clear hands the item back to the caller, who must
//   have taken the pointer with GetItem first (Clear never deletes it).
// - Destroy (engine shutdown) deletes an item still attached, since nobody
//   else owns it then.
// A dragged element is never owned.
#include <memory>
#include <string>
#include <vector>

#include "SvrBase.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vtx3D.h"

class EntItem;
class Dwarf_T;
class RcTex;

namespace plat::gfx {
class Surface;
}

class Cursor : public SvrBase {
 public:
  static constexpr u32 kImageExtent = 32;
  // An element's icon is a 32-pixel square of a 256-pixel texture.
  static constexpr float kToolTexSpan = 0.125f;

  static Cursor* GetInst();

  Cursor();
  ~Cursor() override;

  // `param`: the description file's name as a zero-terminated text (null:
  // [System] CursorDesc). A file that cannot be loaded, an unset name among
  // them, is a critical error (the program quits); false.
  bool Create(void* param) override;
  // Deletes an item still attached with its icon, releases the images.
  void Destroy() override;
  using SvrBase::Render;
  // Keeps the hardware cursor at the mouse.
  void Render(float elapsed) override;
  // Draws the payload's icon under the pointer.
  virtual void Render_Image();

  // Selects image n for this frame; false (selection unchanged) when no
  // image n was loaded.
  bool ChangeCursor(u32 n);
  // Shows the selected image as the hardware cursor, then selects image 0.
  void CheckCursor();
  s16 GetCursorMode() const { return m_nMode; }
  size_t GetImageCount() const { return m_Images.size(); }
  // Hot spot of image n; false when there is none.
  bool GetHotSpot(u32 n, u16* x, u16* y) const;

  // The drag payload; see the ownership notes at the top.
  bool SetItem(EntItem* item);
  void SetTool(Dwarf_T* element);
  void Clear();
  EntItem* GetItem() const { return m_pItem; }
  Dwarf_T* GetTool() const { return m_pTool; }
  RcTex* GetIconTex() const { return m_pIconTex; }

  // The icon quad as last set (positions from the last Render_Image).
  const BVtx3D* GetIconQuad() const { return m_IconQuad; }

 private:
  struct Image {
    std::unique_ptr<plat::gfx::Surface> surface;
    u16 hot_x = 0;
    u16 hot_y = 0;
  };

  void LoadImage(const std::string& path, s32 hot_x, s32 hot_y);
  void SetIconTexCoords(const Vec2D& origin, float span);
  // The pointer in the device picture's coordinates (the main window's client
  // area below its menu bar); true when inside by the rule of the window mode.
  bool PointerInClient(s32* x, s32* y) const;
  void ReleaseIcon();

  s16 m_nMode = -1;
  std::vector<Image> m_Images;
  BVtx3D m_IconQuad[4];
  EntItem* m_pItem = nullptr;  // owned while attached
  Dwarf_T* m_pTool = nullptr;  // not owned
  RcTex* m_pIconTex = nullptr;
  std::unique_ptr<RcTex> m_pItemIcon;  // the loaded icon of a dragged item
};
