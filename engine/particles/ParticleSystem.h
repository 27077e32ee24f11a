#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };

/// A start colour: one constant, or a random blend between two for each particle.
struct ParticleColor {
    enum class Mode { Constant, RandomBetweenTwo };
    Mode mode = Mode::Constant;
    Color a = Color::White();
    Color b = Color::White();

    static ParticleColor Constant(const Color& c) { return {Mode::Constant, c, c}; }
    static ParticleColor Between(const Color& x, const Color& y) { return {Mode::RandomBetweenTwo, x, y}; }
    template <class V>
    void Describe(V& v) {
        v("mode", mode);
        v("a", a);
        v("b", b);
    }
};

/// A number of particles emitted at a time after the system starts playing.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    template <class V>
    void Describe(V& v) {
        v("time", time);
        v("count", count);
    }
};

/// CPU particles drawn as camera-facing quads. Particles start at the object within `shapeRadius`,
/// fly inside a cone of `shapeAngle` degrees around the object's forward at `startSpeed`, fall with
/// `gravityModifier` times 9.81, and fade out over the last quarter of their life. Simulated in world
/// space during Update with the scaled frame time.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    float duration = 1;  ///< seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.2f;
    float gravityModifier = 0;
    ParticleColor startColor;
    /// Continuous emission, particles per second.
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float shapeAngle = 25;
    float shapeRadius = 0.1f;
    ParticleBlend blend = ParticleBlend::Alpha;
    Ref<Texture> texture;

    void Play();
    /// Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    /// Particles or emission still running.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Emits now, whether playing or not.
    void Emit(int count);
    /// Advances the simulation by dt seconds.
    void Simulate(float dt);

    struct Particle {
        Vector3 position, velocity;
        Color color;
        float size, age, lifetime;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    void Awake() override;
    void Update() override;
    Mesh* RenderMesh() override { return &mesh_; }
    Matrix4x4 RenderMatrix() const override { return Matrix4x4::Identity(); }
    void PrepareForRender(const Camera* camera) override;

    template <class V>
    void Describe(V& v) {
        Renderer::Describe(v);
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("gravityModifier", gravityModifier);
        v("startColor", startColor);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("maxParticles", maxParticles);
        v("shapeAngle", shapeAngle);
        v("shapeRadius", shapeRadius);
        v("blend", blend);
        v("texture", texture);
    }

private:
    void EmitOne();
    void EnsureMaterial();

    std::vector<Particle> particles_;
    Mesh mesh_;
    std::shared_ptr<Material> defaultMaterial_;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::ParticleBlend,
                 {{"Alpha", engine::ParticleBlend::Alpha}, {"Additive", engine::ParticleBlend::Additive}});
SPLAT_ENUM_NAMES(engine::ParticleColor::Mode,
                 {{"Constant", engine::ParticleColor::Mode::Constant},
                  {"RandomBetweenTwo", engine::ParticleColor::Mode::RandomBetweenTwo}});
