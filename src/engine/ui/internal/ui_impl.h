#pragma once
// Inside the UI: what its drawing sources share. Only the UI's own sources include this.
namespace hh {

class Painter;

// The live engine's painter, which the UI measures sprites and texts with outside a frame's
// drawing too (best fit, preserved aspect); null without an engine.
Painter* live_painter();

}  // namespace hh
