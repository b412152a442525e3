#pragma once
// An ordered, owning list of shapes (type number 100): the volumes of a
// skeleton or model, and the form in which shapes are stored in skeleton,
// model and tree files: a u16 count, then one record per shape.
#include <memory>
#include <vector>

#include "GeoBase3D.h"

class GeoGroup3D : public GeoBase3D {
 public:
  GeoGroup3D() = default;
  GeoGroup3D(const GeoGroup3D&) = delete;
  GeoGroup3D& operator=(const GeoGroup3D&) = delete;
  ~GeoGroup3D() override;

  // The most shapes a group holds: its stored count is 16 bits.
  static constexpr size_t kMaxShapes = 0xFFFF;

  // Appends; false for null and for a full group. A refused shape is deleted.
  bool Add(std::unique_ptr<GeoBase3D> shape);
  // Inserts before the shape at the index; false (the shape deleted, the
  // group unchanged) when the index is not below the count, so it cannot append.
  bool Ins(u16 index, std::unique_ptr<GeoBase3D> shape);
  // Deletes the shape at the index and closes the gap.
  bool Remove(u16 index);
  void RemoveAll();
  void Destroy() override { RemoveAll(); }
  void Reset() override { RemoveAll(); }

  // Not owned by the caller; null past the end.
  GeoBase3D* Find(u16 index) const;
  // The first shape with that exact name; null when none.
  GeoBase3D* Find(const std::string& name) const;
  u16 GetSize() const { return static_cast<u16>(m_Shapes.size()); }

  // Forwarded to every shape in order; the group's own fields stay.
  using GeoBase3D::AddOffset;
  using GeoBase3D::AddPos;
  using GeoBase3D::AddRot;
  using GeoBase3D::SetOffset;
  using GeoBase3D::SetPos;
  using GeoBase3D::SetRot;
  void SetPos(float x, float y, float z) override;
  void AddPos(float x, float y, float z) override;
  void SetOffset(float x, float y, float z) override;
  void AddOffset(float x, float y, float z) override;
  void SetRot(float x, float y, float z) override;
  void AddRot(float x, float y, float z) override;
  void Render(float elapsed) override;

  using GeoBase3D::Save;
  // Appends the stored shapes to those held. On a record that cannot be made
  // or read, reports it and answers false; the shapes before it stay.
  bool Load(Tolm::ByteCursor& cursor) override;
  // The count, then every shape's record. On a shape that cannot be saved,
  // reports it and answers false, leaving the records written before it.
  bool Save(Tolm::ByteCursor& cursor) override;

 private:
  template <class Op>
  void ForEach(Op op);

  std::vector<std::unique_ptr<GeoBase3D>> m_Shapes;
};
