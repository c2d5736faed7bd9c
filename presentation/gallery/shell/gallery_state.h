#pragma once
// Every module of the presentation program back to its state before the start, for tests
// and for a program that runs a second presentation in one process.
namespace gallery {

void reset_gallery_state();

}  // namespace gallery
