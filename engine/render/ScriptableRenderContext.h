#pragma once
#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

/// The GPU work of one camera while it renders: buffers run here see CameraTarget as the camera's colour.
class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(const CommandContext& context) : context_(context) {}

    /// Runs the buffer now, in order with the camera's other work.
    void ExecuteCommandBuffer(const CommandBuffer& buffer) { buffer.Execute(context_); }
    const CommandContext& Context() const { return context_; }

private:
    CommandContext context_;
};

/// Reusable command buffers for passes (Get at the start of Execute, Release at its end).
class CommandBufferPool {
public:
    static CommandBuffer* Get(const std::string& name = "");
    /// Empties the buffer and takes it back.
    static void Release(CommandBuffer* buffer);

private:
    static std::vector<std::unique_ptr<CommandBuffer>>& Free();
};

}  // namespace engine
