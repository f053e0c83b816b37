#pragma once

#include <cstdint>

// Little-endian integers in raw memory. The caller supplies the room.
namespace vl {

void ConvertU16ToBytes(uint16_t value, uint8_t* out);
void ConvertU32ToBytes(uint32_t value, uint8_t* out);
void ConvertU64ToBytes(uint64_t value, uint8_t* out);

uint16_t ConvertBytesToU16(const uint8_t* in);
uint32_t ConvertBytesToU32(const uint8_t* in);
uint64_t ConvertBytesToU64(const uint8_t* in);

/// `size` is the width of one integer: 1, 2, 4 or 8. Any other converts nothing.
void ConvertValueToBytes(const void* value, uint32_t size, uint8_t* out);
void ConvertArrayToBytes(const void* values, uint32_t size, uint32_t count, uint8_t* out);
void ConvertBytesToArray(const uint8_t* in, uint32_t size, uint32_t count, void* out);

}  // namespace vl
