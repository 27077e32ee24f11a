/*
 * Renders a scene through its cameras into a screen surface, which is either the window itself or
 * a screen-sized texture copied to the window at the end. RenderFrame picks the surface, settles
 * the overlay tint, runs the cameras in turn and then draws the overlays on top. RenderCamera
 * chooses a target, publishes the shader globals, and interleaves feature passes with the opaque
 * and transparent draws before the volumes and the copy to the screen. Scene content is found
 * through Scene::Active, so it must be set before a camera is rendered. Temporary targets come
 * from RenderTexturePool and have to be given back on the way.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct CurrentPipeline {
    RenderPipeline* pipeline = nullptr;
};
RenderPipeline*& CurrentSlot() {
    return EngineContext::Current().Get<CurrentPipeline>().pipeline;
}

struct Ids {
    int v = ShaderProperty::ToId("_MatrixV");
    int p = ShaderProperty::ToId("_MatrixP");
    int vp = ShaderProperty::ToId("_MatrixVP");
    int cameraPos = ShaderProperty::ToId("_WorldSpaceCameraPos");
    int screenParams = ShaderProperty::ToId("_ScreenParams");
    int time = ShaderProperty::ToId("_Time");
    int lightDir = ShaderProperty::ToId("_MainLightDirection");
    int lightColor = ShaderProperty::ToId("_MainLightColor");
    int ambient = ShaderProperty::ToId("_AmbientColor");
};
// Built on the first call and then kept, so the name lookups are not repeated for each camera.
const Ids& PropertyIds() {
    static Ids ids;
    return ids;
}

/// Sphere-against-frustum test on the six planes of a view-projection matrix.
bool InFrustum(const Matrix4x4& vp, const Bounds& b) {
    // The box is tested as a sphere around its centre whose radius is the length of its extents.
    // That is cheap and errs towards keeping: a box near a corner of the frustum may pass though
    // it is out of view.
    float radius = b.extents.Magnitude();
    for (int plane = 0; plane < 6; ++plane) {
        // Each pair of planes comes from one matrix row added to or subtracted from the last row.
        // Planes 0 and 1 use row 0 and stand for x >= -w and x <= w in clip space; planes 2 and 3
        // do the same for y, 4 and 5 for z.
        int row = plane / 2;
        float sign = plane % 2 ? -1.0f : 1.0f;
        float a = vp(3, 0) + sign * vp(row, 0), bb = vp(3, 1) + sign * vp(row, 1);
        float c = vp(3, 2) + sign * vp(row, 2), d = vp(3, 3) + sign * vp(row, 3);
        float len = std::sqrt(a * a + bb * bb + c * c);
        // A plane without a normal has no sides to test, and dividing by its length would give no
        // usable distance.
        if (len <= 0) continue;
        if ((a * b.center.x + bb * b.center.y + c * b.center.z + d) / len < -radius) return false;
    }
    return true;
}

// One submesh waiting to be sorted and drawn. The pointers are borrowed and meant for the
// DrawRenderers call that collected them; distance holds the squared distance to the camera, which
// orders the same as the true one.
struct DrawItem {
    Renderer* renderer;
    Mesh* mesh;
    Material* material;
    int subMesh;
    int queue;
    float distance;
    Matrix4x4 matrix;
};

}  // namespace

RenderPipeline::RenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
    SetAsset(std::move(asset));
    CurrentSlot() = this;
}

RenderPipeline::~RenderPipeline() {
    // Leaves the slot alone if a newer pipeline has taken it over.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

RenderPipeline* RenderPipeline::Current() {
    return CurrentSlot();
}

void RenderPipeline::SetAsset(std::shared_ptr<RenderPipelineAsset> asset) {
    // A null asset is replaced by a default one, so the rest of the class can use asset_ without a
    // check.
    asset_ = asset ? std::move(asset) : std::make_shared<RenderPipelineAsset>();
    WarmUpShaders();
}

void RenderPipeline::WarmUpShaders() {
    // The variant list is optional: with no path, a refused path or a file that does not load,
    // nothing is warmed up and the pipeline still works.
    if (asset_->shaderVariants.empty()) return;
    std::vector<ShaderVariantCollection::Variant> variants;
    const std::string file = RenderAssets::ResolvePath(asset_->shaderVariants);
    if (!file.empty() && ShaderVariantCollection::Load(file, variants))
        ShaderVariantCollection::WarmUp(variants);
}

int RenderPipeline::AddOverlay(std::function<void(const OverlayContext&)> draw) {
    overlays_.push_back({nextOverlay_, std::move(draw)});
    // Ids count up and are not handed out again, so an old id cannot remove a newer overlay.
    // Overlays are drawn in the order they were added.
    return nextOverlay_++;
}

void RenderPipeline::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

RenderTexture& RenderPipeline::ScreenTarget() {
    int w = Screen::Width(), h = Screen::Height();
    // A change of screen size replaces the texture, which ends the life of the earlier one; fetch
    // the target again instead of keeping a reference across frames. It has depth because
    // full-scale cameras draw straight into it.
    if (!screen_ || screen_->Width() != w || screen_->Height() != h)
        screen_ = std::make_unique<RenderTexture>(RenderTextureDescriptor{w, h, 24, TextureFilter::Bilinear});
    return *screen_;
}

RenderPipeline::Surface RenderPipeline::ScreenSurface() {
    // A null texture with target 0 stands for the window's own buffer. Code that receives a
    // Surface has to test texture before sampling or reading through it.
    if (intoWindow_ && present_) return {nullptr, 0, Screen::Width(), Screen::Height()};
    RenderTexture& s = ScreenTarget();
    return {&s, s.GpuTarget(), s.Width(), s.Height()};
}

std::vector<uint8_t> RenderPipeline::ReadScreen() {
    const Surface s = ScreenSurface();
    if (s.texture) return s.texture->ReadPixels(0, 0, s.width, s.height);
    // Four bytes per pixel, so 1920 by 1080 needs 8294400. The cast comes first to make the
    // product size_t instead of int.
    std::vector<uint8_t> out(static_cast<size_t>(s.width) * s.height * 4);
    if (!out.empty()) Graphics::Server().ReadPixels(s.target, 0, 0, s.width, s.height, out.data());
    return out;
}

bool RenderPipeline::SaveScreenshot(const std::string& path) {
    const Surface s = ScreenSurface();
    std::vector<uint8_t> px = ReadScreen();
    return WritePng(path, s.width, s.height, px.data());
}

void RenderPipeline::RenderFrame(Scene& scene) {
    RenderServer& server = Graphics::Server();
    // Taken once, so that the clear, the cameras and the overlays agree on one surface and size
    // for the whole frame.
    const Surface screen = ScreenSurface();
    if (!screenCopiesReady_) WarmUpScreenCopies(screen);
    server.BeginFrame();
    info_ = {};
    Scene* previous = Scene::Active();
    // DrawRenderers and ApplyVolumes look the scene up through Scene::Active; the previous one is
    // put back at the end of the frame.
    Scene::SetActive(&scene);
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // Has to run before the clear and the cameras, as both depend on the tint: the clear for its
    // colour, the cameras for whether they are skipped. It gets the same list the loop below
    // walks, so its last screen camera is also the last one drawn.
    TakeScreenTint(cameras, screen);
    // Under an opaque tint nothing the screen cameras draw can be seen: the screen is the tint's colour.
    const bool covered = screenTint_.Covers();
    const Color& c = screenTint_.color;
    server.BindRenderTarget(screen.target, screen.width, screen.height);
    server.Clear(true, true, covered ? Color(c.r, c.g, c.b, 1) : Color::Black());
    // Cameras with a texture of their own still render under an opaque tint, because their picture
    // does not go to the screen.
    for (Camera* camera : cameras)
        if (!covered || camera->TargetTexture()) RenderCamera(*camera, screen);
    // Keeps a later RenderSingleCamera call from applying this frame's tint.
    tintedCamera_ = nullptr;
    // The cameras leave other targets bound, and the overlays are meant for the screen.
    server.BindRenderTarget(screen.target, screen.width, screen.height);
    OverlayContext overlay{screen.width, screen.height};
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(overlay);
    // When the surface is the window itself there is no texture and the picture is already in
    // place; otherwise it is copied at equal size to target 0.
    if (present_ && screen.texture)
        server.BlitTarget(screen.target, screen.width, screen.height, 0, screen.width, screen.height, false);
    RenderTexturePool::EndFrame();
    Scene::SetActive(previous);
}

void RenderPipeline::WarmUpScreenCopies(const Surface& screen) {
    // Set before the early return as well, so the attempt is made once per pipeline.
    screenCopiesReady_ = true;
    RenderServer& server = Graphics::Server();
    if (!server.DrawsPixels()) return;
    // A software driver builds the code of a shader, its own copies' included, on its first draw onto each
    // kind of target: tens of milliseconds. Both copies of the picture to the screen (the plain one and
    // the tinting one, for a lowered render scale or a folded dim) may first be needed in play, so each
    // is made onto a few pixels of the screen with the first frame, before its clear. Odd sizes, as the
    // driver keys its code on whether a texture's sides are powers of two.
    RenderTexture* small = RenderTexturePool::Get({3, 5, 0, TextureFilter::Bilinear});
    server.BlitTarget(small->GpuTarget(), 3, 5, screen.target, 3, 5, true);
    if (Blitter::CanCopyTinted()) {
        // The tinted copy is given the full screen size, so the scissor holds it to a 4 by 4
        // corner; it is switched off again right after.
        server.SetScissor(true, 0, 0, 4, 4);
        Blitter::CopyTinted(*small, screen.texture, {Color(0, 0, 0, 0.5f)}, screen.width, screen.height);
        server.SetScissor(false, 0, 0, 0, 0);
    }
    RenderTexturePool::Release(small);
}

void RenderPipeline::TargetSize(const Camera& camera, const Surface& screen, int& width, int& height) const {
    if (RenderTexture* own = camera.TargetTexture()) {
        width = own->Width();
        height = own->Height();
        return;
    }
    // The render scale applies to screen cameras, not to cameras with their own texture. Fractions
    // are cut off: a width of 1279 at scale 0.5 gives 639. The lower limit of 1 keeps a tiny
    // screen or scale from asking for an empty texture.
    const float scale = asset_->RenderScale();
    width = std::max(1, static_cast<int>(screen.width * scale));
    height = std::max(1, static_cast<int>(screen.height * scale));
}

bool RenderPipeline::DrawsStraightIntoScreen(const Camera& camera, const Surface& screen) const {
    // With the window as surface there is no screen texture to draw into, so the answer is no at
    // any scale.
    if (camera.TargetTexture() || !screen.texture) return false;
    int w = 0, h = 0;
    TargetSize(camera, screen, w, h);
    // Compares the resulting sizes, not the scale: on a 1920 by 1080 screen, 0.5 gives 960 by 540
    // and the camera needs a texture of its own.
    return w == screen.width && h == screen.height;
}

void RenderPipeline::TakeScreenTint(const std::vector<Camera*>& cameras, const Surface& screen) {
    screenTint_ = {};
    tintedCamera_ = nullptr;
    if (!tintSource_) return;
    Camera* last = nullptr;  // the screen camera whose picture goes onto the screen last
    for (Camera* c : cameras)
        if (!c->TargetTexture()) last = c;
    // The tint is laid on during the last camera's copy to the screen. A camera that draws
    // straight into the screen makes no such copy, so the tint cannot be taken then.
    const bool canTake = last && !DrawsStraightIntoScreen(*last, screen) && Blitter::CanCopyTinted();
    // The source is asked even when the tint cannot be taken, and learns that from the last
    // argument. Its answer is then ignored and the screen is drawn untinted.
    ScreenTint tint = tintSource_(screen.width, screen.height, canTake);
    if (!canTake || !tint.Any()) return;
    screenTint_ = tint;
    tintedCamera_ = last;
}

void RenderPipeline::RenderSingleCamera(Camera& camera) {
    // Sets no active scene and starts no server frame: without an active scene the camera's target
    // is still cleared and its passes run, but no renderers are drawn.
    RenderCamera(camera, ScreenSurface());
}

void RenderPipeline::SetCameraGlobals(Camera& camera, int targetWidth, int targetHeight) {
    const Ids& ids = PropertyIds();
    Matrix4x4 v = camera.ViewMatrix(), p = camera.ProjectionMatrix();
    ShaderGlobals::Set(ids.v, ShaderValue::Matrix(v));
    ShaderGlobals::Set(ids.p, ShaderValue::Matrix(p));
    // Projection times view, so a point is taken to camera space first and then to clip space.
    ShaderGlobals::Set(ids.vp, ShaderValue::Matrix(p * v));
    ShaderGlobals::Set(ids.cameraPos, ShaderValue::Vector({camera.GetTransform().Position(), 1}));
    ShaderGlobals::Set(ids.screenParams, ShaderValue::Vector({static_cast<float>(targetWidth),
                                                              static_cast<float>(targetHeight), 0, 0}));
    float t = static_cast<float>(Time::TimeSinceStart());
    // The same clock at four speeds: after 40 seconds the vector is 2, 40, 80, 120.
    ShaderGlobals::Set(ids.time, ShaderValue::Vector({t / 20, t, t * 2, t * 3}));
    Light* light = Light::Main();
    // Without a main light the direction points straight down and the colour is black, so the
    // globals are still set and do not keep values from an earlier camera.
    Vector3 dir = light ? light->GetTransform().Forward() : Vector3(0, -1, 0);
    Color lc = light ? light->color * light->intensity : Color::Black();
    ShaderGlobals::Set(ids.lightDir, ShaderValue::Vector({dir, 0}));
    ShaderGlobals::Set(ids.lightColor, ShaderValue::Vector({lc.r, lc.g, lc.b, 1}));
    ShaderGlobals::Set(ids.ambient, ShaderValue::FromColor(asset_->ambientColor));
}

void RenderPipeline::DrawRenderers(Camera& camera, bool transparent) {
    Scene* scene = Scene::Active();
    if (!scene) return;
    Matrix4x4 vp = camera.ViewProjectionMatrix();
    Vector3 eye = camera.GetTransform().Position();
    // Static to keep its capacity between calls. The list is shared, so one call has to finish
    // before another starts.
    static std::vector<DrawItem> items;
    items.clear();
    for (Renderer* r : scene->FindObjectsOfType<Renderer>()) {
        if (!r->Enabled() || !camera.cullingMask.Contains(r->GetSceneObject().Layer())) continue;
        // Called before the mesh, matrix and bounds are read, so that what it changes counts for
        // this camera.
        r->PrepareForRender(&camera);
        Mesh* mesh = r->RenderMesh();
        if (!mesh || r->MaterialCount() == 0 || mesh->VertexCount() == 0) continue;
        Matrix4x4 m = r->RenderMatrix();
        Bounds world = mesh->GetBounds().Transformed(m);
        if (!InFrustum(vp, world)) continue;
        float dist = (world.center - eye).SqrMagnitude();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            // With fewer materials than submeshes the last one is repeated: three submeshes and
            // two materials use 0, 1, 1.
            Material* mat = r->MaterialAt(std::min(s, r->MaterialCount() - 1));
            if (!mat || !mat->GetShader()) continue;
            int queue = mat->RenderQueueValue();
            // Queue 2500 still counts as opaque and 2501 as transparent. As the choice is made per
            // submesh, one renderer can have parts in both draws.
            if ((queue > 2500) != transparent) continue;
            items.push_back({r, mesh, mat, s, queue, dist, m});
        }
    }
    // Queue decides first, then sorting order, then distance. Transparent items go back to front
    // so that nearer ones blend over farther ones; the stable sort keeps full ties in the order
    // found, so they do not swap between frames.
    std::stable_sort(items.begin(), items.end(), [transparent](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // Opaque front to back so hidden pixels fail the depth test before shading (software
        // rasterisers gain most); material changes cost little next to shading.
        return transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    for (const DrawItem& d : items) DrawSubmitter::Draw(*d.mesh, d.subMesh, *d.material, -1, d.matrix);
    // Counts submeshes, summed over the opaque and transparent calls: one renderer with three
    // submeshes adds 3.
    info_.renderersDrawn += static_cast<int>(items.size());
}

void RenderPipeline::RunPasses(std::vector<ScriptableRenderPass*>& passes, int fromEvent, int toEvent,
                               const CommandContext& context, RenderingData& data) {
    for (ScriptableRenderPass* pass : passes) {
        int e = static_cast<int>(pass->renderPassEvent);
        // The range includes fromEvent and excludes toEvent, so adjoining ranges run a pass once,
        // and a pass set exactly to AfterRenderingOpaques falls into the second range.
        if (e < fromEvent || e >= toEvent) continue;
        CommandBuffer configure("Configure");
        pass->Configure(configure, data.cameraData.cameraTargetDescriptor);
        // The configure commands are executed before the pass itself, so the targets and state
        // they set up are there when Execute runs.
        configure.Execute(context);
        ScriptableRenderContext ctx(context);
        pass->Execute(ctx, data);
    }
}

void RenderPipeline::ApplyVolumes(RenderTexture& color, const CommandContext& context) {
    Scene* scene = Scene::Active();
    if (!scene) return;
    std::vector<PostProcessVolume*> volumes;
    for (PostProcessVolume* v : scene->FindObjectsOfType<PostProcessVolume>())
        if (v->Enabled() && v->weight > 0 && v->profile) volumes.push_back(v);
    // Ascending, so the volume with the highest priority is applied last, on top of the results of
    // the others.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](PostProcessVolume* a, PostProcessVolume* b) { return a->priority < b->priority; });
    static const int weightId = ShaderProperty::ToId("_Weight");  // ids are interned for the program
    for (PostProcessVolume* v : volumes) {
        // A texture cannot be sampled while it is being drawn into, so the effect reads a copy and
        // writes back to the original. The next volume then copies the changed picture.
        RenderTexture* copy =
            RenderTexturePool::Get({color.Width(), color.Height(), 0, TextureFilter::Bilinear});
        Blitter::Copy(color, copy, context.windowWidth, context.windowHeight);
        // Weights above 1 act as 1; zero and negative ones were filtered out above.
        ShaderGlobals::Set(weightId, ShaderValue::Float(std::min(v->weight, 1.0f)));
        Blitter::Draw(*copy, &color, *v->profile.Get(), -1, context.windowWidth, context.windowHeight);
        RenderTexturePool::Release(copy);
    }
}

RenderTexture* RenderPipeline::CopyDepth(RenderTexture& color) {
    // A null result means that no copy was made and the global was not set. Otherwise the caller
    // removes the global and releases the copy.
    if (!asset_->depthTexture || color.DepthBufferBits() == 0) return nullptr;
    RenderTexture* copy = RenderTexturePool::Get({color.Width(), color.Height(), 24, TextureFilter::Point});
    RenderServer& server = Graphics::Server();
    server.BlitDepth(color.GpuTarget(), copy->GpuTarget(), color.Width(), color.Height());
    server.BindRenderTarget(color.GpuTarget(), color.Width(), color.Height());
    ShaderGlobals::Set(ShaderProperty::ToId("_CameraDepthTexture"),
                       ShaderValue::FromTexture(&copy->DepthTexture()));
    return copy;
}

void RenderPipeline::RenderCamera(Camera& camera, const Surface& screen) {
    RenderServer& server = Graphics::Server();
    RenderTexture* own = camera.TargetTexture();
    float scale = own ? 1.0f : asset_->RenderScale();
    RenderTextureDescriptor desc{0, 0, 24, TextureFilter::Bilinear};
    TargetSize(camera, screen, desc.width, desc.height);
    // At full scale a screen camera draws straight into the screen texture (which has depth for it); the
    // window's buffer cannot be sampled by the passes, so there it draws into a texture like any scale.
    const bool direct = DrawsStraightIntoScreen(camera, screen);
    // Three cases: the camera's own texture, the screen texture itself, or a pooled one that is
    // copied to the screen and released at the end.
    RenderTexture* color = own ? own : (direct ? screen.texture : RenderTexturePool::Get(desc));
    // The passes get the real size, depth and filter of the camera's texture, not the defaults
    // filled in above.
    if (own) desc = {own->Width(), own->Height(), own->DepthBufferBits(), own->FilterMode()};
    server.BindRenderTarget(color->GpuTarget(), color->Width(), color->Height());
    // Skybox is cleared to the background colour just like SolidColor. Any other flag except
    // Nothing clears depth alone, which keeps the earlier picture but lets this camera draw over
    // it.
    bool clearColor =
        camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
    if (!own && !direct && !clearColor)  // a camera drawn over earlier ones starts from their picture
        server.BlitTarget(screen.target, screen.width, screen.height, color->GpuTarget(), color->Width(),
                          color->Height(), true);
    // Bound again because the copy above may have changed the target, and the clear acts on the
    // one that is bound.
    server.BindRenderTarget(color->GpuTarget(), color->Width(), color->Height());
    if (camera.clearFlags != CameraClearFlags::Nothing)
        server.Clear(clearColor, true, camera.backgroundColor);
    SetCameraGlobals(camera, color->Width(), color->Height());

    ScriptableRenderer renderer;
    RenderingData data;
    data.cameraData = {&camera, desc, scale};
    for (const Ref<ScriptableRendererFeature>& f : asset_->Features()) {
        ScriptableRendererFeature* feature = f.Get();
        if (!feature || !feature->isActive) continue;
        // Creation comes before the feature is asked for passes, so AddRenderPasses can use what
        // it set up.
        feature->EnsureCreated();
        feature->AddRenderPasses(renderer, data);
    }
    std::vector<ScriptableRenderPass*> passes = renderer.Passes();
    // Stable, so passes with the same event keep the order in which the features added them.
    std::stable_sort(passes.begin(), passes.end(), [](ScriptableRenderPass* a, ScriptableRenderPass* b) {
        return a->renderPassEvent < b->renderPassEvent;
    });
    CommandContext context{color, screen.width, screen.height};
    // Passes may leave another target bound, so the camera's is restored before the renderers are
    // drawn.
    auto rebind = [&] { server.BindRenderTarget(color->GpuTarget(), color->Width(), color->Height()); };
    RunPasses(passes, 0, static_cast<int>(RenderPassEvent::AfterRenderingOpaques), context, data);
    rebind();
    DrawRenderers(camera, false);
    // Taken between the two draws, so it holds the depth of the opaque objects. Transparent
    // materials can then sample it while the real depth buffer stays in use for testing.
    RenderTexture* depthCopy = CopyDepth(*color);
    RunPasses(passes, static_cast<int>(RenderPassEvent::AfterRenderingOpaques),
              static_cast<int>(RenderPassEvent::AfterRenderingTransparents), context, data);
    rebind();
    DrawRenderers(camera, true);
    // The upper bound, 1073741824, is there to take in all the remaining events.
    RunPasses(passes, static_cast<int>(RenderPassEvent::AfterRenderingTransparents), 1 << 30, context, data);
    ApplyVolumes(*color, context);
    // Runs after the volumes, so what a pass set up stays available until the whole picture is
    // finished.
    CommandBuffer cleanup("FrameCleanup");
    for (ScriptableRenderPass* pass : passes) pass->FrameCleanup(cleanup);
    cleanup.Execute(context);
    RenderTexturePool::ReleaseAllTemporaries();
    if (depthCopy) {
        // Removed before the texture returns to the pool, so that no later shader reads a target
        // by then reused for something else.
        ShaderGlobals::Remove(ShaderProperty::ToId("_CameraDepthTexture"));
        RenderTexturePool::Release(depthCopy);
    }

    ++info_.cameras;
    info_.lastCameraTargetWidth = color->Width();
    info_.lastCameraTargetHeight = color->Height();
    // A camera with its own texture, or one that drew straight into the screen, is finished here;
    // the pooled texture still has to be copied and given back.
    if (!own && !direct) {
        // Scale the camera's picture up (or down) onto the screen, with the overlays' tint laid over. A copy
        // that tints or scales goes through the tinting shader, so the driver has one kind of such copy to
        // build code for (see WarmUpScreenCopies); a plain copy of the same size takes its own quick path.
        const bool tinted = &camera == tintedCamera_;
        const bool scales = color->Width() != screen.width || color->Height() != screen.height;
        // A scaled copy without a tint passes an empty one to the same shader. If that shader is
        // unavailable, the plain copy is used; no tint is lost, as TakeScreenTint makes the same
        // check.
        if ((tinted || scales) && Blitter::CanCopyTinted())
            Blitter::CopyTinted(*color, screen.texture, tinted ? screenTint_ : ScreenTint{}, screen.width,
                                screen.height);
        else
            server.BlitTarget(color->GpuTarget(), color->Width(), color->Height(), screen.target,
                              screen.width, screen.height, true);
        RenderTexturePool::Release(color);
    }
}

}  // namespace engine
