/*
 * Gives each object an id counted up from 1 and a LifeToken, which outlives the object while Refs
 * hold it.
 */
#include "engine/scene/Object.h"

namespace engine {

void LifeToken::Free(LifeToken* token) {
    delete token;
}

namespace {
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : id_(NextId()), token_(new LifeToken) {}
Object::Object(std::string name) : id_(NextId()), name_(std::move(name)), token_(new LifeToken) {}

Object::~Object() {
    // Cleared first, because Release may free the token.
    token_->alive = false;
    token_->Release();
}

}  // namespace engine
