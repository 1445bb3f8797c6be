// SphereProbe: whether a sphere touches one of Bullet's plain shapes, answered in closed
// form for the world's sphere overlap queries (a creature's ground probe runs one a step).
//
// Bullet meets two spheres in closed form. A sphere and a box go through GJK on the
// shapes' cores (the sphere's centre, the box shrunk by its collision margin) with both
// margins taken off the distance, so the box it meets is the box with edges and corners
// rounded by the margin: the same distance is a few lines of arithmetic. The answer is
// given only where it cannot differ from Bullet's: within a thin band around the touching
// distance, and where the centre comes so near the box's core that Bullet turns to its
// penetration solver, the verdict is to ask Bullet.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

enum class ProbeVerdict { Apart, Touching, AskBullet };

// A point at distance zero counts as touching, as in the contact queries. A shape that is
// not a sphere, a box or the empty shape is left to Bullet; compounds are walked by the
// caller, child by child.
ProbeVerdict SphereMeets(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                         const btTransform& pose);

}  // namespace engine
