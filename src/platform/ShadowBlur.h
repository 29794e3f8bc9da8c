// Gaussian blurs, each made of three box blurs each way.
//
//   castShadow(image, sigma, color, pad)   the soft shadow a drawing casts: a picture larger than image
//                                          by pad pixels on every side, in color, whose alpha is image's
//                                          blurred with a Gaussian of standard deviation sigma pixels and
//                                          scaled by color's opacity
//   blurPixels(image, sigma)               image's colour and alpha blurred in place with a Gaussian of
//                                          standard deviation sigma pixels; pixels past an edge repeat
//                                          the edge's, so that a plain image stays plain. For 32-bit
//                                          images whose channels blend linearly (RGB32, ARGB32
//                                          premultiplied); other formats are left as they are
//   blurPixelsCoarsely(image, sigma)       the same blur worked out on blocks of about sigma pixels each
//                                          way (16 at most) and spread back over the pixels bilinearly:
//                                          for a sigma of 2 or more, where the eye cannot tell, at a
//                                          fraction of the cost; smaller sigmas are blurPixels'. Keeps
//                                          its working memory from call to call, a set for each thread
//   blurUsesWideVectors()                  whether the blurs' passes over whole lines run in the
//                                          machine's wider vectors (AVX2), as they do wherever the
//                                          processor has them
#pragma once

#include "Color.h"

class QImage;

QImage castShadow(const QImage& image, double sigma, Color color, int& pad);
void blurPixels(QImage& image, double sigma);
void blurPixelsCoarsely(QImage& image, double sigma);
bool blurUsesWideVectors();
