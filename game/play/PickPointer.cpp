#include "PickPointer.h"

#include "SvrLInput.h"
#include "SvrPLine.h"

void PickPointer::Read() {
  SvrLInput* input = SvrLInput::GetInst();
  plat::win::Point cursor;
  input->GetKeyState(kLeftButton, &cursor);
  const bool left = input->IsKeyDn(kLeftButton);
  const bool right = input->IsKeyDn(kRightButton);
  x = cursor.x;
  y = cursor.y;
  // Only the left button clicks; the right one, which casts, hovers.
  clicked = left;
  kind = (right && !left) ? 1 : 0;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(cursor.x), static_cast<float>(cursor.y));
}
