/*
 * Implements two world entity kinds built from models: buildings and map objects. Each reads its
 * common description and MDL series through its base class. Each also maps its command number to a
 * mouse cursor on hover and to an object event on click.
 */
#include "EntBld.h"

#include "Camera.h"
#include "Cursor.h"
#include "world/DescKeys.h"
#include "corvant/Corvant.h"

namespace {

// The event type of a world object's command.
constexpr u32 kObjectEvent = 2;
// The only building command that sends an event when clicked.
constexpr u32 kCmdEnter = 4;
// Map objects always take their models from this group, whatever group the description record
// names.
constexpr char kMapObjGroup[] = "Entity";

// Cursor numbers for a command; 0 leaves the cursor as it is.
u32 BuildingCursor(u32 cmd) {
  switch (cmd) {
    // Commands 1 and 5 show cursor 5, and command 4 shows cursor 2. Any other command leaves the
    // cursor alone.
    case 1: case 5: return 5;
    case 4: return 2;
    default: return 0;
  }
}

u32 MapObjCursor(u32 cmd) {
  switch (cmd) {
    case 1: case 5: case 6: case 7: case 8: case 10: return 5;
    case 4: return 2;
    case 9: return 7;
    default: return 0;
  }
}

void ShowCursor(u32 number) {
  if (number != 0) Cursor::GetInst()->ChangeCursor(number);
}

}  // namespace

EntBld::EntBld() { m_dwStyle = kStyleBuilding; }

EntBld::~EntBld() { Destroy(); }

std::string EntBld::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntBld_%d_%d", type, subType);
}

bool EntBld::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  std::string section;
  if (!ReadCommon(desc, &section)) return false;
  return TakeModels(section, desc->strGroup, world_desc::ReadSeries(desc->pDesc, section, "MDL"));
}

void EntBld::OnClicked(u16, u16, u32, u32) {
  if (m_dwCmd == kCmdEnter) SendEvent(kObjectEvent, kCmdEnter, m_dwParam);
}

void EntBld::OnCurserOver(bool over, u32, u32) {
  if (over) ShowCursor(BuildingCursor(m_dwCmd));
}

EntMapObj::EntMapObj() { m_dwStyle = kStyleMapObj; }

EntMapObj::~EntMapObj() { Destroy(); }

std::string EntMapObj::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntMapObj_%d_%d", type, subType);
}

bool EntMapObj::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  std::string section;
  if (!ReadCommon(desc, &section)) return false;
  return TakeModels(section, kMapObjGroup, world_desc::ReadSeries(desc->pDesc, section, "MDL"));
}

void EntMapObj::OnClicked(u16, u16, u32, u32) {
  // Accepts only command 1 or commands 4 through 10.
  if (m_dwCmd != 1 && (m_dwCmd < 4 || m_dwCmd > 10)) return;
  const Vec3D at = Camera::GetInst()->GetAt();
  const float dx = m_vPos.x - at.x, dz = m_vPos.z - at.z;
  // The click counts only on the ground plane near the camera's look-at point. For example, dx 3
  // and dz 4 give 25, which must be below kReach squared.
  if (dx * dx + dz * dz < kReach * kReach) SendEvent(kObjectEvent, m_dwCmd, m_dwParam);
}

void EntMapObj::OnCurserOver(bool over, u32, u32) {
  if (over) ShowCursor(MapObjCursor(m_dwCmd));
}
