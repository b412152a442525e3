/*
 * Owns an ordered list of at most kMaxShapes shapes through unique_ptr. It supports adding,
 * inserting and removing by index, and finding a shape by index or by name. Transform setters and
 * Render are forwarded to every member in list order. The serialised form is a u16 count followed
 * by each shape's type and record. Load creates each shape through NewGeo and appends it with Add,
 * stopping at the first failure.
 */
#include "GeoGroup3D.h"

#include "Kernel.h"
#include "MMF.h"
#include "StrHelpers.h"

namespace {
// Group reports are non-fatal and go to the log server's error file.
void Report(const char* text) { Kernel::Error(1, Kernel::kLogServer, text); }
}  // namespace

GeoGroup3D::~GeoGroup3D() = default;

bool GeoGroup3D::Add(std::unique_ptr<GeoBase3D> shape) {
  if (!shape || m_Shapes.size() >= kMaxShapes) return false;
  m_Shapes.push_back(std::move(shape));
  return true;
}

bool GeoGroup3D::Ins(u16 index, std::unique_ptr<GeoBase3D> shape) {
  // An index must name an existing slot, so Ins cannot append at the end; Add does that.
  if (!shape || index >= m_Shapes.size() || m_Shapes.size() >= kMaxShapes) return false;
  m_Shapes.insert(m_Shapes.begin() + index, std::move(shape));
  return true;
}

bool GeoGroup3D::Remove(u16 index) {
  if (index >= m_Shapes.size()) return false;
  m_Shapes.erase(m_Shapes.begin() + index);
  return true;
}

void GeoGroup3D::RemoveAll() { m_Shapes.clear(); }

GeoBase3D* GeoGroup3D::Find(u16 index) const {
  return index < m_Shapes.size() ? m_Shapes[index].get() : nullptr;
}

GeoBase3D* GeoGroup3D::Find(const std::string& name) const {
  for (const auto& shape : m_Shapes) {
    // With duplicate names the earliest shape in the list wins.
    if (shape->CheckName(name)) return shape.get();
  }
  return nullptr;
}

template <class Op>
void GeoGroup3D::ForEach(Op op) {
  for (const auto& shape : m_Shapes) op(*shape);
}

void GeoGroup3D::SetPos(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.SetPos(x, y, z); });
}

void GeoGroup3D::AddPos(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.AddPos(x, y, z); });
}

void GeoGroup3D::SetOffset(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.SetOffset(x, y, z); });
}

void GeoGroup3D::AddOffset(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.AddOffset(x, y, z); });
}

void GeoGroup3D::SetRot(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.SetRot(x, y, z); });
}

void GeoGroup3D::AddRot(float x, float y, float z) {
  ForEach([&](GeoBase3D& s) { s.AddRot(x, y, z); });
}

void GeoGroup3D::Render(float elapsed) {
  ForEach([&](GeoBase3D& s) { s.Render(elapsed); });
}

bool GeoGroup3D::Load(Tolm::ByteCursor& cursor) {
  u16 count = 0;
  if (!Tolm::MMFLoad_u16(cursor, &count)) {
    Report("shape group cut short (GeoGroup3D->Load)");
    return false;
  }
  // Shapes already read stay in the group when a later one fails, and any existing contents are
  // not cleared first.
  for (u16 i = 0; i < count; ++i) {
    u16 type = 0;
    if (!Tolm::MMFLoad_u16(cursor, &type)) {
      Report("shape group cut short (GeoGroup3D->Load)");
      return false;
    }
    std::unique_ptr<GeoBase3D> shape = NewGeo(type);
    if (!shape) {
      Report(Tolm::_STR("Geo* (Type : %d) allocation failure.", type));
      return false;
    }
    // Add can also fail here when the group is already full.
    if (!shape->Load(cursor) || !Add(std::move(shape))) {
      Report(Tolm::_STR("Geo* (Type : %d) loading failure", type));
      return false;
    }
  }
  return true;
}

bool GeoGroup3D::Save(Tolm::ByteCursor& cursor) {
  const u16 count = GetSize();
  if (!Tolm::MMFSave_u16(cursor, &count)) return false;
  for (const auto& shape : m_Shapes) {
    // Only what a load can make again is stored (a nested group is not).
    if (shape->GetType() > kGeoCylinder || !shape->Save(cursor)) {
      Report(Tolm::_STR("Geo* (Type : %d) saving failure", shape->GetType()));
      return false;
    }
  }
  return true;
}
