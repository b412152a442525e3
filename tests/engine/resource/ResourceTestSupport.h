#pragma once
// The engine started on the recording device in a fresh directory, image
// fixtures written in code, and texture pixels read back as the 4-bit words
// the textures hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageWriters.h"
#include "KernelTestDir.h"
#include "platform/gfx/texture.h"

class ResourceTest : public KernelTestDir {
 protected:
  void TearDown() override;

  // Kernel::Init without a window: the recording device needs none.
  void Start();
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
  // Error lines written since the last MarkErrors (or Start).
  std::vector<std::string> NewErrors() const;
  void MarkErrors() { error_mark_ = ErrLines().size(); }

  size_t error_mark_ = 0;
};

// Writes bytes to a path relative to the working directory, making its folders.
void WriteBytes(const std::string& path, const imagewrite::Bytes& bytes);
imagewrite::Bytes ReadBytes(const std::string& path);

// An ARGB colour as the A4R4G4B4 word it becomes (low bits dropped).
uint16_t Narrow(uint32_t argb);
// Every pixel of a texture level as its stored 16-bit word.
std::vector<uint16_t> Texels(const plat::gfx::Texture& texture, uint32_t level = 0);
std::vector<uint16_t> Narrow(const std::vector<uint32_t>& argb);

// A bitmap of the given rows of ARGB words (all rows the same length).
imagewrite::Bitmap MakeBitmap(const std::vector<std::vector<uint32_t>>& rows);
