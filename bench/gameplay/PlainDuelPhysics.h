#pragma once
#include <memory>

#include "bench/gameplay/PhysicsLoad.h"

namespace bench {

/// A recorded duel's physics replayed on a btDiscreteDynamicsWorld written the way one would without
/// our engine: the same bodies, shapes, masses, kinematic poses and throw impulses, frame by frame with
/// the game's fixed steps, and a pass over the contact manifolds after each step to find the touching
/// pairs (what a game needs for its collision callbacks).
class PlainDuelPhysics {
public:
    /// How the plain world makes a convex hull from a mesh's points.
    enum class Hulls {
        Points,  ///< the points as they are, Bullet's default margin: what one writes without our engine
        Shrunk,  ///< margin-compensated by btConvexHullComputer's face shrinking (more corners than ours)
    };
    explicit PlainDuelPhysics(const PhysicsLoad& load, Hulls hulls = Hulls::Points);
    ~PlainDuelPhysics();
    PlainDuelPhysics(const PlainDuelPhysics&) = delete;
    PlainDuelPhysics& operator=(const PlainDuelPhysics&) = delete;

    /// Runs recorded frame `index`: its fixed steps, then the changes the game made in it.
    void RunFrame(int index);
    /// Frames in the recording.
    int Frames() const;
    /// Touching pairs counted over all steps so far.
    long TouchingPairs() const;
    /// Bodies in the world now.
    int Bodies() const;
    /// Body pairs with contact points after the last step.
    int ContactPairs() const;
    /// Dynamic bodies awake now.
    int Awake() const;

private:
    struct World;
    std::unique_ptr<World> world_;
};

}  // namespace bench
