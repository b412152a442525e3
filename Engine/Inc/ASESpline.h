#pragma once
// A polyline read from the first line shape of an ASE text export: the paths
// of particle emitters and the two edges of a shape ribbon. Points are stored
// y-up (the file's y and z exchanged).
#include <string>
#include <vector>

#include "IEntity.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class ASESpline : public IEntity {
 public:
  ASESpline();
  virtual ~ASESpline();

  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return m_strName == name; }
  // The parameter is the file's path (a zero-terminated text). False for a
  // null path, a file that cannot be read, a file that is not an ASE export,
  // and one without a line shape; the polyline is then empty.
  bool Create(void* param) override;
  // The same from the file's text.
  bool CreateFromText(const std::string& text);
  void Destroy() override;
  void Reset() override;
  bool Update(float, void*) override { return true; }
  // A line strip through the points; nothing with fewer than two.
  void Render(float elapsed) override;

  // What was actually stored: a file may state more knots than it holds.
  u32 GetPointCount() const { return static_cast<u32>(m_Points.size()); }
  const std::vector<Vec3D>& GetPoints() const { return m_Points; }
  const std::vector<CVtx3D>& GetVertices() const { return m_Vertices; }
  // The integer after the shape (the emitters' step); 0 when there is none.
  s32 GetStoredValue() const { return m_nStoredValue; }

 private:
  bool Parse(const std::string& text);

  std::string m_strName;
  std::vector<Vec3D> m_Points;
  std::vector<CVtx3D> m_Vertices;
  s32 m_nStoredValue = 0;
};
