#pragma once
// Shape geometry for the colliders and queries: conversions to Box2D,
// convex pieces of outlines, and the circle overlap test of the queries.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/math.h"

namespace sb {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The area of an outline: positive when it runs counter-clockwise.
float signedArea(const std::vector<Vec2>& p);
// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> poly);
// The convex polygon shape around `pts`, or nullptr for a sliver Box2D would refuse.
std::unique_ptr<b2Shape> polygonShape(const std::vector<Vec2>& pts);

// Whether a circle overlaps child `child` of a shape placed at `xf`: the
// answer of b2TestOverlap (shape skins included, the same small tolerance)
// without its general distance search, for the shapes colliders make.
bool circleOverlaps(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 centre, float radius);

}  // namespace sb
