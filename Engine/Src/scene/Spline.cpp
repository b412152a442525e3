/*
 * Cubic spline segments of four control points each. Build samples m_dwSubdiv points per segment
 * with the B-spline or Catmull-Rom basis, keeping each position and unit tangent, then makes white
 * vertices from them. Render draws every segment's control lines and a line strip through the
 * samples. Input segments first, then Build; Clear empties everything and restores the default
 * subdivision.
 */
#include "Spline.h"

#include "SvrD3D.h"
#include "platform/gfx/device.h"

namespace {

constexpr u32 kControlColour = 0xFFFF0000;  // P0-P1 and P2-P3
constexpr u32 kInnerColour = 0xFF000000;    // P1-P2

struct Basis {
  float w[4];
};

// Weights of P0..P3 for the position and for the (unnormalised) tangent at t.
void Weights(u8 kind, float t, Basis* pos, Basis* tan) {
  // Catmull-Rom at t=0 weighs the points 0,1,0,0 and at t=1 weighs them 0,0,1,0, so each segment
  // runs from P1 to P2. The B-spline at t=0 weighs them 1/6, 4/6, 1/6, 0 and passes near the
  // points rather than through them. The Catmull-Rom tangent at t=0 is (P2-P0)/2.
  const float t2 = t * t, t3 = t2 * t, u = 1.0f - t;
  if (kind == Spline::kBSpline) {
    *pos = {{u * u * u / 6.0f, (3 * t3 - 6 * t2 + 4) / 6.0f, (-3 * t3 + 3 * t2 + 3 * t + 1) / 6.0f, t3 / 6.0f}};
    *tan = {{-u * u / 2.0f, (3 * t2 - 4 * t) / 2.0f, (-3 * t2 + 2 * t + 1) / 2.0f, t2 / 2.0f}};
  } else {
    *pos = {{(-t3 + 2 * t2 - t) / 2.0f, (3 * t3 - 5 * t2 + 2) / 2.0f, (-3 * t3 + 4 * t2 + t) / 2.0f,
             (t3 - t2) / 2.0f}};
    *tan = {{(-3 * t2 + 4 * t - 1) / 2.0f, (9 * t2 - 10 * t) / 2.0f, (-9 * t2 + 8 * t + 1) / 2.0f,
             (3 * t2 - 2 * t) / 2.0f}};
  }
}

Vec3D Blend(const Spline::Segment& s, const Basis& b) {
  return s.p[0] * b.w[0] + s.p[1] * b.w[1] + s.p[2] * b.w[2] + s.p[3] * b.w[3];
}

}  // namespace

Spline::~Spline() = default;

void Spline::Input(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2, const Vec3D& p3) {
  m_Segments.push_back(Segment{{p0, p1, p2, p3}});
}

void Spline::Build(u8 kind) {
  m_dwSegmentCount = static_cast<u32>(m_Segments.size());
  m_dwPointCount = m_dwSegmentCount * m_dwSubdiv;
  m_Points.assign(m_dwPointCount, Point{});
  if (kind == kBSpline || kind == kCatmullRom) {
    for (u32 s = 0; s < m_dwSegmentCount; ++s) {
      for (u32 i = 0; i < m_dwSubdiv; ++i) {
        Basis pos, tan;
        Weights(kind, static_cast<float>(i) / static_cast<float>(m_dwSubdiv), &pos, &tan);
        Point& point = m_Points[s * m_dwSubdiv + i];
        point.pos = Blend(m_Segments[s], pos);
        point.tangent = Blend(m_Segments[s], tan);
        point.tangent.Normalize();
      }
    }
  }
  BuildVertex();
}

void Spline::BuildVertex() {
  m_Vertices.clear();
  m_Vertices.reserve(m_Points.size());
  for (const Point& p : m_Points) m_Vertices.emplace_back(p.pos, 0xFFFFFFFF, Vec2D(0.0f, 0.0f));
}

void Spline::Clear() {
  m_dwSegmentCount = 0;
  m_Segments.clear();
  m_Points.clear();
  m_Vertices.clear();
  m_dwPointCount = 0;
  m_dwSubdiv = kDefaultSubdiv;
}

// Format and texture are set even when nothing is drawn, and nothing is drawn until Build has made
// vertices.
void Spline::Render(unsigned) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->SetVertexFormat(CVtx3D::kFVF);
  device->SetTexture(nullptr);
  if (m_Vertices.empty()) return;
  const Vec2D none(0.0f, 0.0f);
  for (const Segment& s : m_Segments) {
    const CVtx3D lines[6] = {{s.p[0], kControlColour, none}, {s.p[1], kControlColour, none},
                             {s.p[2], kControlColour, none}, {s.p[3], kControlColour, none},
                             {s.p[1], kInnerColour, none},   {s.p[2], kInnerColour, none}};
    // Six vertices make three lines: P0-P1 and P2-P3 in the control colour, then P1-P2 in the
    // inner colour.
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kLineList, 3, lines, sizeof(CVtx3D));
  }
  if (m_Vertices.size() >= 2) {
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kLineStrip, static_cast<u32>(m_Vertices.size() - 1),
                            m_Vertices.data(), sizeof(CVtx3D));
  }
}
