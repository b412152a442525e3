/*
 * Saves the current back buffer as an uncompressed 24-bit bitmap named Capture followed by the
 * first free number. The constructor writes the file and info headers once, since their sizes are
 * fixed. Save then fills a pixel buffer through Capture, writes it with WriteNextFile and frees
 * the buffer again.
 */
#include "ScrCapture.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "MMF.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "platform/sys/file.h"

namespace {

constexpr u16 kFileType = 0x4D42;  // "BM"
constexpr u32 kPixelsPerMetre = 3780;
constexpr u16 kBitsPerPixel = 24;
constexpr u32 kNoPixel = 0xFFFFFFFF;  // what a pixel read outside the window gives: white

// Header fields, little-endian, in order.
class HeaderWriter {
 public:
  explicit HeaderWriter(u8* out, size_t size) : m_Cursor(Tolm::ByteCursor::Writer(out, size)) {}
  HeaderWriter& U16(u16 value) {
    Tolm::MMFSave_u16(m_Cursor, &value);
    return *this;
  }
  HeaderWriter& U32(u32 value) {
    Tolm::MMFSave_u32(m_Cursor, &value);
    return *this;
  }

 private:
  Tolm::ByteCursor m_Cursor;
};

bool Taken(const std::string& name) {
  return plat::sys::StdioFile(plat::sys::OpenStdio(name, "rb")) != nullptr;
}

}  // namespace

ScrCapture::ScrCapture() {
  HeaderWriter(m_FileHeader.data(), m_FileHeader.size())
      .U16(kFileType)
      .U32(kFileHeaderSize + kInfoHeaderSize + kPixelBytes)
      .U16(0)
      .U16(0)
      .U32(kFileHeaderSize + kInfoHeaderSize);
  HeaderWriter(m_InfoHeader.data(), m_InfoHeader.size())
      .U32(kInfoHeaderSize)
      .U32(kWidth)
      .U32(kHeight)  // positive: rows bottom-up
      .U16(1)
      .U16(kBitsPerPixel)
      .U32(0)  // no compression
      .U32(kPixelBytes)
      .U32(kPixelsPerMetre)
      .U32(kPixelsPerMetre)
      .U32(0)
      .U32(0);
}

ScrCapture::~ScrCapture() = default;

// The window handle is not used; the image always comes from the engine's current device.
void ScrCapture::Save(plat::win::WindowHandle) {
  m_Pixels.assign(kPixelBytes, 0);
  Capture();
  WriteNextFile();
  m_Pixels.clear();
  m_Pixels.shrink_to_fit();
}

void ScrCapture::Capture() {
  std::vector<u32> frame;
  u32 width = 0, height = 0;
  if (plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev()) {
    // The read is clipped to the smaller of the image and back buffer sizes. When it fails or
    // there is no device, width and height stay zero and every pixel becomes kNoPixel.
    width = std::min(kWidth, device->BackBufferWidth());
    height = std::min(kHeight, device->BackBufferHeight());
    const plat::gfx::Rect area{0, 0, static_cast<s32>(width), static_cast<s32>(height)};
    if (width == 0 || height == 0 || !device->ReadBackBuffer(&frame, &area)) width = height = 0;
  }
  for (u32 y = 0; y < kHeight; ++y) {
    // Image row y goes to file row kHeight-1-y, so the top of the screen ends up last, matching
    // the positive height in the info header.
    u8* row = &m_Pixels[static_cast<size_t>(kHeight - 1 - y) * kRowBytes];
    for (u32 x = 0; x < kWidth; ++x) {
      const u32 argb = x < width && y < height ? frame[static_cast<size_t>(y) * width + x] : kNoPixel;
      row[3 * x] = static_cast<u8>(argb);            // blue
      row[3 * x + 1] = static_cast<u8>(argb >> 8);   // green
      row[3 * x + 2] = static_cast<u8>(argb >> 16);  // red
    }
  }
}

bool ScrCapture::WriteNextFile() const {
  for (int n = 0; n < INT_MAX; ++n) {
    const std::string name = Tolm::MakeFS("Capture%d.bmp", n);
    // An existing file is detected by opening it, so Capture0.bmp is written first and later saves
    // take the next free number.
    if (Taken(name)) continue;
    // Exclusive: a file that appeared meanwhile is not overwritten.
    plat::sys::StdioFile out(std::fopen(name.c_str(), "wbx"));
    if (!out) {
      if (errno == EEXIST) continue;
      return false;
    }
    auto write = [&out](const void* data, size_t size) {
      return std::fwrite(data, 1, size, out.get()) == size;
    };
    const bool written = write(m_FileHeader.data(), m_FileHeader.size()) &&
                         write(m_InfoHeader.data(), m_InfoHeader.size()) && write(m_Pixels.data(), m_Pixels.size());
    // A failed write or close removes the partial file instead of leaving it to block its number.
    if (plat::sys::CloseStdio(out) && written) return true;
    std::remove(name.c_str());
    return false;
  }
  return false;
}
