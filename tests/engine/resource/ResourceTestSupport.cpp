/*
 * Implements the shared fixture and helpers for the resource tests. The kernel is started after
 * the base setup and stopped before the base teardown. Error-log lines are counted from a mark, so
 * each test sees only the lines it caused. The file helpers write and read raw bytes relative to
 * the working directory. The pixel helpers reduce ARGB colours and texture levels to 16-bit
 * A4R4G4B4 words, so an expected picture and a loaded texture compare directly.
 */
#include "ResourceTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Kernel.h"
#include "platform/gfx/driver.h"

void ResourceTest::TearDown() {
  Kernel::Uninit();
  KernelTestDir::TearDown();
}

void ResourceTest::Start() {
  ASSERT_TRUE(Kernel::Init(nullptr));
  MarkErrors();
}

std::vector<std::string> ResourceTest::NewErrors() const {
  std::vector<std::string> lines = ErrLines();
  if (error_mark_ >= lines.size()) return {};
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(error_mark_), lines.end());
}

void WriteBytes(const std::string& path, const imagewrite::Bytes& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

imagewrite::Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return imagewrite::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint16_t Narrow(uint32_t argb) {
  return static_cast<uint16_t>((argb >> 28) << 12 | ((argb >> 20) & 0xF) << 8 | ((argb >> 12) & 0xF) << 4 |
                               ((argb >> 4) & 0xF));
}

std::vector<uint16_t> Narrow(const std::vector<uint32_t>& argb) {
  std::vector<uint16_t> out;
  for (uint32_t pixel : argb) out.push_back(Narrow(pixel));
  return out;
}

std::vector<uint16_t> Texels(const plat::gfx::Texture& texture, uint32_t level) {
  const plat::gfx::Surface* surface = texture.Level(level);
  std::vector<uint16_t> out;
  if (surface == nullptr || surface->GetFormat() != plat::gfx::Format::kA4R4G4B4) return out;
  const uint8_t* bits = surface->Bits();
  for (size_t i = 0; i < static_cast<size_t>(surface->Width()) * surface->Height(); ++i) {
    out.push_back(static_cast<uint16_t>(bits[2 * i] | bits[2 * i + 1] << 8));
  }
  return out;
}

imagewrite::Bitmap MakeBitmap(const std::vector<std::vector<uint32_t>>& rows) {
  imagewrite::Bitmap b;
  b.height = static_cast<uint32_t>(rows.size());
  b.width = rows.empty() ? 0 : static_cast<uint32_t>(rows[0].size());
  for (const auto& row : rows) b.argb.insert(b.argb.end(), row.begin(), row.end());
  return b;
}
