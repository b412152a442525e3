#pragma once
// What the window layer's tests share: a host that writes down every call it
// gets, an item for the slots, layouts made from builder sources, and the
// interface pictures drawn in code.
#include <string>
#include <vector>

#include "DwfFormat.h"
#include "IInterface.h"
#include "ISlotItem.h"
#include "Interface.h"
#include "KernelTestDir.h"
#include "TolmTypes.h"

// Each callback as "Name(args)", in the order they came.
class HostLog final : public IInterface {
 public:
  virtual ~HostLog() = default;
  void OnLBItemSlot(u32 id) override;
  void OnRBItemSlot(u32 id) override;
  void OnLBDn(u32 state, u32 id, u8 kind) override;
  void OnLBUp(u32 state, u32 id, u8 kind) override;
  void OnLBDbl(u32 state, u32 id, u8 kind) override;
  void OnRBDn(u32 state, u32 id, u8 kind) override;
  void OnRBUp(u32 state, u32 id, u8 kind) override;
  void OnRBDbl(u32 state, u32 id, u8 kind) override;
  std::vector<std::string> TakeCalls();

  std::vector<std::string> calls;
};

// The engine started without a window, the interface pictures written and an
// interface created on the recording device, its calls going to host_.
class InterfaceKernelTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  HostLog host_;
  Interface ui_;
};

class FakeItem final : public ISlotItem {
 public:
  RcTex* GetItfTex() override { return icon; }
  float GetItfX() override { return x; }
  float GetItfY() override { return y; }
  const char* GetDetailName() override { return name.c_str(); }
  u16 GetPrice() override { return price; }
  bool IsDupItem() override { return stacks; }
  u8 GetDupNum() override { return count; }
  u32 GetRareColor() override { return rare; }

  RcTex* icon = nullptr;
  float x = 0.0f, y = 0.0f;
  std::string name = "Short sword";
  u16 price = 120;
  bool stacks = false;
  u8 count = 1;
  u32 rare = 0xFF80FF80;
  bool* deleted = nullptr;  // set when the item is deleted
  ~FakeItem() override {
    if (deleted != nullptr) *deleted = true;
  }
};

// A builder source as a layout; the test fails when it does not parse.
Dwf::Layout LayoutOf(const std::string& source);
std::vector<u8> BytesOf(const Dwf::Layout& layout);
void WriteBytesTo(const std::string& path, const std::vector<u8>& bytes);
std::vector<u8> ReadBytesFrom(const std::string& path);

// The interface pictures, written under the working directory:
// /Rc/Interface/frame.png  256 x 256 frame: corners orange, edges tan, centre dark blue
// /Rc/Interface/atlas.png  256 x 256: four 64-pixel state pictures in row 64
//                          (red, green, blue, grey), yellow at (0, 128),
//                          magenta gauge at (0, 192), white icon at (192, 128)
// /Rc/Interface/minimap.tga the digits 0-9 in white, 8 x 12 each from row 243
void WriteInterfacePictures();

namespace colours {
constexpr u32 kOrange = 0xFFF08000;
constexpr u32 kTan = 0xFFC0A060;
constexpr u32 kCentre = 0xFF203050;
constexpr u32 kRed = 0xFFF00000;
constexpr u32 kGreen = 0xFF00F000;
constexpr u32 kBlue = 0xFF0000F0;
constexpr u32 kGrey = 0xFF808080;
constexpr u32 kYellow = 0xFFF0F000;
constexpr u32 kMagenta = 0xFFF000F0;
constexpr u32 kWhite = 0xFFFFFFFF;
}  // namespace colours

// An INI text (lone line feeds become CR LF) in the engine's scrambled container.
void WriteEtxText(const std::string& path, const std::string& text);
