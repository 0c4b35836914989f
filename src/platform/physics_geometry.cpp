/*
 * Plane geometry between outlines of `Vec2` points and Box2D shapes. Outlines are turned into
 * polygons by welding close points and taking the convex hull, while concave ones can first be cut
 * into triangles, which relies on the winding that the signed area reveals. The circle test works
 * the other way round, measuring a circle against an existing shape in that shape's own frame.
 * Nothing here keeps state between calls.
 */
#include "platform/physics_geometry.h"

#include <algorithm>

namespace sb {

namespace {

// `t` is clamped so that points beyond an end measure to that end: from (3, 1) to the segment (0,
// 0)-(2, 0), `t` falls from 1.5 to 1 and the result is 2. A segment of no length counts as a
// point.
float squaredDistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 ab = b - a;
    const float len2 = b2Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

// Convex hull (counter-clockwise) with near-duplicate points welded.
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    // The hull is built by sweeping from left to right, which needs this order, with ties in x
    // settled by y.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> welded;
    for (auto& q : p)
        if (std::none_of(welded.begin(), welded.end(), [&](Vec2 w) { return distance(w, q) < 0.5f * b2_linearSlop; }))
            welded.push_back(q);
    // Fewer than three distinct points enclose nothing; callers get an empty hull.
    if (welded.size() < 3) return {};
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(2 * welded.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
        h[k++] = welded[i];
    }
    // The way back builds the upper side; `t` stops it from removing points of the finished lower
    // side.
    for (std::size_t i = welded.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], welded[i - 1]) <= 0) --k;
        h[k++] = welded[i - 1];
    }
    // The sweep ends on the point it began with, so the last entry is a repeat.
    h.resize(k - 1);
    return h;
}

}  // namespace

bool circleOverlaps(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 centre, float radius) {
    const b2Vec2 p = b2MulT(xf, centre);  // the centre in the shape's frame
    // Includes the shape's own radius, which is the full radius for a circle and a thin skin for
    // the others. Squares are compared, which saves the root.
    const float reach = radius + shape.m_radius + 10.f * b2_epsilon;
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const b2Vec2 d = p - static_cast<const b2CircleShape&>(shape).m_p;
        return b2Dot(d, d) < reach * reach;
    }
    case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(shape);
        return squaredDistanceToSegment(p, e.m_vertex1, e.m_vertex2) < reach * reach;
    }
    case b2Shape::e_chain: {
        const auto& c = static_cast<const b2ChainShape&>(shape);
        // Child `child` is the segment to the next point. A looped chain stores its first point
        // again at the end, so the closing segment works too.
        return squaredDistanceToSegment(p, c.m_vertices[child], c.m_vertices[child + 1]) < reach * reach;
    }
    case b2Shape::e_polygon: {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        // A small circle deep inside a large polygon is far from every side, so distance alone
        // would miss it. The centre is inside if it lies in front of no side.
        bool inside = true;
        float best = b2_maxFloat;
        for (int i = 0; i < poly.m_count; ++i) {
            const b2Vec2 a = poly.m_vertices[i], b = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
            if (b2Dot(poly.m_normals[i], p - a) > 0) inside = false;
            best = std::min(best, squaredDistanceToSegment(p, a, b));
        }
        return inside || best < reach * reach;
    }
    default: {
        b2CircleShape circle;
        circle.m_radius = radius;
        b2Transform at;
        at.Set(centre, 0);
        return b2TestOverlap(&circle, 0, &shape, child, at, xf);
    }
    }
}

// Positive for counter-clockwise outlines, negative for clockwise: the unit square gives 1 or -1.
// An empty outline gives 0.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Cuts off one ear at a time, a corner whose triangle holds no other point, so a simple outline of
// n points gives n - 2 triangles. The input must run counter-clockwise.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    int guard = 0;
    while (poly.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i], c = poly[(i + 1) % poly.size()];
            // Corners that bend inwards or are nearly flat cannot be ears.
            if (cross(a, b, c) <= 1e-6f) continue;
            bool ear = true;
            for (std::size_t j = 0; j < poly.size() && ear; ++j) {
                Vec2 p = poly[j];
                // Compared by value, so a repeat of one of the three corners elsewhere in the
                // outline does not block the ear.
                if (p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: keep what was found
    }
    if (poly.size() == 3) out.push_back(poly);
    return out;
}

// Gives null when the hull has too few or too many corners or almost no area, so callers must
// check. A concave outline comes back filled out to its hull.
std::unique_ptr<b2Shape> polygonShape(const std::vector<Vec2>& pts) {
    std::vector<Vec2> hull = convexHull(pts);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || signedArea(hull) < 1e-5f) return nullptr;
    std::vector<b2Vec2> v;
    for (auto& p : hull) v.push_back(toB2(p));
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v.data(), static_cast<int32>(v.size()));
    return s;
}

}  // namespace sb
