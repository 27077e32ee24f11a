/*
 * Simulates particles on the CPU and turns the live ones into a mesh of quads that face the
 * camera. Play rewinds the clock, then each Update passes the frame time to Simulate, which ages
 * and moves particles before emitting new ones through Emit and EmitOne. PrepareForRender reads
 * the same particle list and rebuilds the mesh from it. Positions become world space at birth, so
 * moving the object later leaves live particles where they are.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Transform.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    mesh_.MarkDynamic();
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in ascending time order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// Requests beyond maxParticles are dropped, not postponed; a zero or negative count does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = GetTransform();
    Particle p;
    float angle = Random::Range(0.0f, Mathf::PI * 2);
    // The square root spreads particles evenly over the disc's area: a random value of 0.25 gives
    // half the radius, which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(Random::Value());
    Vector3 offset(std::cos(angle) * r, std::sin(angle) * r, 0);
    // A direction inside the cone around local forward.
    float spread = Random::Range(0.0f, shapeAngle) * Mathf::Deg2Rad;
    float around = Random::Range(0.0f, Mathf::PI * 2);
    Vector3 local(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread));
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(local) * startSpeed;
    p.color = startColor.mode == ParticleColor::Mode::Constant
                  ? startColor.a
                  : Color::Lerp(startColor.a, startColor.b, Random::Value());
    p.size = startSize;
    p.age = 0;
    // The floor keeps the lifetime above zero, because PrepareForRender divides by it.
    p.lifetime = startLifetime > 0 ? startLifetime : 0.001f;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Age and move the live particles, then emit what this step owes.
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Stopping only ends emission; the particles above have already been aged and moved.
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
        if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
        ++nextBurst_;
    }
    // Carries the fraction between steps: at 10 per second and dt 0.25 the debt is 2.5, so 2 are
    // emitted and 0.5 stays for the next step.
    emitDebt_ += rateOverTime * dt;
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    Emit(due);
    if (time_ >= duration) {
        if (loop) {
            time_ -= duration;
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::EnsureMaterial() {
    if (MaterialCount() > 0 && SharedMaterial()) return;
    if (!defaultMaterial_) {
        auto shader =
            RenderAssets::LoadShader(blend == ParticleBlend::Additive ? "shaders/ParticleAdditive.shader"
                                                                      : "shaders/ParticleAlpha.shader");
        // With no default material stored, the next call tries the load again.
        if (!shader) return;
        defaultMaterial_ = std::make_shared<Material>(shader);
    }
    if (Texture* tex = texture.Get()) defaultMaterial_->SetTexture("_MainTex", tex);
    SetSharedMaterial(defaultMaterial_);
}

void ParticleSystem::PrepareForRender(const Camera* camera) {
    EnsureMaterial();
    if (!camera) camera = Camera::Main();
    Vector3 right(1, 0, 0), up(0, 1, 0);
    if (camera) {
        right = camera->GetTransform().Right();
        up = camera->GetTransform().Up();
    }
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<uint32_t> idx;
    v.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        // With lifetime 2 and age 1.75 this is 0.25 / 0.5, so half the alpha remains.
        float fade = Mathf::Clamp01((p.lifetime - p.age) / (p.lifetime * 0.25f));
        Color col = p.color.WithAlpha(p.color.a * fade);
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Must be read before the four corners are appended; the second particle gets base 4 and
        // triangles 4, 5, 6 and 4, 6, 7.
        uint32_t base = static_cast<uint32_t>(v.size());
        // Clockwise as the camera sees it: bottom-left, top-left, top-right, bottom-right.
        v.insert(v.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        c.insert(c.end(), {col, col, col, col});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.SetVertices(std::move(v));
    mesh_.SetUV(std::move(uv));
    mesh_.SetColors(std::move(c));
    mesh_.SetTriangles(std::move(idx));
}

}  // namespace engine
