#include "engine/physics3d/SphereProbe.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Half the width of the band around the touching distance that is left to Bullet, per
// metre of the largest coordinate or size involved: Bullet works in floats (about 1e-7 of
// a value) and its GJK stops within 1e-6 of the distance squared, both far inside this.
constexpr double BAND_PER_METRE = 1e-4;
// Bullet's GJK flags a simplex as degenerate when the cores come within 0.01 of each other
// and may then take its penetration solver's answer instead: nearer than this the box is
// left to Bullet.
constexpr double CORE_CLEARANCE = 0.02;

double Largest(const btVector3& v) {
    return std::max({std::fabs(double(v.x())), std::fabs(double(v.y())), std::fabs(double(v.z()))});
}

ProbeVerdict Judge(double distance, double scale) {
    const double band = BAND_PER_METRE * (1.0 + scale);
    if (distance > band) return ProbeVerdict::Apart;
    if (distance < -band) return ProbeVerdict::Touching;
    return ProbeVerdict::AskBullet;
}

ProbeVerdict AgainstSphere(const btVector3& centre, btScalar radius, const btSphereShape& sphere,
                           const btTransform& pose) {
    const btVector3& other = pose.getOrigin();
    const double dx = double(centre.x()) - double(other.x());
    const double dy = double(centre.y()) - double(other.y());
    const double dz = double(centre.z()) - double(other.z());
    const double reach = double(radius) + double(sphere.getRadius());
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz) - reach;
    return Judge(distance, std::max(Largest(centre), Largest(other)) + reach);
}

ProbeVerdict AgainstBox(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& pose) {
    // The centre in the box's frame: the transpose of its basis applied to the offset.
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& origin = pose.getOrigin();
    const double offset[3] = {double(centre.x()) - double(origin.x()), double(centre.y()) - double(origin.y()),
                              double(centre.z()) - double(origin.z())};
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    double outside2 = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double local = double(basis[0][axis]) * offset[0] + double(basis[1][axis]) * offset[1] +
                             double(basis[2][axis]) * offset[2];
        const double beyond = std::fabs(local) - double(core[axis]);
        if (beyond > 0.0) outside2 += beyond * beyond;
    }
    const double toCore = std::sqrt(outside2);
    if (toCore < CORE_CLEARANCE) return ProbeVerdict::AskBullet;
    const double reach = double(radius) + double(box.getMargin());
    return Judge(toCore - reach, std::max(Largest(centre), Largest(origin)) + Largest(core) + reach);
}

}  // namespace

ProbeVerdict SphereMeets(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                         const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return AgainstSphere(centre, radius, static_cast<const btSphereShape&>(shape), pose);
        case BOX_SHAPE_PROXYTYPE:
            return AgainstBox(centre, radius, static_cast<const btBoxShape&>(shape), pose);
        case EMPTY_SHAPE_PROXYTYPE:
            return ProbeVerdict::Apart;
        default:
            return ProbeVerdict::AskBullet;
    }
}

}  // namespace engine
