#include "PickPointer.h"

#include "Interface.h"
#include "SvrLInput.h"
#include "SvrPLine.h"

void PickPointer::Read(const Interface* windows) {
  SvrLInput* input = SvrLInput::GetInst();
  plat::win::Point cursor;
  input->GetKeyState(kLeftButton, &cursor);
  const bool left = input->IsKeyDn(kLeftButton);
  const bool right = input->IsKeyDn(kRightButton);
  x = cursor.x;
  y = cursor.y;
  // Only the left button clicks; the right one, which casts, hovers. The
  // button stays down over several frames: a press that went to a window
  // (its OK, say) must not also click the building standing behind it.
  clicked = left && (windows == nullptr || !windows->IsBlocked());
  kind = (right && !left) ? 1 : 0;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(cursor.x), static_cast<float>(cursor.y));
}
