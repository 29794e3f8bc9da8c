// The soft shadow a drawing casts: its alpha, blurred and tinted.
//
//   castShadow(image, sigma, color, pad)   a picture larger than image by pad pixels on every side, in
//                                          color, whose alpha is image's blurred with a Gaussian of
//                                          standard deviation sigma pixels (three box blurs each way)
//                                          and scaled by color's opacity
#pragma once

#include "Color.h"

class QImage;

QImage castShadow(const QImage& image, double sigma, Color color, int& pad);
