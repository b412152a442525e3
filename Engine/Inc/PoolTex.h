#pragma once
// A fixed pool of small empty textures (128 x 128, A4R4G4B4) that the game
// hands out and takes back: the character skins composed from item texture
// pieces. The pool owns its textures; a handed-out texture stays the pool's.
#include <memory>
#include <vector>

#include "RcTex.h"
#include "TolmTypes.h"

class PoolTex {
 public:
  static constexpr u32 kExtent = 128;
  static constexpr unsigned char kNotMember = 255;

  PoolTex();
  virtual ~PoolTex();
  PoolTex(const PoolTex&) = delete;
  PoolTex& operator=(const PoolTex&) = delete;

  // Destroy, then `count` new textures, all free. Always true.
  bool Create(unsigned char count);
  // Marks every texture free.
  void Reset();
  void Destroy();

  // The first free texture, now marked in use; when none is free, the shared
  // fallback texture of the "Dwarf" group (not a member, not marked).
  RcTex* GetPool();
  // Sets the mark of a member (by index or texture); nothing for others.
  void SetPool(unsigned char index, unsigned char mark);
  void SetPool(RcTex* texture, unsigned char mark);
  // The member's index, or kNotMember.
  unsigned char GetPoolNum(RcTex* texture) const;

 private:
  std::vector<std::unique_ptr<RcTex>> m_Pool;
  std::vector<unsigned char> m_Marks;  // 0 free, otherwise in use
};
