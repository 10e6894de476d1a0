// What the fuzz targets ask of the stand-in platform: a peer's shared block laid
// in place before the code under test opens it.
#pragma once

#include <cstddef>
#include <cstdint>

// A named mapping holding exactly these bytes, as another process would leave it.
void StandinPutMapping(const char* name, const uint8_t* bytes, size_t size);
// Mappings that no handle or view holds any more; 0 after every exchange.
size_t StandinLiveMappings();
