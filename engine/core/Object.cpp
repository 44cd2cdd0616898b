/*
 * Acquires a handle on construction and releases it at destruction at the latest.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : handle_(HandleTable::Acquire(this)) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() { HandleTable::Release(handle_); }

}  // namespace engine
