#pragma once

namespace desktop {

/// Has the C library give each large block (from 128 KiB) a mapping of its own, which goes back to the system when the
/// block is freed. Left to itself, the library raises that threshold to the size of every large block freed, up to
/// 32 MiB, and from then on takes such blocks from the heap: the pictures that a change of map decodes and frees, and
/// the software renderer's texture storage, then leave the heap ever larger and mostly free, yet resident. Every
/// desktop program calls this first. False if the library refused.
bool keepLargeBlocksOutOfTheHeap();

}  // namespace desktop
