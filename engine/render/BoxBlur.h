// A separable box blur; a few passes approach a Gaussian.
#pragma once

#include "engine/render/Image.h"

namespace engine {

void BoxBlur(Image& image, int radius, int passes);

}  // namespace engine
