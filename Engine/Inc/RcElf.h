#pragma once
// Resource type 13: a land's height grid with its texture table, read from an
// ELF file or the grid part of an NPM file (ElfFormat.h), and the terrain
// tool's editing operations on it: resizing, shifting, and a heightmap
// picture (a 24-bit bitmap, one pixel a point) out and back in.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "ElfFormat.h"
#include "RcBase.h"

class RcTex;

class RcElf : public RcBase {
 public:
  RcElf();
  ~RcElf() override;

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  using RcBase::Load;
  // The whole file through the grid parser, then its textures requested.
  bool Load(FILE* file) override;
  bool Load(const std::string& path) override;
  using RcBase::Save;
  // Grids are written by the tools; saving writes nothing.
  bool Save(FILE* file) override;
  void ImplicitCacheLoad() override;

  // Editing. n outside the grid sizes the files allow is refused (false).
  bool Resize(int n, int m);
  bool Newsize(int n, int m);
  // A heightmap of another size, or not a 24-bit bitmap, changes nothing (false).
  bool Import(FILE* file);
  bool Export(FILE* file);
  void MoveAll(float dx, float dz);

  // Null while nothing is loaded.
  _Elf_Header* GetHeader() { return m_bLoaded ? &m_Header : nullptr; }
  _Elf_Point* GetPoints() { return m_bLoaded ? m_Points.data() : nullptr; }
  RcTex** GetTextures() { return m_Textures.data(); }
  unsigned GetN() const { return m_bLoaded ? m_Header.wN : 0; }
  // The group the grid's textures live in ("Big" or "Small").
  const char* TextureGroup() const;

  // The bitmap of Export for a grid (heights in index order).
  static std::vector<u8> HeightmapBytes(const std::vector<_Elf_Point>& points, unsigned n);

 private:
  bool ReadGrid(Tolm::ByteCursor& cursor);
  void RequestTextures(const Tolm::elf::Grid& grid);
  static _Elf_Point DefaultPoint();
  void UseGrid(unsigned n, int m, std::vector<_Elf_Point>&& points);

  _Elf_Header m_Header;
  std::vector<_Elf_Point> m_Points;
  std::array<RcTex*, Tolm::elf::kTextureCount> m_Textures{};  // owned by their group
  bool m_bLoaded = false;
};
