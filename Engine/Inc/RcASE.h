#pragma once
// The animated effect model (resource type ASE): mesh objects with keyed
// tracks, imported from the exporter's ASCII text and kept in a stored form
// of its own. It advances one animation frame per Update and draws blended
// without depth writes, like a particle effect.
#include <memory>
#include <string>
#include <vector>

#include "GemObject.h"
#include "Mat4x4.h"
#include "RcBase.h"
#include "Vec3D.h"

class RcASE : public RcBase {
 public:
  static constexpr u32 kFileKind = 9;
  static constexpr u16 kMaxObjects = 4096;

  RcASE();
  ~RcASE() override;
  RcASE(const RcASE&) = delete;
  RcASE& operator=(const RcASE&) = delete;

  // The exporter text from the stream's position; the stream stays open.
  virtual bool Import(FILE* file);
  // False, with a report, when the file cannot be opened or is not an export.
  virtual bool Import(const std::string& path);
  // The exporter text itself.
  bool ImportText(const std::string& text);
  virtual void Run(u16 red, u16 green, u16 blue, u16 alpha, u8 columns, u8 first, u8 last);

  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  using RcBase::Load;
  using RcBase::Save;
  // The model record from the stream's position; the stream stays open.
  bool Load(FILE* file) override;
  bool Load(Tolm::ByteCursor& cursor) override;
  // A model file (the kind word, then the model record), relative to the
  // working directory. False for an empty path, a missing, cut or malformed file.
  bool Load(const std::string& path) override;
  bool Save(FILE* file) override;
  bool Save(Tolm::ByteCursor& cursor) override;
  // Writes the model file; the model takes the path's first 19 characters as its name.
  bool Save(const std::string& path) override;

  void SetOrigin(const Vec3D* v);
  Vec3D GetOrigin() const { return m_vOrigin; }
  // "All" applies to every object; other names do nothing.
  void Move(const Vec3D& v, const std::string& name);
  void SetTexture(const std::string& texture, const std::string& name);
  void SetColor(u16 red, u16 green, u16 blue, u16 alpha, const std::string& name);
  void SetTransform(const Mat4x4* m) { m_mTransform = *m; }
  Mat4x4* GetTransform() { return &m_mTransform; }
  void Setname(const std::string& name);
  const char* Getname() const { return m_szName; }
  void SetLoopLimit(u32 limit) { m_dwLoopLimit = limit; }
  void SetBlend(u8 src, u8 dest) {
    m_bySrcBlend = src;
    m_byDestBlend = dest;
  }
  void SetFrames(u32 first, u32 last, u32 speed, u32 ticksPerFrame);

  const std::vector<std::unique_ptr<GemObject>>& GetObjects() const { return m_Objects; }
  u32 GetFirstFrame() const { return m_dwFirstFrame; }
  u32 GetLastFrame() const { return m_dwLastFrame; }
  u32 GetFrameSpeed() const { return m_dwFrameSpeed; }
  u32 GetTicksPerFrame() const { return m_dwTicksPerFrame; }
  u32 GetCurrentTick() const { return m_dwTick; }
  bool IsFinished() const { return m_bFinished; }

 private:
  std::vector<std::unique_ptr<GemObject>> m_Objects;
  u32 m_dwFirstFrame = 0, m_dwLastFrame = 0, m_dwFrameSpeed = 0, m_dwTicksPerFrame = 0;
  u32 m_dwLoopLimit = 0;
  u32 m_dwLoopCount = 0;
  u32 m_dwTick = 0;
  float m_fElapsed = 0.0f;
  u8 m_bySrcBlend = 1;
  u8 m_byDestBlend = 1;
  bool m_bFinished = false;
  char m_szName[20] = {};
  Vec3D m_vOrigin;
  Mat4x4 m_mTransform;
};
