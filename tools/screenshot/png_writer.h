// Saving an image as a PNG file (8-bit RGB, no filtering), so that a picture of the windows can be
// looked at. Relies on zlib for the compression and the checksums.
#pragma once

#include <string>

#include "image.h"

namespace xsession {

// False when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace xsession
