#pragma once
// Screen captures: what the game shows, saved as an 800 x 600 24-bit BMP
// file "Capture%d.bmp" with the first free number, in the working directory.
// The pixels come from the 3D device's back buffer, which holds the frame
// last presented until the next one is cleared.
#include <array>
#include <vector>

#include "TolmTypes.h"
#include "platform/win/window.h"

class ScrCapture {
 public:
  static constexpr u32 kWidth = 800;
  static constexpr u32 kHeight = 600;
  static constexpr u32 kRowBytes = kWidth * 3;
  static constexpr u32 kPixelBytes = kRowBytes * kHeight;  // 1,440,000
  static constexpr u32 kFileHeaderSize = 14;
  static constexpr u32 kInfoHeaderSize = 40;

  // Fills both headers; they never change.
  ScrCapture();
  virtual ~ScrCapture();
  ScrCapture(const ScrCapture&) = delete;
  ScrCapture& operator=(const ScrCapture&) = delete;

  // Captures the frame of the device drawing into `window` and writes the
  // next free file. Pixels the back buffer does not have (a smaller screen,
  // no device) are white. Reports nothing; an existing file is never
  // overwritten, and a file that cannot be written whole is removed.
  void Save(plat::win::WindowHandle window);

 private:
  // Reads the back buffer into the bottom-up blue, green, red rows.
  void Capture();
  // Writes headers and pixels to the first free name; false when nothing was written.
  bool WriteNextFile() const;

  std::vector<u8> m_Pixels;  // kPixelBytes while a save runs, empty otherwise
  std::array<u8, kFileHeaderSize> m_FileHeader{};
  std::array<u8, kInfoHeaderSize> m_InfoHeader{};
};
