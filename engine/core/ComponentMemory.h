#pragma once
// Where components live: slabs of their own, so that a pass over the components of a big scene
// walks dense memory rather than memory shared with objects, transforms and names. Under
// AddressSanitizer they come from the global heap instead, so that its quarantine and its
// reports (with the stacks of allocation and free) see every component freed.
// Main thread only, as components are.


namespace engine {

class SlabAllocator;

// The slabs components take, or nullptr where they come from the global heap.
const SlabAllocator* ComponentSlabs();

}  // namespace engine
