#pragma once

#include <cstdint>

// A colour as the drawing layer takes it: 8 bits per component packed as
// red | green << 8 | blue << 16 (0x00BBGGRR).
using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue)
{
    return Rgb(red & 0xff) | Rgb(green & 0xff) << 8 | Rgb(blue & 0xff) << 16;
}
constexpr int redOf(Rgb c) { return int(c & 0xff); }
constexpr int greenOf(Rgb c) { return int(c >> 8 & 0xff); }
constexpr int blueOf(Rgb c) { return int(c >> 16 & 0xff); }

// Surfaces hold RGB565 pixels; components are widened by repeating their top
// bits, so black stays 0 and white stays 0xFFFFFF after a round trip.
using Pixel = std::uint16_t;

constexpr Pixel toPixel(Rgb c)
{
    return Pixel((redOf(c) >> 3) << 11 | (greenOf(c) >> 2) << 5 | (blueOf(c) >> 3));
}
constexpr Rgb fromPixel(Pixel p)
{
    const int r = p >> 11 & 0x1f, g = p >> 5 & 0x3f, b = p & 0x1f;
    return rgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}
