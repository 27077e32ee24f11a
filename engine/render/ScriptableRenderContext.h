#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

/// The GPU work of one camera while it renders: buffers run here see CameraTarget as the camera's colour.
class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(const CommandContext& context) : context_(context) {}

    /// Runs the buffer now, in order with the camera's other work.
    void ExecuteCommandBuffer(const CommandBuffer& buffer) {
        if (keepListing_) {
            for (std::string& line : buffer.Listing()) executed_.push_back(std::move(line));
        }
        buffer.Execute(context_);
    }
    const CommandContext& Context() const { return context_; }

    /// Keeps the listing of every buffer run here from now on (tests: what a pass recorded, in order,
    /// even after it returned its pooled buffer).
    void KeepListing(bool keep = true) { keepListing_ = keep; }
    const std::vector<std::string>& ExecutedListing() const { return executed_; }

private:
    CommandContext context_;
    bool keepListing_ = false;
    std::vector<std::string> executed_;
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
