/*
 * Recycles command buffers through one static list: Release empties and stores a buffer, and Get
 * renames the last one stored or makes a new one.
 */
#include "engine/render/ScriptableRenderContext.h"

namespace engine {

std::vector<std::unique_ptr<CommandBuffer>>& CommandBufferPool::Free() {
    static std::vector<std::unique_ptr<CommandBuffer>> free;
    return free;
}

CommandBuffer* CommandBufferPool::Get(const std::string& name) {
    auto& free = Free();
    CommandBuffer* b;
    if (free.empty()) {
        b = new CommandBuffer(name);
    } else {
        // The caller holds a raw pointer until Release takes ownership back.
        b = free.back().release();
        free.pop_back();
        b->SetName(name);
    }
    return b;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    buffer->Clear();
    Free().emplace_back(buffer);
}

}  // namespace engine
